/*
 * Tests headless running of backup sets and the command-line entry point. RunSetHeadless and
 * RunCommandLine write into in-memory text streams, and the tests check the exit code, the text on
 * both streams and the log file in the simulated world that ControllerTest provides. The exit
 * codes checked are: 0 when every copy succeeded, 1 when some copies failed, and 2 when nothing
 * could run or the request was refused. After every run, the prompter must have recorded nothing,
 * so a headless run never shows or asks anything.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTextStream>

#include "app/headlessrun.h"
#include "platform/headless.h"
#include "support/controllerfixture.h"
#include "support/programtexts.h"

namespace harbex::test {
namespace {

// A set of one source folder, copied into the daily folders on the given drive and into one
// specific folder; compressed or not.
QByteArray SetText(const char* drive, const char* specific, bool compressed) {
    // Only the drive, the specific folder and the compression flag vary; every other section is
    // the same text for all callers, so differences between cases come from those three values.
    return QByteArray(
               "[FILTERS]\r\n*.*\r\n[DIRS]\r\nC:\\Src\r\n[PARAMS]\r\n-u \r\n[SHED]\r\n0\r\n"
               "1\r\n1\r\n13:55:09\r\n0\r\n[AUTO]\r\n1\r\n[DIS DRIVES]\r\n[DAYS]\r\n"
               "USE1234567\r\n[NAMESET]\r\n1\r\n[SPECIFIC]\r\n1\r\n") +
           specific + "\r\n[ZIP TYPE]\r\n30\r\n[ZIP CORE]\r\nNightl\r\n[COMP]\r\n" +
           (compressed ? "1" : "0") + "\r\n[NAMES]\r\nNOFILE\r\n[NET DIRS]\r\n" + drive +
           "\r\n[LOG]\r\n[WIZ]\r\n0000000000000000000\r\n[COMM]\r\n[GEN]\r\n01";
}

// Everything one run produced: its exit code and all text written to each stream.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

class HeadlessRunTest : public ControllerTest {
  protected:
    // Every test starts with two files in C:\Src (the folder the set lists), an existing
    // D:\Copies, and a C:\Temp folder named in the Zip Temp setting.
    HeadlessRunTest() {
        world.writeFile(P("C:\\Src\\report.txt"), "the report");
        world.writeFile(P("C:\\Src\\notes.txt"), "some notes");
        world.makeFolder(P("D:\\Copies"));
        world.makeFolder(P("C:\\Temp"));
        world.setSetting(P("Zip Temp"), P("C:\\Temp\\"));
        world.setSetting(P("L Options"), P("0"));
    }
    // The streams write into the Outcome's own strings. Flushing before the return makes sure
    // buffered text has reached o.out and o.err before the Outcome is copied out.
    Outcome run(const QString& set) {
        Outcome o;
        QTextStream out(&o.out);
        QTextStream err(&o.err);
        o.code = RunSetHeadless(set, out, err);
        out.flush();
        err.flush();
        return o;
    }
    QString logFile() const {
        return QString::fromLatin1(world.readFile(P("C:\\Harbex\\Harbex.log")));
    }
};

// One run case. prepare, when set, changes the world after the set file is written and before the
// run.
struct ExitCase {
    const char* name;
    QByteArray set;
    std::function<void()> prepare;
    int code;
    QStringList outLines;  // lines standard output must hold, in this order
    QString errText;       // text standard error must hold ("" for none at all)
    QStringList logLines;  // lines the log file must hold
};

TEST_F(HeadlessRunTest, ExitCodeStandardOutputAndLogFollowTheRun) {
    // Each expected copy line joins Col of a source path with one of these tails: ok for the copy
    // into the daily folder, spec for the copy into the specific folder.
    const QString ok = P(": Week Day  >D:\\Monday\\");
    const QString spec = P(": Specific  >");
    const QString report = Col(P("C:\\Src\\report.txt"));
    const QString notes = Col(P("C:\\Src\\notes.txt"));
    // This is the line a headless run records in place of asking the question, including the Abort
    // it chose.
    const QString engineQuestion =
        P("Not asked (no window): \"Error: Internal compression System file missing, Click "
          "Ignore to use external compression You must have a suitable Compression engine "
          "installed\"; answered Abort");
    // The cases are: all 4 copies good gives exit 0 with nothing on standard error; a missing
    // specific folder fails those 2 copies while the daily copies succeed, giving exit 1; an
    // unreachable only drive gives exit 2 with nothing copied; a compressed set with its engine
    // removed gives exit 2 after answering Abort.
    const std::vector<ExitCase> cases = {
        {"AllCopiesGood",
         SetText("D:", "D:\\Copies", false),
         {},
         0,
         {P("C:\\Sets\\AllCopiesGood.bus Monday 07/12/2026: 10:00:01"), P("DRIVE: D:"),
          report + ok + P("report.txt OK"), report + spec + P("D:\\Copies\\report.txt OK"),
          notes + ok + P("notes.txt OK"), notes + spec + P("D:\\Copies\\notes.txt OK"),
          P("Files backed up successfully 4"), P("Failed backups               0"),
          P("-------------  END ------------------------"),
          P("Log file: ") + world.host(P("C:\\Harbex\\Harbex.log"))},
         P(""),
         {notes + ok + P("notes.txt OK"), P("Files backed up successfully 4")}},
        {"ASpecificFolderIsMissing",
         SetText("D:", "D:\\Gone", false),
         {},
         1,
         {report + spec + P("D:\\Gone\\report.txt FAILED"), notes + ok + P("notes.txt OK"),
          notes + spec + P("D:\\Gone\\notes.txt FAILED"), P("Files backed up successfully 2"),
          P("Failed backups               2")},
         P("harbex: the backup of C:\\Sets\\ASpecificFolderIsMissing.bus had problems: 2 copies "
           "failed, 0 files not found, 0 not backed up, 2 copies checked OK; see ") +
             world.host(P("C:\\Harbex\\Harbex.log")),
         {notes + spec + P("D:\\Gone\\notes.txt FAILED"), P("Failed backups               2")}},
        {"TheOnlyDriveIsUnreachable",
         SetText("F:", "F:\\Copies", false),
         {},
         2,
         {},
         P("None of the set's drives can be reached (F:); nothing was backed up."),
         {P("C:\\Sets\\TheOnlyDriveIsUnreachable.bus Monday 07/12/2026: 10:00:06 None of the "
            "set's drives can be reached (F:); nothing was backed up.")}},
        {"TheEngineOfACompressedSetIsMissing",
         SetText("D:", "D:\\Copies", true),
         [this] { removeEngine(); },
         2,
         {},
         engineQuestion,
         {engineQuestion, P("HARBEX was unable to setup file compression")}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString set = P("C:\\Sets\\") + P(c.name) + P(".bus");
        world.writeFile(set, c.set);
        if (c.prepare) c.prepare();
        const Outcome o = run(set);
        EXPECT_EQ(o.code, c.code) << o.err.toStdString();
        // at is where the next search starts, so the lines must appear in order. A missing line
        // makes indexOf return -1, which is below at and fails. std::max keeps at from moving back
        // after a miss, so the later lines are still checked.
        qsizetype at = 0;
        for (const QString& line : c.outLines) {
            const qsizetype found = o.out.indexOf(line + u'\n', at);
            EXPECT_GE(found, at) << "standard output lacks, or has out of order: "
                                 << line.toStdString() << "\n"
                                 << o.out.toStdString();
            at = std::max(found, at);
        }
        // An empty errText requires standard error to be completely empty, not just free of some
        // text.
        if (c.errText.isEmpty())
            EXPECT_EQ(o.err, QString());
        else
            EXPECT_TRUE(o.err.contains(c.errText)) << o.err.toStdString();
        const QStringList log = SplitTextLines(logFile());
        // Log lines only need to be present as whole lines, in any order.
        for (const QString& line : c.logLines)
            EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n"
                                            << logFile().toStdString();
        EXPECT_TRUE(world.prompter().records().isEmpty()) << "nothing may be shown or asked";
        // The engine is put back after every case, so a case that removes it does not affect the
        // cases after it.
        installEngine();
    }
}

TEST_F(HeadlessRunTest, ASecondRunOfTheSameSetIsRefusedWhileTheFirstRunsAndAStaleLockIsNot) {
    world.writeFile(P("C:\\Sets\\nightly.bus"), SetText("D:", "D:\\Copies", false));
    world.writeFile(P("C:\\Sets\\other.bus"), SetText("D:", "D:\\Copies", false));
    std::optional<Outcome> second;
    std::optional<Outcome> other;
    // While the first run pauses between its steps, the same set and another set are started.
    world.waits().onWait = [&] {
        if (second) return;
        second = run(P("C:\\Sets\\nightly.bus"));
        other = run(P("C:\\Sets\\other.bus"));
    };
    const Outcome first = run(P("C:\\Sets\\nightly.bus"));
    // Cleared so that the later runs in this test do not start nested runs again.
    world.waits().onWait = {};
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    ASSERT_TRUE(second.has_value());
    // The nested run is refused with code 2 and a message naming the holder. Its pid is this
    // test's own pid because the first run is in the same process.
    EXPECT_EQ(second->code, 2);
    EXPECT_TRUE(second->err.contains(P("The set C:\\Sets\\nightly.bus is being backed up "
                                       "already by process ") +
                                     QString::number(QCoreApplication::applicationPid())))
        << second->err.toStdString();
    EXPECT_EQ(second->out, QString());
    EXPECT_EQ(other->code, 0) << "another set is not held up: " << other->err.toStdString();

    // A lock left by a process that has ended does not keep the set from running again.
    QProcess ended;
    ended.start(P("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The process that has already exited gives a pid that no longer runs. The probe lock is used
    // only for its file name, and the file gets pid, program name and host name, one per line.
    const RunLock probe(world.host(P("C:\\Harbex")), world.host(P("C:\\Sets\\nightly.bus")));
    QFile stale(probe.fileName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(pid) + "\nharbex\n" + QSysInfo::machineHostName().toUtf8() +
                "\n");
    stale.close();
    // The run takes over the stale lock, and the lock file is gone afterwards.
    EXPECT_EQ(run(P("C:\\Sets\\nightly.bus")).code, 0);
    EXPECT_FALSE(QFile::exists(probe.fileName())) << "the lock goes with the run";

    // A lock file its process died before writing: refused while it may still be written, taken
    // over once it is old.
    for (const auto& [age, code] : {std::pair{0, 2}, std::pair{60, 0}}) {
        QFile empty(probe.fileName());
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                          QFileDevice::FileModificationTime);
        empty.close();
        EXPECT_EQ(run(P("C:\\Sets\\nightly.bus")).code, code) << age;
    }
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

TEST_F(HeadlessRunTest, TheCommandLineNamesItsCommandsAndRefusesOthers) {
    struct Case {
        QStringList arguments;
        int code;
        const char* out;
        const char* err;
    };
    // Expected texts are only prefixes, checked with startsWith. An empty expected text requires
    // the stream to be empty. No arguments at all return -1 with both streams empty.
    const std::vector<Case> cases = {
        {{P("harbex")}, -1, "", ""},
        {{P("harbex"), P("--version")}, 0, "Harbex 2.0.0.0\n", ""},
        {{P("harbex"), P("--help")}, 0, "Usage: harbex [--run SET | --help | --version]", ""},
        {{P("harbex"), P("--run")}, 2, "", "harbex: --run needs one set file"},
        {{P("harbex"), P("--rnu"), P("x")}, 2, "", "harbex: unknown option --rnu"},
        {{P("harbex"), P("--run"), P("C:\\Sets\\none.bus")},
         2,
         "",
         "harbex: The backup set file C:\\Sets\\none.bus does not exist"},
        {{P("harbex"), P("--run"), P("C:\\Src\\notes.txt")},
         2,
         "",
         "harbex: The file C:\\Src\\notes.txt is not a Harbex backup set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        EXPECT_EQ(RunCommandLine(c.arguments, outStream, errStream), c.code);
        outStream.flush();
        errStream.flush();
        // *c.out is true for any non-empty C string.
        EXPECT_TRUE(*c.out ? out.startsWith(P(c.out)) : out.isEmpty()) << out.toStdString();
        EXPECT_TRUE(*c.err ? err.startsWith(P(c.err)) : err.isEmpty()) << err.toStdString();
    }
}

// Going by these cases: No is preferred to Yes, Cancel to Ok and to No, and Abort to Ok and to
// Ignore. Help is never picked, and Ok is picked when the only other button is Help.
TEST(HeadlessAnswers, AQuestionGetsTheSafeAnswerItOffers) {
    const std::vector<std::pair<Buttons, Button>> cases = {
        {{Button::Yes, Button::No, Button::Help}, Button::No},
        {{Button::Ok, Button::Cancel, Button::Help}, Button::Cancel},
        {{Button::Ok, Button::Abort, Button::Help}, Button::Abort},
        {{Button::Abort, Button::Ignore, Button::Help}, Button::Abort},
        {{Button::Yes, Button::Cancel, Button::No}, Button::Cancel},
        {{Button::Help, Button::Ok}, Button::Ok},
    };
    for (const auto& [buttons, safe] : cases)
        EXPECT_EQ(HeadlessPrompter::SafeAnswer(buttons), safe);
}

}  // namespace
}  // namespace harbex::test
