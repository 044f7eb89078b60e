/*
 * Checks how mount points are told apart from plain folders, and how a mapped drive behaves once
 * the mount its folder was recorded with is gone. The free tests compare IsMountPoint and
 * IsMountPointByDevice on fixed paths and on a tmpfs that is mounted and unmounted while the test
 * runs. MountDriveTest writes drive E's folder and its "E_Mount" record into the registry, then
 * reloads the drive map before each check. The tests that need a real mount are skipped when
 * TmpfsMount cannot mount.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/drivemap.h"
#include "platform/mountpoint.h"
#include "support/tmpfsmount.h"
#include "support/world.h"
#include "util/utils.h"

namespace harbex::test {
namespace {

// Creates an empty file. An ASSERT inside a void helper ends only the helper, so the calling test
// goes on after a failure here.
void Touch(const QString& hostPath) {
    QFile file(hostPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << hostPath.toStdString();
}

QStringList EntriesOf(const QString& hostFolder) {
    // Hidden entries are listed too, and "." and ".." are left out, so an empty list means the
    // folder holds nothing at all.
    return QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(MountPoint, TellsAMountsRootFromAPlainFolder) {
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(root + QStringLiteral("/plain"));
    Touch(root + QStringLiteral("/file"));
    // A symbolic link to /proc checks that a link to a mount's root is followed before the test.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), root + QStringLiteral("/to-proc")));
    struct Case {
        QString folder;
        bool mountPoint;
    };
    // /proc/self lies inside the proc filesystem but is not its root, so it must be false. Files
    // and missing paths must answer false rather than fail.
    const Case cases[] = {
        {QStringLiteral("/"), true},
        {QStringLiteral("/proc"), true},
        {QStringLiteral("/proc/"), true},
        {root + QStringLiteral("/to-proc"), true},  // a link to a mount's root is followed
        {QStringLiteral("/proc/self"), false},
        {root + QStringLiteral("/plain"), false},
        {root + QStringLiteral("/file"), false},
        {root + QStringLiteral("/missing"), false},
    };
    for (const Case& c : cases) {
        // Both ways of telling a mount point must agree on every case.
        EXPECT_EQ(IsMountPoint(c.folder), c.mountPoint) << c.folder.toStdString();
        EXPECT_EQ(IsMountPointByDevice(c.folder), c.mountPoint) << c.folder.toStdString();
    }
}

TEST(MountPoint, ADiskPluggedInAndOut) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/usb");
    TmpfsMount disk(folder);
    // Mounting a tmpfs can need privileges the test run lacks, so the test is skipped with the
    // reason instead of failing.
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    EXPECT_TRUE(IsMountPoint(folder));
    EXPECT_TRUE(IsMountPointByDevice(folder));
    // After the unmount the same path is an ordinary empty folder, so both checks must turn false.
    ASSERT_TRUE(disk.unmount());
    EXPECT_FALSE(IsMountPoint(folder));
    EXPECT_FALSE(IsMountPointByDevice(folder));
}

// Drive E: of the test machine, mapped by the stored drive map with or without the record that
// its folder was a mount point when it was mapped.
class MountDriveTest : public WorldTest {
  protected:
    // Each loop case reuses one registry, so a missing record is deleted rather than left over
    // from the case before. The drive map is reloaded afterwards so the platform sees the new
    // values.
    void mapE(const QString& folder, const std::optional<QString>& mountRecord) {
        Registry& registry = world.registry();
        const QString key = HostPaths::DriveMapKey();
        registry.writeText(RegistryRoot::CurrentUser, key, QStringLiteral("E"), folder);
        if (mountRecord)
            registry.writeText(RegistryRoot::CurrentUser, key, QStringLiteral("E_Mount"),
                               *mountRecord);
        else
            registry.deleteValue(RegistryRoot::CurrentUser, key, QStringLiteral("E_Mount"));
        world.platform().reloadDriveMap();
    }
    // Reads back the record that MapNetworkDrive writes or removes for E.
    std::optional<QString> mountRecord() {
        return world.registry().readText(RegistryRoot::CurrentUser, HostPaths::DriveMapKey(),
                                         QStringLiteral("E_Mount"));
    }
    const HostPaths& paths() { return *world.platform().paths; }
    // A folder under the world root that nothing is mounted on.
    QString plain() const { return world.root() + QStringLiteral("/E"); }
};

TEST_F(MountDriveTest, ADriveWhoseMountIsGoneIsNotReady) {
    QDir().mkpath(plain());
    struct Case {
        const char* name;
        QString folder;
        std::optional<QString> record;
        bool ready;
    };
    // E is not ready only when the record names E's own folder (a trailing slash still counts as
    // the same folder) and that folder is not a mount point. A record for another folder is
    // ignored, and /proc really is mounted, so those cases stay ready.
    const Case cases[] = {
        {"plain folder recorded as a mount point", plain(), plain(), false},
        {"the record written with a trailing slash", plain(), plain() + u'/', false},
        {"plain folder without a record", plain(), std::nullopt, true},
        {"a record made for another folder", plain(), QStringLiteral("/proc"), true},
        {"a mount point recorded as one", QStringLiteral("/proc"), QStringLiteral("/proc"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapE(c.folder, c.record);
        // A drive that is not ready keeps its mapping; only its use is refused.
        EXPECT_TRUE(paths().isMapped(u'E')) << "the letter keeps its folder";
        EXPECT_EQ(paths().isReady(u'E'), c.ready);
        EXPECT_EQ(DriveIsReady(u'E'), c.ready);
        // toHost gives an empty path exactly when the drive is not ready.
        EXPECT_EQ(paths().toHost(QStringLiteral("E:\\Monday")).isEmpty(), !c.ready);
        EXPECT_EQ(Files().probeFolder(QStringLiteral("E:\\")).reachable, c.ready);
        // The refusals and their message are checked only for drives that are not ready.
        if (c.ready) continue;
        QString error;
        EXPECT_FALSE(Files().createFolder(QStringLiteral("E:\\Monday"), &error));
        EXPECT_EQ(error, QStringLiteral("Nothing is mounted on the drive's folder ") + plain());
        EXPECT_EQ(Files().probeFolder(QStringLiteral("E:\\")).reason, error);
        EXPECT_FALSE(Files().writeText(QStringLiteral("E:\\report.txt"), QStringLiteral("x")));
        EXPECT_FALSE(Files().folderExists(QStringLiteral("E:\\")));
        // None of the refused writes may fall through into the empty folder on the host.
        EXPECT_EQ(EntriesOf(plain()), QStringList()) << "nothing lands in the empty folder";
    }
}

// A file in the empty mount folder of a disk that is out lies on the drive that holds the folder.
TEST_F(MountDriveTest, APathInTheEmptyMountFolderIsOnTheDriveThatHoldsIt) {
    // The folder lies under C's folder and is also mapped as E, so one host file has two candidate
    // drives.
    const QString usb = world.root() + QStringLiteral("/C/media/usb");
    const QString file = usb + QStringLiteral("/x.txt");
    QDir().mkpath(usb);
    mapE(usb, std::nullopt);
    // Without a record E claims the file. With a record and nothing mounted, it belongs to C:
    // instead, and toHost turns that path back into the same host file.
    EXPECT_EQ(paths().toProgram(file), QStringLiteral("E:\\x.txt"));
    mapE(usb, usb);
    EXPECT_EQ(paths().toProgram(file), QStringLiteral("C:\\media\\usb\\x.txt"));
    EXPECT_EQ(paths().toHost(paths().toProgram(file)), file) << "and back to the same file";
}

TEST_F(MountDriveTest, UnmappingOrMappingALetterAgainUpdatesItsRecord) {
    QDir().mkpath(plain());
    const QString proc = QStringLiteral("/proc");
    struct Case {
        const char* name;
        std::optional<QString> before;  // E's folder and record before, or unmapped
        std::optional<QString> recordBefore;
        QString chosen;  // the folder chosen in the dialog; empty disconnects E
        std::optional<QString> recordAfter;
    };
    // MapNetworkDrive records the chosen folder only when it is a mount point, except when the
    // same folder is chosen again while its disk is out, where the old record is kept. An empty
    // choice removes both the mapping and the record.
    const Case cases[] = {
        {"a mount point is recorded", std::nullopt, std::nullopt, proc, proc},
        {"a plain folder is not", std::nullopt, std::nullopt, plain(), std::nullopt},
        {"from a mount point to a plain folder", proc, proc, plain(), std::nullopt},
        {"from a plain folder to a mount point", plain(), std::nullopt, proc, proc},
        // The same folder again (or only the network folder changed) while the disk is out:
        // the drive stays one that needs its disk.
        {"the same folder while its disk is out", plain(), plain(), plain(), plain()},
        {"disconnected", proc, proc, QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            mapE(*c.before, c.recordBefore);
        else
            world.unmapDrive(u'E');
        // A result of 0 is what every case needs before the record is checked.
        ASSERT_EQ(MapNetworkDrive(world.platform(), {u'E', c.chosen, QString()}), 0);
        EXPECT_EQ(mountRecord(), c.recordAfter);
        // Whether the drive needs its mount follows only from whether the record exists.
        EXPECT_EQ(paths().mountRequired(u'E'), c.recordAfter.has_value());
        EXPECT_EQ(paths().isMapped(u'E'), !c.chosen.isEmpty());
    }
}

TEST_F(MountDriveTest, ADiskMappedWhileMountedTakesFilesOnlyWhileItIsThere) {
    const QString folder = world.root() + QStringLiteral("/media/usb");
    TmpfsMount disk(folder);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    ASSERT_EQ(MapNetworkDrive(world.platform(), {u'E', folder, QString()}), 0);
    // Mapping a folder while a disk is mounted on it records that folder.
    EXPECT_EQ(mountRecord(), folder);
    EXPECT_TRUE(DriveIsReady(u'E'));
    EXPECT_TRUE(Files().writeText(QStringLiteral("E:\\on-the-disk.txt"), QStringLiteral("x")));

    // Once the disk is out, every write and probe on E is refused and the folder left on the host
    // stays empty.
    ASSERT_TRUE(disk.unmount());
    EXPECT_FALSE(DriveIsReady(u'E'));
    EXPECT_FALSE(Files().probeFolder(QStringLiteral("E:\\")).reachable);
    EXPECT_FALSE(Files().createFolder(QStringLiteral("E:\\Monday")));
    EXPECT_FALSE(Files().writeText(QStringLiteral("E:\\left-behind.txt"), QStringLiteral("x")));
    EXPECT_EQ(EntriesOf(folder), QStringList()) << "the internal disk's mount folder stays empty";

    // The record is still stored, so mounting again at the same folder makes E ready without
    // mapping it again.
    TmpfsMount again(folder);
    ASSERT_TRUE(again.mounted()) << again.reason().toStdString();
    EXPECT_TRUE(DriveIsReady(u'E')) << "plugged in again, without mapping it again";
    EXPECT_TRUE(Files().createFolder(QStringLiteral("E:\\Monday")));
}

}  // namespace
}  // namespace harbex::test
