/*
 * Keeps the program's run log: lines gather in RunLog, SetLogFileName names the day's file by the
 * logging option, ContinueTodaysLog reloads a file already written today, and SaveRunLog adds only
 * the lines the file lacks. Three fields (savedLines_, savedTo_, savedLast_) record how many
 * leading RunLog lines are already in which file. linesInFile checks them before each save, and
 * unsaved_ holds lines cleared from RunLog before a save so that they still reach the file. The
 * viewing commands either start the chosen external viewer through ShellOpen or show the file in
 * the program's own LogWindow.
 */
#include "log/runlogbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/harbexzodi.h"
#include "log/logwindow.h"
#include "platform/commandline.h"
#include "platform/filelock.h"
#include "platform/platform.h"
#include "util/datetimetext.h"
#include "util/listfile.h"
#include "util/weekdays.h"
#include "wizard/wizard.h"
#include "wizard/wizardpages.h"

namespace harbex {
namespace {

// When the folder part ends in a colon, as a bare drive "D:" does, a backslash is added, giving
// "D:\" for the folder checks before a save.
QString LogFolder(const QString& logFileName) {
    const QString folder = FolderOf(logFileName);
    return folder.endsWith(u':') ? folder + u'\\' : folder;
}

// A log file's name with the moment in it: Monday_Harbex.log -> Monday_Harbex_20261207_100000.log
QString AsideName(const QString& logFileName, const QDateTime& now) {
    // The moment goes before the extension only when the last dot comes after the last backslash;
    // in "C:\logs.d\Harbex" the dot belongs to a folder, so end is the full length and the result
    // is "C:\logs.d\Harbex_20261207_100000".
    const qsizetype dot = logFileName.lastIndexOf(u'.');
    const qsizetype slash = logFileName.lastIndexOf(u'\\');
    const qsizetype end = dot > slash ? dot : logFileName.size();
    return logFileName.left(end) + u'_' + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           logFileName.mid(end);
}

// Arguments such as "C:\x" or "\\server\share" are converted to host paths in ShellOpen; any other
// argument is passed as written.
bool LooksLikeProgramPath(const QString& text) {
    return (text.size() >= 2 && text[1] == u':') || text.startsWith(QStringLiteral("\\\\"));
}

}  // namespace

// Also records logDay_, the day SaveRunLog uses to decide whether an existing file is kept. Option
// 3 names the file by the current counter and then increments it, so each call gives a new name:
// counter 5 gives HarbexLC5.log and leaves 6, and CountLab shows the 5. Any other option value
// leaves only the folder as the name.
void RunLogBook::SetLogFileName() {
    const QString folder = z_.programFolder();
    const QDate today = Now().today();
    logDay_ = today;
    AppSettings& s = z_.settings;
    switch (s.LogOptions) {
        case 0:
            s.LogFileName = folder + QStringLiteral("Harbex.log");
            break;
        case 1:
            s.LogFileName =
                folder + WeekdayName(WeekdayNumber(today)) + QStringLiteral("_Harbex.log");
            break;
        case 2:
            s.LogFileName = folder + QStringLiteral("HarbexDM") + QString::number(today.day()) +
                            QStringLiteral(".log");
            break;
        case 3:
            CountLab = QString::number(s.LogCounter);
            s.LogFileName = folder + QStringLiteral("HarbexLC") + QString::number(s.LogCounter) +
                            QStringLiteral(".log");
            ++s.LogCounter;
            break;
        default:
            s.LogFileName = folder;
            break;
    }
}

// Only a file whose modification date matches today's, compared as date texts, is loaded. Its
// lines become the RunLog, and the saved-line markers are set so that the next save adds only the
// new lines.
void RunLogBook::ContinueTodaysLog() {
    const QString& name = z_.settings.LogFileName;
    if (!Files().fileExists(name)) return;
    if (DateText(Files().lastModified(name).date()) != DateText(Now().today())) return;
    const TextReadResult read = Files().readLines(name);
    if (read.ok) {
        RunLog = read.lines;
        savedLines_ = RunLog.size();
        savedLast_ = RunLog.isEmpty() ? QString() : RunLog.last();
        savedTo_ = name;
        return;
    }
    // Start-up must not stop at a question for an unattended start, and the next save must not
    // destroy what the file holds: it is moved aside and the log says where.
    const QString aside = AsideName(name, Now().now());
    QString error;
    QString note = QStringLiteral("Earlier log lines of today could not be read: ") + read.error;
    // If the rename fails, the old file keeps its name and LogFileName switches to the aside name,
    // so saves go to a new file instead.
    if (Files().renameFile(name, aside, &error)) {
        note += QStringLiteral("; that file was kept as ") + aside;
    } else {
        note += QStringLiteral("; that file is kept and this log goes to ") + aside +
                QStringLiteral(" (") + error + u')';
        z_.settings.LogFileName = aside;
    }
    // The note goes into the RunLog, so it is written at the next save.
    add(note);
}

// A missing host path or parent folder fails before any lock file is made. The lock file sits
// beside the log as a hidden file, so Harbex.log gets .Harbex.log.lock.
bool RunLogBook::SaveRunLog(QString* error) {
    const QString& name = z_.settings.LogFileName;
    const QString host = Files().toHost(name);
    QString failure;
    FileLock lock;
    constexpr int kLockWaitMs = 10000;
    if (host.isEmpty() || !QFileInfo(QFileInfo(host).absolutePath()).isDir()) {
        if (error)
            *error = QStringLiteral(
                         "Cannot create file \"%1\". The system cannot find the path "
                         "specified")
                         .arg(name);
        return false;
    }
    const QString lockFile =
        QFileInfo(host).dir().filePath(u'.' + QFileInfo(host).fileName() + QStringLiteral(".lock"));
    // The FileLock's destructor releases the lock when the function returns, so the read, the
    // append and the write all happen while it is held.
    if (!lock.lock(lockFile, kLockWaitMs, &failure)) {
        if (error) *error = failure;
        return false;
    }
    const QStringList fresh = unsaved_ + RunLog.mid(linesInFile());
    // The lines of the log's day that are there already stay; an older file is replaced.
    QByteArray kept;
    const QFileInfo file(host);
    const QDate day = logDay_.isValid() ? logDay_ : Now().today();
    // The file is kept only when it was last modified on or after logDay_, so a Monday_Harbex.log
    // last written a week earlier is replaced by just the new lines. With nothing fresh and a
    // current file, nothing is written.
    if (file.isFile() && file.lastModified().date() >= day) {
        if (fresh.isEmpty()) return true;
        QFile existing(host);
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error =
                    QStringLiteral("Cannot open file \"%1\". %2").arg(name, existing.errorString());
            return false;
        }
        kept = existing.readAll();
        // A file that ends without a line break gets CRLF, so the first new line does not join its
        // last line.
        if (!kept.isEmpty() && !kept.endsWith('\n') && !kept.endsWith('\r')) kept += "\r\n";
    }
    if (!Files().writeBytes(name, kept + EncodeText(ListFileText(fresh)), &failure)) {
        if (error) *error = failure;
        return false;
    }
    // The markers change only after a successful write; on failure, unsaved_ and the markers stay
    // as they were and the same lines are tried again at the next save.
    unsaved_.clear();
    savedLines_ = RunLog.size();
    savedLast_ = RunLog.isEmpty() ? QString() : RunLog.last();
    savedTo_ = name;
    return true;
}

