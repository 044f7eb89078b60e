/*
 * Tests the creation of daily folders. setUp writes the drive list and the checked days into the
 * model, and SetUpDirsClick then makes one folder per checked day on each drive. The folders that
 * exist afterwards go into Dailys, and each failure, with the system's reason, goes into FailList.
 * The tests fix the order of both lists, the question asked when AbortBox is set, what Abort and
 * OK each change, the run-log lines, the empty cases, and the two commands that run the same
 * check.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>

#include "drives/drivetest.h"
#include "log/runlogbook.h"

namespace harbex::test {
namespace {

class DailyFoldersTest : public DriveTest {
  protected:
    DailyFolders& dailies() { return z->dailyFolders(); }
    // The drives, and the days by number (Sunday = 1).
    void setUp(const QStringList& drives, std::initializer_list<int> days) {
        m().Drivelist = drives;
        // Clearing first makes a second setUp in the same test replace the days rather than add to
        // them; day - 1 turns the Sunday-based number into an index, so 2 (Monday) sets Days[1].
        m().Days.fill(false);
        for (int day : days) m().Days[day - 1] = true;
    }
};

TEST_F(DailyFoldersTest, CreatesTheCheckedDaysOnEveryDriveFromTheLastDriveToTheFirst) {
    z->settings.AbortBox = true;
    // The days are given out of order, yet Monday comes before Friday on each drive because they
    // are taken from Days by index; the drives are handled from the last to the first.
    setUp(SL({"C:", R"(\\S1\C)"}), {6, 2});
    z->Timer.start();
    // Queued before the click, so the question SetUpDirsClick asks gets Abort as its answer.
    world.prompter().answerNext(Button::Abort);
    dailies().SetUpDirsClick();
    const QStringList made =
        SL({R"(\\S1\C\Monday)", R"(\\S1\C\Friday)", R"(C:\Monday)", R"(C:\Friday)"});
    EXPECT_EQ(dailies().Dailys, made);
    EXPECT_TRUE(dailies().FailList.isEmpty());
    for (const QString& folder : made) EXPECT_TRUE(world.exists(folder)) << folder.toStdString();
    // Asked although every folder was made.
    expectBox(
        "One or more specified daily directorys could not be found\ror Created Select OK "
        "to attempt to re-create them",
        IconKind::Error, {Button::Ok, Button::Abort, Button::Help}, 43);
    EXPECT_FALSE(z->Timer.isActive()) << "the countdown is cancelled";
    EXPECT_EQ(z->panels[4], QStringLiteral(" AUTOMATIC BACKUP ABORTED"));
    EXPECT_FALSE(z->view.OptionsVisible) << "Abort changes nothing more";

    // A second click with nothing missing asks nothing, and Dailys is rebuilt to the same list
    // rather than added to.
    dailies().SetUpDirsClick();
    EXPECT_EQ(world.prompter().records().size(), 1) << "nothing missing the second time";
    EXPECT_EQ(dailies().Dailys, made);

    setUp(SL{"D:"}, {1});
    world.prompter().answerNext(Button::Ok);
    dailies().SetUpDirsClick();
    EXPECT_EQ(z->view.OptionsTab, QStringLiteral("Daily Folders")) << "OK shows the lists";
}

TEST_F(DailyFoldersTest, FoldersThatCannotBeMadeAreListedWithTheSystemsReason) {
    // A read-only drive root; the super-user writes anywhere but on a read-only file system.
    const bool superUser = ::geteuid() == 0;
    // Permission bits do not stop the super-user, so that case uses /sys, where mkdir fails for
    // another reason and the expected text changes to match.
    const QString readOnly = superUser ? QStringLiteral("/sys") : world.root() + "/R";
    QDir().mkpath(readOnly);
    if (!superUser) QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    world.platform().paths->setDrive(u'R', readOnly);
    // A file where Monday's folder should go gives "File exists", while the existing Tuesday
    // folder counts as made, which is why D:\Tuesday is the only entry in Dailys.
    world.writeFile(QStringLiteral("D:\\Monday"), "a file in the way");
    world.makeFolder(QStringLiteral("D:\\Tuesday"));
    // Failures are listed from the last drive to the first; G: is never mapped and the \\S9 share
    // cannot be found.
    setUp(SL({"G:", R"(\\S9\C)", "R:", "D:"}), {2, 3});
    dailies().SetUpDirsClick();
    const QString denied = superUser ? "Operation not permitted" : "Permission denied";
    const QStringList failures = {
        "D:\\Monday - File exists",
        "R:\\Monday - " + denied,
        "R:\\Tuesday - " + denied,
        "\\\\S9\\C\\Monday - No such file or directory",
        "\\\\S9\\C\\Tuesday - No such file or directory",
        "G:\\Monday - The drive is not mapped to a folder",
        "G:\\Tuesday - The drive is not mapped to a folder",
    };
    EXPECT_EQ(dailies().FailList, failures);
    EXPECT_EQ(dailies().Dailys, SL{R"(D:\Tuesday)"});
    // A drive that cannot be reached is named once, by the drive check before the copies.
    QStringList logged;
    // The first three failures are those of D: and R:; the share's and G:'s failures appear only
    // in FailList.
    for (const QString& failure : failures.mid(0, 3))
        logged << "Unable to create daily folder " + failure;
    EXPECT_EQ(z->log().RunLog, logged);
    EXPECT_TRUE(world.prompter().texts().isEmpty()) << "no message without AbortBox";
    if (!superUser) QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DailyFoldersTest, NoDayOrNoDriveGivesEmptyLists) {
    z->settings.AbortBox = true;
    dailies().FailList = SL{"old"};
    dailies().Dailys = SL{"old"};
    setUp(SL({"C:", "G:"}), {});
    dailies().SetUpDirsClick();
    EXPECT_TRUE(dailies().Dailys.isEmpty() && dailies().FailList.isEmpty());
    setUp({}, {1, 2, 3, 4, 5, 6, 7});
    dailies().SetUpDirsClick();
    EXPECT_TRUE(dailies().Dailys.isEmpty() && dailies().FailList.isEmpty());
    EXPECT_TRUE(world.prompter().texts().isEmpty());
}

TEST_F(DailyFoldersTest, ManageDailysAndTheToolbarRunTheCheck) {
    setUp(SL{"D:"}, {4});
    z->Timer.start();
    dailies().MangedrivesbtnClick();
    EXPECT_FALSE(z->commands.isEnabled(QStringLiteral("OptionsBtn")));
    EXPECT_EQ(z->view.OptionsTab, QStringLiteral("Daily Folders"));
    EXPECT_FALSE(z->Timer.isActive());
    EXPECT_EQ(dailies().Dailys, SL{R"(D:\Wednesday)"});
    setUp(SL{"D:"}, {7});
    z->commands.action(QStringLiteral("CreateDailys"))->trigger();
    EXPECT_TRUE(world.exists(QStringLiteral("D:\\Saturday")));
}

}  // namespace
}  // namespace harbex::test
