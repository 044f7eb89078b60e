// Backups started from the command line (a system timer, cron, a script): the same run as at the
// end of an automatic countdown, with no window, no question and an exit code that says how it
// went.

#include "app/headlessrun.h"

#include <QTextStream>

#include "app/desktopnotices.h"
#include "app/harbexzodi.h"
#include "engine/backuprun.h"
#include "engine/engines.h"
#include "engine/exporter.h"
#include "engine/runproblems.h"
#include "log/runlogbook.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "schedule/autoruns.h"
#include "sets/setfile.h"
#include "sets/setreaderwriter.h"
#include "util/weekdays.h"

namespace harbex {
namespace {

// The text that --help writes to standard output, and that an unknown option or a malformed --run
// writes to standard error after naming the problem.
QString UsageText() {
    return QStringLiteral(
        "Usage: harbex [--run SET | --help | --version]\n"
        "\n"
        "Without options Harbex opens its window.\n"
        "\n"
        "  --run SET   back up the set SET once, without a window, as an automatic run does;\n"
        "              SET is a set file (a path, a drive path such as C:\\Sets\\daily.bus, or\n"
        "              the name of a set in Harbex's data folder). Nothing is asked: where the\n"
        "              window would ask, the safe answer is taken and the log says so. The\n"
        "              report goes to the log file and to standard output, problems to\n"
        "              standard error.\n"
        "  --help      show this text\n"
        "  --version   show the program's name and version\n"
        "\n"
        "Exit status of --run: 0 every file the set names was copied to every active drive and\n"
        "checked OK (or today is not one of the set's backup days); 1 the run ran, but\n"
        "something was left out, failed or could not be reached (the report names each one\n"
        "with its reason); 2 the run could not start (bad set file, no drive reachable, no\n"
        "compression engine, the set is being backed up already, or its temporary folder\n"
        "stayed in use by another run).\n");
}

// A file counts as a set only if at least one of its lines is a section heading that SectionOf
// recognises. An empty file, or a text file of notes where every line gives SetSection::None, is
// refused before anything is read into a model.
bool LooksLikeSetFile(const QStringList& lines) {
    for (const QString& line : lines)
        if (SectionOf(line) != SetSection::None) return true;
    return false;
}

}  // namespace

// Friend of the controller: it takes the start-up steps a run needs, and no others.
class HeadlessRun {
  public:
    // Both streams are borrowed: the caller must keep them alive for as long as run() lasts.
    HeadlessRun(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}
    int run(const QString& setArgument);

  private:
    int runSet(const QString& setArgument);
    // The run does not start: standard error and the log say why, with the set and the time.
    int notStarted(const QString& setPath, const QString& reason);
    void report(const QString& line);
    void prepareSettings();
    void loadSet(const QString& setPath);
    QString setProblem(const QString& setPath, BackupSetModel* wanted) const;
    QString driveProblem() const;
    QString engineProblem(const BackupSetModel& wanted) const;
    int finish();
    QString outcomeText() const;