// savedLines_ 10 counts only while RunLog[9] still equals savedLast_ and LogFileName is still
// savedTo_.
qsizetype RunLogBook::linesInFile() const {
    // Lines saved to another file (the name was changed by hand) are new to this one, and a
    // RunLog emptied and filled again meanwhile holds none of the saved lines.
    if (savedTo_ != z_.settings.LogFileName || savedLines_ == 0 || savedLines_ > RunLog.size() ||
        RunLog[savedLines_ - 1] != savedLast_)
        return 0;
    return savedLines_;
}

// Any failure, a missing folder or a failed save, is shown to the user and makes the result false.
bool RunLogBook::SaveRunLogChecked(const QString& message) {
    const QString& name = z_.settings.LogFileName;
    if (!Files().folderExists(LogFolder(name))) {
        Prompts().message(message + name);
        return false;
    }
    QString error;
    if (!SaveRunLog(&error)) {
        Prompts().message(error);
        return false;
    }
    return true;
}

// The RunLog lines not yet in the file move to unsaved_ before the clear, so a later save still
// writes them; savedLines_ 0 then makes linesInFile return 0.
void RunLogBook::EmptyAfterSave() {
    unsaved_ += RunLog.mid(linesInFile());
    RunLog.clear();
    savedLines_ = 0;
}

