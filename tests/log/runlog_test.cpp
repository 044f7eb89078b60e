/*
 * Tests RunLogBook's log file: the name SetLogFileName derives from LogOptions, LogCounter and the
 * clock, reloading today's file at start, appending on each save, and the closing lines added at
 * shutdown. Most tests set the settings by hand through book() and call SetLogFileName,
 * SaveRunLog, EmptyAfterSave and AddClosingLines directly. Others write a manual set with
 * writeManualSet and run start(), and close() runs the shutdown save. A save leaves RunLog as it
 * is, and the tests call EmptyAfterSave between saves. Whether an existing file is appended to or
 * replaced depends on the day of its modified time.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "log/runlogbook.h"
#include "sets/setfile.h"
#include "support/controllerfixture.h"

namespace harbex::test {
namespace {

// The day the tests expect the clock to show unless they set it, which gives Monday_Harbex.log and
// HarbexDM7.log.
const QDate kMonday(2026, 12, 7);

// The bytes a save writes: each line in UTF-8 followed by CRLF, the last one included.
QByteArray CrLfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class RunLogTest : public ControllerTest {
  protected:
    // A controller whose settings are set by hand; no start-up runs.
    RunLogBook& book(int logOptions, int logCounter = 0) {
        THarbexZoDi& z = controller();
        z.settings.LogOptions = logOptions;
        z.settings.LogCounter = logCounter;
        return z.log();
    }
    // Returns the name SetLogFileName stored in the settings; with option 3 the call also moves
    // the counter on.
    QString nameFor(int logOptions, int logCounter = 0) {
        book(logOptions, logCounter).SetLogFileName();
        return z->settings.LogFileName;
    }
    // A manual set in the program's folder, named by the settings of a later start.
    QString writeManualSet() {
        const QString path = setPath(QStringLiteral("office.bus"));
        world.writeFile(path, ComposeSetText(BackupSetModel{}, 1).toUtf8());
        settingsForLaterStart(path);
        return path;
    }
    QByteArray logBytes() const { return world.readFile(z->settings.LogFileName); }
};

// ---- naming ----

TEST_F(RunLogTest, EverySchemeNamesTodaysFileInTheProgramsFolder) {
    // Options -1 and 4 are outside the schemes 0 to 3, and both leave only the folder with its
    // trailing backslash.
    EXPECT_EQ(nameFor(0), QStringLiteral("C:\\Harbex\\Harbex.log"));
    EXPECT_EQ(nameFor(1), QStringLiteral("C:\\Harbex\\Monday_Harbex.log"));
    EXPECT_EQ(nameFor(2), QStringLiteral("C:\\Harbex\\HarbexDM7.log")) << "no leading zero";
    EXPECT_EQ(nameFor(-1), QStringLiteral("C:\\Harbex\\")) << "an unknown option names the folder";
    EXPECT_EQ(nameFor(4), QStringLiteral("C:\\Harbex\\"));
}

TEST_F(RunLogTest, SequentialNameShowsTheCounterAndThenCountsOn) {
    // The name uses the counter as it stood, CountLab shows that value, and the counter then goes
    // up by one: 4 gives HarbexLC4.log and leaves 5.
    EXPECT_EQ(nameFor(3, 4), QStringLiteral("C:\\Harbex\\HarbexLC4.log"));
    EXPECT_EQ(z->log().CountLab, QStringLiteral("4"));
    EXPECT_EQ(z->settings.LogCounter, 5);

    EXPECT_EQ(nameFor(3, 0), QStringLiteral("C:\\Harbex\\HarbexLC0.log"));
    EXPECT_EQ(z->log().CountLab, QStringLiteral("0"));
    EXPECT_EQ(z->settings.LogCounter, 1);

    // The other schemes leave the counter alone.
    EXPECT_EQ(nameFor(1, 9), QStringLiteral("C:\\Harbex\\Monday_Harbex.log"));
    EXPECT_EQ(z->settings.LogCounter, 9);
}

TEST_F(RunLogTest, NamesFollowTheDateOfTheClock) {
    world.clock().set(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));  // a Thursday
    EXPECT_EQ(nameFor(1), QStringLiteral("C:\\Harbex\\Thursday_Harbex.log"));
    EXPECT_EQ(nameFor(2), QStringLiteral("C:\\Harbex\\HarbexDM31.log"));
    world.clock().set(QDateTime(QDate(2027, 1, 3), QTime(9, 0)));  // a Sunday
    EXPECT_EQ(nameFor(1), QStringLiteral("C:\\Harbex\\Sunday_Harbex.log"));
    EXPECT_EQ(nameFor(2), QStringLiteral("C:\\Harbex\\HarbexDM3.log"));
}

TEST_F(RunLogTest, ResettingTheSequentialNumberKeepsTheFileName) {
    // Reset sets both the counter and its label to 0 but keeps the current file name.
    EXPECT_EQ(nameFor(3, 6), QStringLiteral("C:\\Harbex\\HarbexLC6.log"));
    z->log().Page14ResetClick();
    EXPECT_EQ(z->settings.LogCounter, 0);
    EXPECT_EQ(z->log().CountLab, QStringLiteral("0"));
    EXPECT_EQ(z->settings.LogFileName, QStringLiteral("C:\\Harbex\\HarbexLC6.log"));
}

TEST_F(RunLogTest, StartUpNamesTheLogFromTheStoredSettings) {
    // Stored "L Options" 3 and "L Count" 4 make start() name HarbexLC4.log and store 5; the stored
    // Log path is ignored.
    writeManualSet();
    world.setSetting(QStringLiteral("L Options"), QStringLiteral("3"));
    world.setSetting(QStringLiteral("L Count"), QStringLiteral("4"));
    world.setSetting(QStringLiteral("Log"), QStringLiteral("C:\\Old\\stored.log"));
    THarbexZoDi& z = start();
    EXPECT_EQ(z.settings.LogFileName, QStringLiteral("C:\\Harbex\\HarbexLC4.log"))
        << "the stored name is replaced by today's";
    EXPECT_EQ(z.log().CountLab, QStringLiteral("4"));
    EXPECT_EQ(z.settings.LogCounter, 5);
}

// ---- continuing today's log ----

TEST_F(RunLogTest, TodaysFileIsReloadedAtStartUp) {
    // A file with today's name and a modified time on kMonday is read back into RunLog at start,
    // one entry per line.
    writeManualSet();
    const QString log = world.programFolder() + QStringLiteral("Monday_Harbex.log");
    world.writeFile(log, "first run line\r\nsecond run line\r\n");
    world.setModified(log, QDateTime(kMonday, QTime(0, 0, 1)));
    THarbexZoDi& z = start();
    EXPECT_EQ(z.log().RunLog,
              (QStringList{QStringLiteral("first run line"), QStringLiteral("second run line")}));

    // Saving again keeps the reloaded lines once, in front of the new ones.
    z.log().add(QStringLiteral("third run line"));
    ASSERT_TRUE(z.log().SaveRunLog());
    // After the first save the file holds lines one to three; after EmptyAfterSave the second save
    // adds only the fourth.
    z.log().EmptyAfterSave();
    z.log().add(QStringLiteral("fourth run line"));
    ASSERT_TRUE(z.log().SaveRunLog());
    EXPECT_EQ(world.readFile(log),
              CrLfLines({QStringLiteral("first run line"), QStringLiteral("second run line"),
                         QStringLiteral("third run line"), QStringLiteral("fourth run line")}));
}

TEST_F(RunLogTest, AnUnreadableLogOfTodayIsKeptAsideAndNotedWithoutStoppingStartUp) {
    // NUL bytes make today's file unreadable. Start renames it with a time stamp, puts a single
    // note in RunLog, asks nothing and names the log in no message.
    writeManualSet();
    const QString log = world.programFolder() + QStringLiteral("Monday_Harbex.log");
    const QString aside =
        world.programFolder() + QStringLiteral("Monday_Harbex_20261207_100000.log");
    // The length of 14 keeps the three NUL bytes, which a plain C string would stop at.
    const QByteArray unreadable("half a line\0\0\0", 14);
    world.writeFile(log, unreadable);
    world.setModified(log, QDateTime(kMonday, QTime(0, 0, 1)));
    THarbexZoDi& z = start();
    ASSERT_EQ(z.log().RunLog.size(), 1);
    EXPECT_TRUE(z.log().RunLog.first().startsWith(
        QStringLiteral("Earlier log lines of today could not be read: ")));
    EXPECT_TRUE(
        z.log().RunLog.first().endsWith(QStringLiteral("; that file was kept as ") + aside));
    EXPECT_TRUE(world.prompter().questions().isEmpty());
    for (const QString& message : world.prompter().messages())
        EXPECT_FALSE(message.contains(QStringLiteral("Monday_Harbex.log")));

    const QString note = z.log().RunLog.first();
    // close() saves the log, which holds the note and the three closing lines, four in all.
    z.close();
    EXPECT_EQ(world.readFile(aside), unreadable) << "kept whole";
    const QStringList written = SplitTextLines(QString::fromUtf8(world.readFile(log)));
    ASSERT_EQ(written.size(), 4) << "the note and the closing lines";
    EXPECT_EQ(written[0], note);
}

TEST_F(RunLogTest, LastMonthsLogOfTheSameDayOfTheMonthIsNotContinued) {
    // Option 2 names only the day of the month, so last month's file of the same number matches
    // the name but must not be reloaded.
    writeManualSet();
    world.setSetting(QStringLiteral("L Options"), QStringLiteral("2"));
    const QString log = world.programFolder() + QStringLiteral("HarbexDM7.log");
    world.writeFile(log, "seventh of last month\r\n");
    world.setModified(log, QDateTime(QDate(2026, 11, 7), QTime(10, 0)));
    THarbexZoDi& z = start();
    EXPECT_EQ(z.settings.LogFileName, log);
    EXPECT_TRUE(z.log().RunLog.isEmpty());
}

TEST_F(RunLogTest, YesterdaysFileIsNotReloadedAndTheFirstSaveReplacesIt) {
    // Modified one second before kMonday began, so it is yesterday's: nothing is reloaded, and the
    // first save replaces its longer contents with the single new line.
    writeManualSet();
    const QString log = world.programFolder() + QStringLiteral("Harbex.log");
    world.setSetting(QStringLiteral("L Options"), QStringLiteral("0"));
    world.writeFile(log, "a much longer line written late yesterday evening\r\nanother one\r\n");
    world.setModified(log, QDateTime(kMonday.addDays(-1), QTime(23, 59, 59)));
    THarbexZoDi& z = start();
    EXPECT_TRUE(z.log().RunLog.isEmpty());

    z.log().add(QStringLiteral("today"));
    ASSERT_TRUE(z.log().SaveRunLog());
    EXPECT_EQ(world.readFile(log), CrLfLines({QStringLiteral("today")}));
}

// ---- saving ----

TEST_F(RunLogTest, TwoSavesOnOneDayKeepBothSavesLinesInOrder) {
    // Each save adds what RunLog holds to the file; a later time on the same day keeps the same
    // file, and after the last save RunLog still holds "closing".
    RunLogBook& log = book(1);
    log.SetLogFileName();
    log.add(QStringLiteral("run 1 header"));
    log.add(QStringLiteral("run 1 end"));
    ASSERT_TRUE(log.SaveRunLog());
    EXPECT_EQ(log.RunLog.size(), 2) << "a save alone does not empty the RunLog";
    log.EmptyAfterSave();
    EXPECT_TRUE(log.RunLog.isEmpty());

    world.clock().set(QDateTime(kMonday, QTime(18, 30)));
    log.add(QStringLiteral("run 2 header"));
    log.add(QStringLiteral("run 2 end"));
    ASSERT_TRUE(log.SaveRunLog());
    log.EmptyAfterSave();
    log.add(QStringLiteral("closing"));
    ASSERT_TRUE(log.SaveRunLog());

    EXPECT_EQ(logBytes(), CrLfLines({QStringLiteral("run 1 header"), QStringLiteral("run 1 end"),
                                     QStringLiteral("run 2 header"), QStringLiteral("run 2 end"),
                                     QStringLiteral("closing")}));
    EXPECT_EQ(log.RunLog, QStringList{QStringLiteral("closing")});
}

struct DaySaveCase {
    const char* name;
    bool renamedAtMidnight;  // the midnight step gave the log its new day
    QByteArray file;
};

// A save adds to the file of the log's day and never drops lines of that day; a file left from
// an earlier day is replaced once the log has a new day.
TEST_F(RunLogTest, ASaveKeepsTheLinesOfTheLogsDayAndReplacesAnOlderFile) {
    // Both cases save "monday" at 10:00, date the file to 23:00 on kMonday, then move the clock
    // past midnight. Without SetLogFileName the log keeps Monday as its day and the save adds to
    // the file. With it, option 0 gives the same name Harbex.log, but the log's day is now
    // Tuesday, so the Monday file is replaced.
    const std::vector<DaySaveCase> cases = {
        {"the same day's file past midnight", false,
         CrLfLines({QStringLiteral("monday"), QStringLiteral("after midnight")})},
        {"a new day's name", true, CrLfLines({QStringLiteral("after midnight")})},
    };
    for (const DaySaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.clock().set(QDateTime(kMonday, QTime(10, 0)));
        RunLogBook& log = book(0);
        log.SetLogFileName();
        log.add(QStringLiteral("monday"));
        ASSERT_TRUE(log.SaveRunLog());
        log.EmptyAfterSave();
        // The file's time is set here so that it lies on kMonday, whatever time the save gave it.
        world.setModified(z->settings.LogFileName, QDateTime(kMonday, QTime(23, 0)));

        world.clock().set(QDateTime(kMonday.addDays(1), QTime(0, 0, 1)));
        if (c.renamedAtMidnight) log.SetLogFileName();
        log.add(QStringLiteral("after midnight"));
        ASSERT_TRUE(log.SaveRunLog());
        EXPECT_EQ(logBytes(), c.file);
        // Empties the file and drops the controller so the next case starts with a new book.
        world.writeFile(z->settings.LogFileName, QByteArray());
        z.reset();
    }
}

TEST_F(RunLogTest, ClearLogEmptiesTheWindowsLogButNeverTheFile) {
    // ClearLog empties RunLog only; the saved line stays in the file, and the next save appends
    // after it.
    RunLogBook& log = book(1);
    log.SetLogFileName();
    log.add(QStringLiteral("saved earlier"));
    ASSERT_TRUE(log.SaveRunLog());
    log.EmptyAfterSave();
    log.add(QStringLiteral("not yet saved"));
    z->commands.action(QStringLiteral("ClearLog"))->trigger();
    EXPECT_TRUE(log.RunLog.isEmpty());
    EXPECT_EQ(logBytes(), CrLfLines({QStringLiteral("saved earlier")})) << "the file is untouched";

    log.add(QStringLiteral("after the clear"));
    ASSERT_TRUE(log.SaveRunLog());
    EXPECT_EQ(logBytes(),
              CrLfLines({QStringLiteral("saved earlier"), QStringLiteral("after the clear")}))
        << "another run may have written the earlier lines: they stay";
}

TEST_F(RunLogTest, ASaveWritesANewFileAndAReaderOfTheOldOneKeepsIt) {
    // The open reader still sees both old lines after the save, while the file on disk holds the
    // old lines and then the new one.
    RunLogBook& log = book(0);
    log.SetLogFileName();
    world.writeFile(z->settings.LogFileName, "old line one\r\nold line two\r\n");
    // A viewer that has the log open keeps reading the file as it was.
    QFile reader(world.host(z->settings.LogFileName));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    log.add(QStringLiteral("new"));
    ASSERT_TRUE(log.SaveRunLog());
    EXPECT_EQ(reader.readAll(), QByteArray("old line one\r\nold line two\r\n"));
    EXPECT_EQ(logBytes(), QByteArray("old line one\r\nold line two\r\n") + CrLfLines({"new"}));
}

TEST_F(RunLogTest, ACheckedSaveToAMissingFolderShowsTheMessageAndWritesNothing) {
    // SaveRunLogChecked puts the prefix directly before the path, with no blank added, as the
    // second message shows. It creates no folder, and RunLog keeps its line after the failed save.
    RunLogBook& log = book(1);
    z->settings.LogFileName = QStringLiteral("C:\\Gone\\Logs\\Monday_Harbex.log");
    log.add(QStringLiteral("kept"));
    EXPECT_FALSE(log.SaveRunLogChecked(QStringLiteral("Unable to Save Log to ")));
    EXPECT_FALSE(log.SaveRunLogChecked(QStringLiteral("Unable to Save Log file to")));
    EXPECT_EQ(world.prompter().messages(),
              (QStringList{
                  QStringLiteral("Unable to Save Log to C:\\Gone\\Logs\\Monday_Harbex.log"),
                  QStringLiteral("Unable to Save Log file toC:\\Gone\\Logs\\Monday_Harbex.log")}));
    EXPECT_FALSE(world.exists(QStringLiteral("C:\\Gone")));
    EXPECT_EQ(log.RunLog, QStringList{QStringLiteral("kept")});
}

TEST_F(RunLogTest, ACheckedSaveWritesToAnExistingFolderAndADriveRoot) {
    // A file directly in a drive root also counts as being in an existing folder.
    RunLogBook& log = book(1);
    log.SetLogFileName();
    log.add(QStringLiteral("line"));
    EXPECT_TRUE(log.SaveRunLogChecked(QStringLiteral("Unable to Save Log to ")));
    EXPECT_EQ(logBytes(), CrLfLines({QStringLiteral("line")}));

    z->settings.LogFileName = QStringLiteral("C:\\Harbex.log");
    EXPECT_TRUE(log.SaveRunLogChecked(QStringLiteral("Unable to Save Log to ")));
    EXPECT_EQ(world.readFile(QStringLiteral("C:\\Harbex.log")),
              CrLfLines({QStringLiteral("line")}));
    EXPECT_TRUE(world.prompter().messages().isEmpty());
}

// ---- closing lines ----

TEST_F(RunLogTest, AfterAClearLogTheClosingSaveAddsTheThreeClosingLines) {
    // ClearLog1Click drops the unsaved line; AddClosingLines adds the shutdown stamp, the loaded
    // set and the status, and the save appends them after the earlier report.
    const QString set = writeManualSet();
    THarbexZoDi& z = start();
    RunLogBook& log = z.log();
    log.add(QStringLiteral("report of an earlier run"));
    ASSERT_TRUE(log.SaveRunLog());
    log.EmptyAfterSave();
    log.add(QStringLiteral("a line the user clears"));
    log.ClearLog1Click();

    world.clock().set(QDateTime(kMonday, QTime(10, 0, 0)));
    log.AddClosingLines();
    ASSERT_TRUE(log.SaveRunLogChecked(QStringLiteral("Unable to Save Log file to")));
    EXPECT_EQ(z.panels[4], QStringLiteral("Manual Mode"));
    EXPECT_EQ(
        world.readFile(z.settings.LogFileName),
        CrLfLines({QStringLiteral("report of an earlier run"),
                   QStringLiteral("Log File save at System shutdown 10:00:00 07/12/2026"),
                   QStringLiteral("Loaded BUS ") + set, QStringLiteral("Status Manual Mode")}));
}

TEST_F(RunLogTest, TheClosingSaveAddsTheLinesAndWritesThem) {
    // SaveClosingLog adds the closing lines and saves them in one call, with no prompts when the
    // save succeeds.
    const QString set = writeManualSet();
    THarbexZoDi& z = start();
    z.log().add(QStringLiteral("cleared away"));
    z.log().ClearLog1Click();
    z.log().SaveClosingLog();
    EXPECT_EQ(
        world.readFile(z.settings.LogFileName),
        CrLfLines({QStringLiteral("Log File save at System shutdown 10:00:00 07/12/2026"),
                   QStringLiteral("Loaded BUS ") + set, QStringLiteral("Status Manual Mode")}));
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

TEST_F(RunLogTest, TheClosingSaveReportsAMissingFolderAndAFailedWrite) {
    // A missing folder gives "Unable to Save Log file to" with the path and creates nothing. A
    // LogFileName that names a folder gives "Error creating log file" instead, and the folder
    // stays a folder.
    RunLogBook& log = book(1);
    z->settings.LogFileName = QStringLiteral("C:\\Gone\\Monday_Harbex.log");
    log.SaveClosingLog();
    EXPECT_EQ(world.prompter().messages(),
              QStringList{QStringLiteral("Unable to Save Log file toC:\\Gone\\Monday_Harbex.log")});
    EXPECT_FALSE(world.exists(QStringLiteral("C:\\Gone")));

    // An unknown logging option names the folder itself, which cannot be written as a file.
    world.prompter().clear();
    EXPECT_EQ(nameFor(4), QStringLiteral("C:\\Harbex\\"));
    log.SaveClosingLog();
    EXPECT_EQ(world.prompter().messages(), QStringList{QStringLiteral("Error creating log file")});
    EXPECT_TRUE(QFileInfo(world.host(QStringLiteral("C:\\Harbex"))).isDir());
}

TEST_F(RunLogTest, ClosingLinesFollowTheLinesOfTheRunLog) {
    // Panel 1 gives the Loaded BUS line and panel 4 the Status line; the stamp takes its time and
    // date from the clock, as in 18:05:09 24/12/2026.
    THarbexZoDi& z = controller();
    z.panels.set(1, QStringLiteral("C:\\Sets\\accounts.bus"));
    z.panels.set(4, QStringLiteral("Backup complete"));
    z.log().add(QStringLiteral("earlier"));
    world.clock().set(QDateTime(QDate(2026, 12, 24), QTime(18, 5, 9)));
    z.log().AddClosingLines();
    EXPECT_EQ(z.log().RunLog,
              (QStringList{QStringLiteral("earlier"),
                           QStringLiteral("Log File save at System shutdown 18:05:09 24/12/2026"),
                           QStringLiteral("Loaded BUS C:\\Sets\\accounts.bus"),
                           QStringLiteral("Status Backup complete")}));
}

}  // namespace
}  // namespace harbex::test