    QTextStream& out_;
    QTextStream& err_;
    THarbexZoDi* z_ = nullptr;
};

// Every line goes to standard error first. While work is in progress it also becomes a problem of
// the run, so the run's report names it; otherwise it is a log line of its own. Once z_ is cleared
// at the end of run(), only standard error remains.
void HeadlessRun::report(const QString& line) {
    err_ << "harbex: " << line << Qt::endl;
    // During the run, inside its report; before or after it, a log line of its own.
    if (z_ && z_->RunInProgress())
        z_->problems().note(line);
    else if (z_)
        z_->log().add(line);
}

// No run will save the log in this case, so the reason is written under a header for the set and
// saved at once. A failed save is only reported; the result stays kRunNotStarted.
int HeadlessRun::notStarted(const QString& setPath, const QString& reason) {
    err_ << "harbex: " << reason << Qt::endl;
    RunLogBook& log = z_->log();
    log.add(RunHeaderLine(setPath) + u' ' + reason);
    QString error;
    if (!log.SaveRunLog(&error)) err_ << "harbex: " << error << Qt::endl;
    err_.flush();
    return kRunNotStarted;
}

// The controller lives on this stack frame, and z_ points at it only while it exists. The
// unattended answers stay in scope through prepareSettings and runSet, so any question raised
// there is answered and passed to report. Settings are read before the set because the checks and
// the run read them (the engine kind and the log file).
int HeadlessRun::run(const QString& setArgument) {
    THarbexZoDi z;
    z_ = &z;
    z.notices().enabled = false;
    // Nobody is there: every question gets its safe answer, and standard error says so.
    const UnattendedAnswers answers(CurrentPlatform(),
                                    [this](const QString& line) { report(line); });
    prepareSettings();
    const int code = runSet(setArgument);
    z_ = nullptr;
    return code;
}

// The checks run in order: the argument is resolved to a path, the file is checked, the set is
// loaded, and then drives and engine are checked. Each failure returns through notStarted before
// anything is copied. Only then does the countdown's end run.
int HeadlessRun::runSet(const QString& setArgument) {
    Platform& platform = CurrentPlatform();
    const QString driveMapFile =
        platform.registry->fileOf(RegistryRoot::CurrentUser, HostPaths::DriveMapKey());
    QString error;
    const QString setPath = SetPathFromArgument(*platform.paths, setArgument,
                                                platform.programFolder, driveMapFile, &error);
    // An empty path means the argument could not be resolved, so the log header names the argument
    // as the user gave it.
    if (setPath.isEmpty()) return notStarted(setArgument, error);
    BackupSetModel wanted;
    QString problem = setProblem(setPath, &wanted);
    if (!problem.isEmpty()) return notStarted(setPath, problem);
    loadSet(setPath);
    problem = driveProblem();
    if (problem.isEmpty()) problem = engineProblem(wanted);
    if (!problem.isEmpty()) return notStarted(setPath, problem);
    // Lines the run emits while it waits go to standard output as they come, so someone watching
    // sees progress.
    z_->backupRun().onWaiting = [this](const QString& line) { out_ << line << Qt::endl; };
    // Exactly what the end of a countdown does.
    z_->autoRuns().TimerTimeout();
    // The countdown's end can still decline to start. That reason goes to standard error only;
    // this path does not pass through notStarted and adds no log line of its own.
    if (!z_->backupRun().NotStartedReason.isEmpty()) {
        err_ << "harbex: " << z_->backupRun().NotStartedReason << Qt::endl;
        return kRunNotStarted;
    }
    return finish();
}

// The set as its file says, before this machine's engines have a say in it.
QString HeadlessRun::setProblem(const QString& setPath, BackupSetModel* wanted) const {
    if (!Files().fileExists(setPath))
        return QStringLiteral("The backup set file ") + setPath +
               QStringLiteral(" does not exist; nothing was backed up.");
    // If the file cannot be read, the reader's own error text becomes the reason for not starting.
    const TextReadResult read = Files().readLines(setPath);
    if (!read.ok) return read.error;
    if (!LooksLikeSetFile(read.lines))
        return QStringLiteral("The file ") + setPath +
               QStringLiteral(" is not a Harbex backup set; nothing was backed up.");
    // The set is read with plain hooks into the caller's model only, not the controller's. The
    // engine check therefore sees the compression the file asks for.
    SetReaderHooks plain;
    ReadSetLines(read.lines, *wanted, QString(), plain);
    return QString();
}

// This is the state start-up would leave: activated, idle, with a title and the settings read.
// SequencingMode is forced off so that only the named set runs. DuplicateCopies gets an empty
// list. The log is cleared and named before today's log is continued.
void HeadlessRun::prepareSettings() {
    THarbexZoDi& z = *z_;
    z.Activated = true;
    z.Idle = true;
    z.TitleText = z.BuildTitleText();
    Platform& platform = CurrentPlatform();
    // The settings as the window program reads them, without the handling of "StartUp" (a run
    // registers nothing). A run is of this one set: a sequence belongs to the window program.
    z.settings = ReadSettings(*platform.registry, z.programFolder(), platform.defaults);
    z.settings.SequencingMode = false;
    z.applyCountdownInterval();
    z.showSettingsInActions();
    z.DuplicateCopies = std::make_unique<QStringList>();
    z.log().RunLog.clear();
    z.log().SetLogFileName();
    z.log().ContinueTodaysLog();
}

// Compression is set up and the temporary folder checked before the set loads. Panel 0 gets
// today's weekday and panel 7 "AUTO". The report range goes back to 0 to 1. The path goes into
// status panel 1, which the StatusPanel sender makes the reader load without a file dialog.
void HeadlessRun::loadSet(const QString& setPath) {
    THarbexZoDi& z = *z_;
    z.SetUpCompression();
    z.CheckTemporaryFolder();
    z.panels.set(0, WeekdayName(WeekdayNumber(Now().today())));
    z.panels.set(7, QStringLiteral("AUTO"));
    z.ReportStart = 0;
    z.ReportEnd = 1;
    z.setBusFile(setPath);
    z.setFile().LoadbackupsetClick(LoadSender::StatusPanel);
}

// One reachable drive is enough to start; the run itself deals with the rest. Example: with drives
// "D:\" and "E:\" and only E reachable, the result is empty. With neither reachable, both are
// named in the reason.
QString HeadlessRun::driveProblem() const {
    const QStringList& drives = z_->model.Drivelist;
    if (drives.isEmpty())
        return QStringLiteral("The set has no active drive to copy to; nothing was backed up.");
    for (const QString& drive : drives)
        if (Files().probeFolder(drive).reachable) return QString();
    return QStringLiteral("None of the set's drives can be reached (") + drives.join(u' ') +
           QStringLiteral("); nothing was backed up.");
}

// A set that is not compressed never needs an engine. A compressed one needs Zipmaster when the
// "internal" setting is on, otherwise the external utility.
QString HeadlessRun::engineProblem(const BackupSetModel& wanted) const {
    const Engines& engines = z_->engines();
    if (!wanted.Zipped || engines.EngineAvailable(z_->settings.internal ? Engines::Kind::Zipmaster
                                                                        : Engines::Kind::External))
        return QString();
    return QStringLiteral(
        "The set is compressed, but its compression engine is missing (the internal engine's "
        "modules beside the program, or the utility named by \"Ext Util\"); nothing was "
        "backed up.");
}

// The one-line summary for standard error. "Stopped before copying" covers every outcome in which
// the export never ran.
QString HeadlessRun::outcomeText() const {
    const ExportOutcome& outcome = z_->exporter().lastOutcome();
    if (!outcome.exported) return QStringLiteral("it stopped before copying");
    return QString::number(outcome.failed) + QStringLiteral(" copies failed, ") +
           QString::number(outcome.notFound) + QStringLiteral(" files not found, ") +
           QString::number(outcome.notBackedUp) + QStringLiteral(" not backed up, ") +
           QString::number(outcome.done) + QStringLiteral(" copies checked OK");
}

// The report lines always go to standard output. The two count lines are added only when copying
// happened, the log file is disabled, and today was a backup day. The exit code follows
// allCopiesGood, and a failed log save turns it into kRunFailures.
int HeadlessRun::finish() {
    THarbexZoDi& z = *z_;
    const ExportOutcome& outcome = z.exporter().lastOutcome();
    RunLogBook& log = z.log();
    for (const QString& line : outcome.report) out_ << line << '\n';
    if (outcome.exported && !z.settings.EnabLog && !outcome.notDueToday) {
        out_ << "Files backed up successfully " << outcome.done << '\n';
        out_ << "Failed backups               " << outcome.failed << '\n';
    }
    int code = outcome.allCopiesGood() ? kRunAllGood : kRunFailures;
    // Who reads only standard error (cron mails it) learns that this run needs a look.
    if (code == kRunFailures)
        err_ << "harbex: the backup of " << z.busFile() << " had problems: " << outcomeText()
             << "; see " << Files().toHost(z.settings.LogFileName) << Qt::endl;
    // The run saved the log already; a failed save must not pass unnoticed.
    QString error;
    if (!log.SaveRunLog(&error)) {
        err_ << "harbex: " << error << Qt::endl;
        code = kRunFailures;
    }
    out_ << "Log file: " << Files().toHost(z.settings.LogFileName) << Qt::endl;
    // With LogOptions 3, the run's LogCounter is written back under "L Count" in the settings key.
    if (z.settings.LogOptions == 3)
        CurrentPlatform().registry->writeText(RegistryRoot::CurrentUser, SettingsKey(),
                                              QStringLiteral("L Count"),
                                              QString::number(z.settings.LogCounter));
    err_.flush();
    return code;
}

// Any argument after the program's name makes this a command-line run. An unknown option therefore
// also starts without a window and ends with an error rather than opening the window.
bool IsCommandLineRun(const QStringList& arguments) {
    return arguments.size() > 1;
}

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // -1 tells the caller this was no command-line run at all.
    if (!IsCommandLineRun(arguments)) return -1;
    const QString& option = arguments[1];
    if (option == QStringLiteral("--help") || option == QStringLiteral("-h")) {
        out << UsageText() << Qt::flush;
        return kRunAllGood;
    }
    if (option == QStringLiteral("--version")) {
        out << HARBEX_INTERNAL_NAME << ' ' << HARBEX_FILE_VERSION << Qt::endl;
        return kRunAllGood;
    }
    // --run takes exactly one set. "--run" alone or "--run a b" falls through to the "needs one
    // set file" error.
    if (option == QStringLiteral("--run") && arguments.size() == 3)
        return RunSetHeadless(arguments[2], out, err);
    err << "harbex: "
        << (option == QStringLiteral("--run") ? QStringLiteral("--run needs one set file")
                                              : QStringLiteral("unknown option ") + option)
        << "\n\n"
        << UsageText() << Qt::flush;
    return kRunNotStarted;
}

int RunSetHeadless(const QString& setArgument, QTextStream& out, QTextStream& err) {
    HeadlessRun run(out, err);
    return run.run(setArgument);
}

}  // namespace harbex