void RunLogBook::StartFreshReport() {
    EmptyAfterSave();
}

void RunLogBook::AddClosingLines() {
    const QDateTime now = Now().now();
    add(QStringLiteral("Log File save at System shutdown ") + TimeText(now.time()) + u' ' +
        DateText(now.date()));
    add(QStringLiteral("Loaded BUS ") + z_.busFile());
    add(QStringLiteral("Status ") + z_.panels.text(4));
}

// In manual operation a save happens even with an empty RunLog, because the closing lines are
// added first. Exceptions are caught so that closing goes on.
void RunLogBook::SaveClosingLog(bool manualOperation) {
    if (!manualOperation && RunLog.isEmpty()) return;
    try {
        if (manualOperation) AddClosingLines();
        const QString& name = z_.settings.LogFileName;
        if (!Files().folderExists(LogFolder(name))) {
            Prompts().message(QStringLiteral("Unable to Save Log file to") + name);
            return;
        }
        if (!SaveRunLog()) Prompts().message(QStringLiteral("Error creating log file"));
    } catch (const std::exception&) {
        Prompts().message(QStringLiteral("Error creating log file"));
    }
}

// Mirrors the naming in SetLogFileName, without the folder and without changing anything. Option 3
// proposes the current counter, which after SetLogFileName is one past the file in use.
QString RunLogBook::proposedLogName() const {
    const QDate today = Now().today();
    switch (z_.settings.LogOptions) {
        case 0:
            return QStringLiteral("Harbex.log");
        case 1:
            return WeekdayName(WeekdayNumber(today)) + QStringLiteral("_Harbex.log");
        case 2:
            return QStringLiteral("HarbexDM") + QString::number(today.day()) +
                   QStringLiteral(".log");
        case 3:
            return QStringLiteral("HarbexLC") + QString::number(z_.settings.LogCounter) +
                   QStringLiteral(".log");
        default:
            return QString();
    }
}

// Empty when IsAutomaticLogViewer says the stored value is the platform's own default, so showLog
// then uses the LogWindow.
QString RunLogBook::chosenViewer() const {
    const QString& viewer = z_.settings.LogViewer;
    return IsAutomaticLogViewer(viewer, CurrentPlatform().defaults) ? QString() : viewer;
}

QString RunLogBook::editorProgram() const {
    const QString& opener = CurrentPlatform().defaults.logViewer;
    // Empty when the platform names no opener or that file does not exist.
    return !opener.isEmpty() && Files().fileExists(opener) ? opener : QString();
}

// True at once when logs use the program's own window or the chosen viewer file exists. Any answer
// other than Yes returns false.
bool RunLogBook::viewerReady() {
    const QString viewer = chosenViewer();
    if (viewer.isEmpty() || Files().fileExists(viewer)) return true;
    const Button answer = Prompts().question(
        QStringLiteral("Unable to open log file:\r\nCant find Windows 'Notepad', do you want "
                       "to try and locate it yourself"),
        IconKind::Error, {Button::Yes, Button::Cancel, Button::Help}, 18);
    if (answer != Button::Yes) return false;
    const auto chosen = CurrentPlatform().dialogs->openFile(
        {QString(),
         QStringLiteral("Execuatable Files [*.exe]|*.exe|Command Files [*.com]|*.com|DOS "
                        "Batch File [*.bat]|*.bat|Any File|*.*"),
         QStringLiteral("exe"), CurrentPlatform().defaults.viewerFolder, QString()});
    if (chosen) z_.settings.LogViewer = *chosen;
    // No log this time: the user chooses the command again.
    return false;
}

