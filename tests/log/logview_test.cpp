/*
 * Tests how RunLogBook::ViewLogFile1Click picks what to show: the saved LogViewer, the ViewOptions
 * choice between the current log and a file dialog of logs, or the program's own LogWindow when no
 * user viewer is named. The world's prompter and dialog fakes are primed with answerNext before a
 * click and read back afterwards through records, questions, messages and requests. A shell script
 * written into the test world serves as viewer and records its arguments in files. The viewer runs
 * apart from the test, so firstCallArguments polls for those files. The last tests cover the
 * logging switch, how its state is read at start and clearing the diagnostics.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/desktopnotices.h"
#include "log/logwindow.h"
#include "log/runlogbook.h"
#include "sets/setfile.h"
#include "support/controllerfixture.h"

namespace harbex::test {
namespace {

// The question is compared whole, so any change to the program's wording fails these tests.
const QString kViewerQuestion = QStringLiteral(
    "Unable to open log file:\r\nCant find Windows 'Notepad', do you want to try and locate it "
    "yourself");
const QString kViewerFilter = QStringLiteral(
    "Execuatable Files [*.exe]|*.exe|Command Files [*.com]|*.com|DOS Batch File [*.bat]|*.bat|Any "
    "File|*.*");
const QString kLogFilter = QStringLiteral("Harbex Log Files [*.log]|*.log");

// The viewer writes each call's arguments, one per line, into a file of its own next to itself;
// the file appears whole (written aside, then renamed), so the test never reads half of it.
const QByteArray kRecordingViewer =
    "#!/bin/sh\n"
    "dir=$(dirname \"$0\")\n"
    "printf '%s\\n' \"$@\" > \"$dir/call-$$.part\"\n"
    "mv \"$dir/call-$$.part\" \"$dir/call-$$.args\"\n";

// Fixture for clicks that end in an outside viewer; callFiles and firstCallArguments read what the
// script recorded.
class LogViewTest : public ControllerTest {
  protected:
    // The folder name holds a blank, so every run checks that the program path reaches the system
    // in one piece.
    const QString viewer = QStringLiteral("C:\\Harbex\\Log Viewer\\view.sh");

    // Writes the script, makes it executable for its owner, then sets the viewer and the view and
    // log options and calls SetLogFileName so that LogFileName follows logOptions.
    THarbexZoDi& withViewer(int viewOptions, int logOptions = 1) {
        world.writeFile(viewer, kRecordingViewer);
        EXPECT_TRUE(QFile::setPermissions(world.host(viewer),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        THarbexZoDi& z = controller();
        z.settings.LogViewer = viewer;
        z.settings.ViewOptions = viewOptions;
        z.settings.LogOptions = logOptions;
        z.log().SetLogFileName();
        return z;
    }
    // One finished .args file per viewer run, named by the script's process id.
    QStringList callFiles() const {
        return QDir(world.host(QStringLiteral("C:\\Harbex\\Log Viewer")))
            .entryList({QStringLiteral("*.args")});
    }
    // The viewer runs on its own; wait (at most 5 s) until it has written its first call.
    QStringList firstCallArguments() const {
        // Polls every 10 ms; on timeout it returns a marker list instead of failing, so the
        // EXPECT_EQ that compares it shows what went wrong.
        QDeadlineTimer deadline(5000);
        while (callFiles().isEmpty() && !deadline.hasExpired()) QThread::msleep(10);
        const QStringList calls = callFiles();
        if (calls.isEmpty()) return {QStringLiteral("<viewer never ran>")};
        QFile file(world.host(QStringLiteral("C:\\Harbex\\Log Viewer\\") + calls.first()));
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<unreadable>")};
        // Empty parts are dropped after splitting on line ends; a path with blanks stays one
        // argument because the script prints one argument per line.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// ---- a missing viewer ----

TEST_F(LogViewTest, AMissingViewerAsksAndTheChosenProgramBecomesTheViewer) {
    // The named viewer does not exist, so the click asks first; Yes opens a program dialog, and
    // the file picked there becomes LogViewer.
    THarbexZoDi& z = controller();
    z.settings.LogViewer = QStringLiteral("C:\\Program Files\\Viewer\\view.exe");
    z.settings.ViewOptions = 1;
    // The search starts where this machine keeps its programs, not in a folder it lacks.
    world.platform().defaults.viewerFolder = QStringLiteral("D:\\Tools");
    world.prompter().answerNext(Button::Yes);
    world.dialogs().answerNext(QStringLiteral("D:\\Tools\\less.exe"));
    z.log().ViewLogFile1Click();

    ASSERT_EQ(world.prompter().records().size(), 1);
    const PromptRecord& question = world.prompter().records().first();
    EXPECT_TRUE(question.isQuestion);
    EXPECT_EQ(question.text, kViewerQuestion);
    EXPECT_EQ(question.icon, IconKind::Error);
    EXPECT_EQ(question.buttons, (Buttons{Button::Yes, Button::Cancel, Button::Help}));
    EXPECT_EQ(question.helpContext, 18);

    // Only the program dialog: no log file is offered or shown this time.
    ASSERT_EQ(world.dialogs().requests.size(), 1);
    const FileDialogRequest& request = world.dialogs().requests.first();
    EXPECT_EQ(request.defaultExtension, QStringLiteral("exe"));
    EXPECT_EQ(request.filter, kViewerFilter);
    EXPECT_EQ(request.initialFolder, QStringLiteral("D:\\Tools"));
    EXPECT_EQ(z.settings.LogViewer, QStringLiteral("D:\\Tools\\less.exe"));
}

// Cancel ends the question with no dialog; Yes followed by a cancelled dialog (nullopt) shows one
// dialog and still leaves LogViewer as it was.
TEST_F(LogViewTest, CancelOrNoChoiceKeepsTheViewer) {
    THarbexZoDi& z = controller();
    const QString missing = QStringLiteral("C:\\Program Files\\Viewer\\view.exe");
    z.settings.LogViewer = missing;
    world.prompter().answerNext(Button::Cancel);
    z.log().ViewLogFile1Click();
    EXPECT_TRUE(world.dialogs().requests.isEmpty());
    EXPECT_EQ(z.settings.LogViewer, missing);

    world.prompter().answerNext(Button::Yes);
    world.dialogs().answerNext(std::nullopt);
    z.log().ViewLogFile1Click();
    EXPECT_EQ(world.dialogs().requests.size(), 1);
    EXPECT_EQ(z.settings.LogViewer, missing);
}

// ---- the list of log files ----

TEST_F(LogViewTest, TheLogDialogProposesTodaysNameForEachScheme) {
    // The expected names show that the world's clock stands on a Monday, day 7: option 0 is the
    // fixed name, 1 adds the weekday, 2 the day of the month.
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("Harbex.log")},
        {1, QStringLiteral("Monday_Harbex.log")},
        {2, QStringLiteral("HarbexDM7.log")},
    };
    for (const auto& [logOptions, proposal] : cases) {
        // A cancelled dialog means no log is chosen, so the viewer never runs and only the request
        // is checked.
        THarbexZoDi& z = withViewer(1, logOptions);
        world.dialogs().answerNext(std::nullopt);
        z.log().ViewLogFile1Click();
        ASSERT_FALSE(world.dialogs().requests.isEmpty());
        const FileDialogRequest& request = world.dialogs().requests.last();
        EXPECT_EQ(request.fileName, proposal) << "LogOptions " << logOptions;
        EXPECT_EQ(request.title, QStringLiteral("Open Log File"));
        EXPECT_EQ(request.filter, kLogFilter);
        EXPECT_EQ(request.defaultExtension, QStringLiteral("log"));
        EXPECT_EQ(request.initialFolder, world.programFolder());
    }
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

// SetLogFileName used 4 and left the counter at 5, so the dialog proposes HarbexLC5.log, the next
// name; after Page14ResetClick the counter is 0 and the proposal becomes HarbexLC0.log.
TEST_F(LogViewTest, TheSequentialProposalUsesTheCounterAsItIsNow) {
    THarbexZoDi& z = controller();
    z.settings.LogCounter = 4;
    // controller() inside withViewer gives back this same z, since the counter of 4 set above is
    // what names the file.
    withViewer(1, 3);
    EXPECT_EQ(z.settings.LogFileName, QStringLiteral("C:\\Harbex\\HarbexLC4.log"));
    world.dialogs().answerNext(std::nullopt);
    z.log().ViewLogFile1Click();
    EXPECT_EQ(world.dialogs().requests.last().fileName, QStringLiteral("HarbexLC5.log"));

    z.log().Page14ResetClick();
    world.dialogs().answerNext(std::nullopt);
    z.log().ViewLogFile1Click();
    EXPECT_EQ(world.dialogs().requests.last().fileName, QStringLiteral("HarbexLC0.log"));
}

TEST_F(LogViewTest, ThePickedLogIsOpenedInTheViewer) {
    THarbexZoDi& z = withViewer(1);
    const QString picked = QStringLiteral("C:\\Harbex\\HarbexDM3.log");
    world.writeFile(picked, "old\r\n");
    world.dialogs().answerNext(picked);
    z.log().ViewLogFile1Click();
    EXPECT_EQ(firstCallArguments(), QStringList{world.host(picked)});
}

TEST_F(LogViewTest, AnUnknownViewOptionDoesNothing) {
    // -1 is neither 0 nor 1, so the click shows no dialog and asks no question even though a log
    // file exists.
    THarbexZoDi& z = withViewer(-1);
    world.writeFile(z.settings.LogFileName, "line\r\n");
    z.log().ViewLogFile1Click();  // a dialog or question here would fail the test
    EXPECT_TRUE(world.dialogs().requests.isEmpty());
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

// ---- the last created file ----

TEST_F(LogViewTest, TheLastFileIsShownOnlyWhenItExists) {
    // With ViewOptions 0 the click shows LogFileName directly. The first click, on a missing file,
    // must start nothing; the second, after a real name and a write, starts the viewer once, which
    // the count of one call file confirms.
    THarbexZoDi& z = withViewer(0);
    const QString missing = QStringLiteral("C:\\Harbex\\Harbex gone.log");
    z.settings.LogFileName = missing;
    z.log().ViewLogFile1Click();

    z.log().SetLogFileName();
    world.writeFile(z.settings.LogFileName, "line\r\n");
    z.log().ViewLogFile1Click();
    EXPECT_EQ(firstCallArguments(), QStringList{world.host(z.settings.LogFileName)});
    EXPECT_EQ(callFiles().size(), 1) << "the missing log started no viewer";
    EXPECT_TRUE(world.dialogs().requests.isEmpty());
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

TEST_F(LogViewTest, ALongLogPathWithBlanksReachesTheViewerWhole) {
    // A path over 80 characters with many blanks must still reach the script as one argument.
    THarbexZoDi& z = withViewer(0);
    const QString log = QStringLiteral(
        "C:\\Harbex\\Logs of the accounts department\\Weekly backups for December 2026\\"
        "Monday_Harbex.log");
    ASSERT_GT(log.size(), 80);
    world.writeFile(log, "line\r\n");
    z.settings.LogFileName = log;
    z.log().ViewLogFile1Click();
    EXPECT_EQ(firstCallArguments(), QStringList{world.host(log)});
}

TEST_F(LogViewTest, AViewerNamedInAnotherCaseIsStillFound) {
    // LogViewer differs from the written script path only in letter case, and the viewer is still
    // found and run.
    THarbexZoDi& z = withViewer(0);
    z.settings.LogViewer = QStringLiteral("c:\\HARBEX\\log viewer\\VIEW.SH");
    world.writeFile(z.settings.LogFileName, "line\r\n");
    z.log().ViewLogFile1Click();  // the question for a missing viewer would fail the test
    EXPECT_EQ(firstCallArguments(), QStringList{world.host(z.settings.LogFileName)});
}

// ---- the program's own log window ----

TEST_F(LogViewTest, LogsShowInTheProgramsWindowUnlessTheUserNamedAViewer) {
    const struct {
        const char* viewer;
        bool asks;  // the question for a missing viewer; otherwise the log window shows the log
    } cases[] = {
        {"", false},
        {"C:\\windows\\notepad.exe", false},  // the platform's own choice
        {"C:\\usr\\bin\\xdg-open", false},    // saved on a day the opener was there
        {"C:\\usr\\local\\bin\\gedit", false},
        {"C:\\Tools\\gedit", true},  // named by the user: not where the program looks
        {"C:\\Tools\\view.exe", true},
    };
    THarbexZoDi& z = controller();
    z.settings.ViewOptions = 0;
    z.settings.LogOptions = 1;
    z.log().SetLogFileName();
    world.writeFile(z.settings.LogFileName, "the run's report\r\n");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.viewer);
        // Each case starts with no prompts recorded and the window closed, so visibility and
        // questions reflect this click alone.
        world.prompter().clear();
        if (z.log().logWindow()) z.log().logWindow()->close();
        z.settings.LogViewer = P(test.viewer);
        // Cancel ends the question without the program dialog.
        if (test.asks) world.prompter().answerNext(Button::Cancel);
        z.log().ViewLogFile1Click();
        EXPECT_EQ(world.prompter().questions(),
                  test.asks ? QStringList{kViewerQuestion} : QStringList());
        LogWindow* window = z.log().logWindow();
        if (test.asks) {
            // A window left from an earlier case was closed above and must stay hidden.
            EXPECT_TRUE(!window || !window->isVisible());
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->file(), z.settings.LogFileName);
        EXPECT_EQ(window->textView()->toPlainText(), P("the run's report"));
    }
}

// With ViewOptions 1 and no viewer named by the user, the file dialog comes first and the picked
// log opens in the window; a cancelled second dialog leaves the window on the first file.
TEST_F(LogViewTest, TheListOfLogsComesFirstThenThePickedLogShowsInTheWindow) {
    THarbexZoDi& z = controller();
    z.settings.ViewOptions = 1;
    const QString picked = P("C:\\Harbex\\HarbexDM3.log");
    world.writeFile(picked, "third of the month\r\n");
    world.dialogs().answerNext(picked);
    z.log().ViewLogFile1Click();
    ASSERT_EQ(world.dialogs().requests.size(), 1);
    EXPECT_EQ(world.dialogs().requests.first().title, P("Open Log File"));
    ASSERT_NE(z.log().logWindow(), nullptr);
    EXPECT_EQ(z.log().logWindow()->file(), picked);
    EXPECT_EQ(z.log().logWindow()->textView()->toPlainText(), P("third of the month"));

    world.dialogs().answerNext(std::nullopt);
    z.log().ViewLogFile1Click();
    EXPECT_EQ(z.log().logWindow()->file(), picked) << "Cancel shows no other log";
}

// The editor button is hidden while the platform's default viewer is absent. Once the script
// exists as that default and LogViewer names it, the window offers the editor but does not run it.
TEST_F(LogViewTest, TheWindowOffersTheEditorThisMachineHas) {
    THarbexZoDi& z = controller();
    z.settings.ViewOptions = 0;
    z.log().SetLogFileName();
    world.writeFile(z.settings.LogFileName, "line\r\n");
    z.log().ViewLogFile1Click();
    ASSERT_NE(z.log().logWindow(), nullptr);
    EXPECT_TRUE(z.log().logWindow()->editorButton()->isHidden()) << "notepad.exe is not here";

    world.writeFile(viewer, kRecordingViewer);
    world.platform().defaults.logViewer = viewer;
    z.settings.LogViewer = viewer;  // saved as the program's own choice, not the user's
    z.log().ViewLogFile1Click();
    EXPECT_FALSE(z.log().logWindow()->editorButton()->isHidden());
    EXPECT_TRUE(callFiles().isEmpty()) << "the log shows in the window, not in the editor";
}

TEST_F(LogViewTest, AClickOnTheNoticeShowsTodaysLogInTheWindow) {
    // openLog on the notices shows LogFileName in the window without a dialog, even with
    // ViewOptions 1.
    THarbexZoDi& z = controller();
    z.settings.ViewOptions = 1;  // the notice names today's log: no list to choose from
    z.log().SetLogFileName();
    world.writeFile(z.settings.LogFileName, "backup finished\r\n");
    z.notices().openLog();
    EXPECT_TRUE(world.dialogs().requests.isEmpty());
    ASSERT_NE(z.log().logWindow(), nullptr);
    EXPECT_EQ(z.log().logWindow()->file(), z.settings.LogFileName);
    EXPECT_EQ(z.log().logWindow()->textView()->toPlainText(), P("backup finished"));
}

// ---- logging switch and diagnostics ----

TEST_F(LogViewTest, EnablingLogToggledShowsAndHidesTheLogChoices) {
    // Each EnabLogExecute flips EnabLog and sets both choices' visibility and the options button
    // to the new value.
    THarbexZoDi& z = controller();
    RunLogBook& log = z.log();
    z.settings.EnabLog = true;
    log.EnabLogExecute();
    EXPECT_FALSE(z.settings.EnabLog);
    EXPECT_FALSE(log.LogOptionsVisible);
    EXPECT_FALSE(log.ViewOptionsVisible);
    EXPECT_FALSE(log.LogOptionsBtnEnabled);
    log.EnabLogExecute();
    EXPECT_TRUE(z.settings.EnabLog);
    EXPECT_TRUE(log.LogOptionsVisible);
    EXPECT_TRUE(log.ViewOptionsVisible);
    EXPECT_TRUE(log.LogOptionsBtnEnabled);
}

TEST_F(LogViewTest, ReadingLoggingOffKeepsTheChoicesVisibleUntilTheFirstToggle) {
    // A stored Logging of 0 makes EnabLog false at start while the choices stay visible; the
    // EnabLog action's checked state follows the setting, and only a toggle brings the choices in
    // line with it.
    settingsForLaterStart();
    world.setSetting(QStringLiteral("Logging"), QStringLiteral("0"));
    world.writeFile(QStringLiteral("C:\\Harbex\\default.bus"),
                    ComposeSetText(BackupSetModel{}, 1).toUtf8());
    THarbexZoDi& z = start();
    EXPECT_FALSE(z.settings.EnabLog);
    EXPECT_TRUE(z.log().LogOptionsVisible);
    EXPECT_TRUE(z.log().ViewOptionsVisible);

    QAction* enabLog = z.commands.action(QStringLiteral("EnabLog"));
    EXPECT_FALSE(enabLog->isChecked());
    enabLog->trigger();
    EXPECT_TRUE(z.settings.EnabLog);
    EXPECT_TRUE(enabLog->isChecked());
    enabLog->trigger();
    EXPECT_FALSE(z.settings.EnabLog);
    EXPECT_FALSE(enabLog->isChecked());
    EXPECT_FALSE(z.log().LogOptionsVisible);
    EXPECT_FALSE(z.log().ViewOptionsVisible);
    EXPECT_FALSE(z.log().LogOptionsBtnEnabled);
}

TEST_F(LogViewTest, ClearEmptiesTheDiagnosticsButKeepsTheTab) {
    // Button1Click empties DiagBox and leaves DiagTabVisible as it was.
    RunLogBook& log = controller().log();
    log.DiagTabVisible = true;
    log.DiagBox = {QStringLiteral("Workgroup"), QStringLiteral("\\\\S1")};
    log.Button1Click();
    EXPECT_TRUE(log.DiagBox.isEmpty());
    EXPECT_TRUE(log.DiagTabVisible);
}

}  // namespace
}  // namespace harbex::test