// With an external viewer, nothing happens if the file is missing. Otherwise one LogWindow is
// reused: WA_DeleteOnClose frees it on close, the QPointer then reads null, and the next call
// creates a new window.
void RunLogBook::showLog(const QString& file) {
    const QString viewer = chosenViewer();
    if (!viewer.isEmpty()) {
        if (Files().fileExists(file)) ShellOpen(viewer, file, QString(), 5);
        return;
    }
    // The window follows the file, so a log that a run has not written yet shows once it has.
    LogWindow* window = logWindow();
    if (!window) {
        window = new LogWindow(&z_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        logWindow_ = window;
    }
    window->showFile(file, editorProgram());
    window->show();
    window->raise();
    window->activateWindow();
}

LogWindow* RunLogBook::logWindow() const {
    return static_cast<LogWindow*>(logWindow_.data());
}

// ViewOptions 0 shows the current log file. 1 asks for a log file in the program folder, proposing
// the name today's option would give. Other values do nothing.
void RunLogBook::ViewLogFile1Click() {
    if (!viewerReady()) return;
    const AppSettings& s = z_.settings;
    if (s.ViewOptions == 0) {
        showLog(s.LogFileName);
        return;
    }
    if (s.ViewOptions != 1) return;
    const auto chosen = CurrentPlatform().dialogs->openFile(
        {QStringLiteral("Open Log File"), QStringLiteral("Harbex Log Files [*.log]|*.log"),
         QStringLiteral("log"), z_.programFolder(), proposedLogName()});
    if (chosen) showLog(*chosen);
}

void RunLogBook::ViewTodaysLog() {
    if (viewerReady()) showLog(z_.settings.LogFileName);
}

// Toggles logging and sets the visibility of the log and view options, and the enabling of the
// options button, to the new state.
void RunLogBook::EnabLogExecute() {
    AppSettings& s = z_.settings;
    s.EnabLog = !s.EnabLog;
    LogOptionsVisible = s.EnabLog;
    ViewOptionsVisible = s.EnabLog;
    LogOptionsBtnEnabled = s.EnabLog;
    // The wizard's log page shows the change at once.
    if (z_.wizard().visible()) z_.wizard().ShowWizardPage(kPage14);
}

void RunLogBook::ClearLog1Click() {
    // The window's log starts again; what is in the file stays there, for other runs may have
    // written to it as well.
    RunLog.clear();
    unsaved_.clear();
    savedLines_ = 0;
}

// The next SetLogFileName with option 3 then names HarbexLC0.log.
void RunLogBook::Page14ResetClick() {
    z_.settings.LogCounter = 0;
    CountLab = QStringLiteral("0");
}

void RunLogBook::Button1Click() {
    DiagBox.clear();
}

// If the whole parameter text names an existing file, it becomes one argument; otherwise it is
// split by Windows command-line rules. The program, the path-like arguments and the folder are
// converted to host paths before the program starts detached.
void ShellOpen(const QString& program, const QString& parameters, const QString& folder,
               int /*showMode*/) {
    FileSystem& files = Files();
    QStringList arguments;
    if (files.exists(parameters)) {
        arguments << files.toHost(parameters);
    } else {
        for (const QString& argument : SplitWindowsCommandLine(parameters))
            arguments << (LooksLikeProgramPath(argument) ? files.toHost(argument) : argument);
    }
    const QString workingFolder = folder.isEmpty() ? QString() : files.toHost(folder);
    CurrentPlatform().processes->startDetached(files.toHost(program), arguments, workingFolder);
}

}  // namespace harbex
