#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include "app/headlessrun.h"
#include "drives/drivetest.h"
#include "platform/drivemap.h"
#include "support/tmpfsmount.h"
#include "ui/mapdrivedialog.h"

namespace harbex::test {
namespace {

QStringList EntriesOf(const QString& hostFolder) {
    return QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class MountDriveTest : public DriveTest {
  protected:
    std::optional<QString> mountRecord() {
        return world.registry().readText(RegistryRoot::CurrentUser, HostPaths::DriveMapKey(),
                                         QStringLiteral("E_Mount"));
    }
    // "Test Network Connections": E: mapped to a folder in the dialog, with OK.
    QString mapInDialog(const QString& folder) {
        QString note;
        world.dialogs().onNextForm([&](QDialog& form) {
            auto& dialog = dynamic_cast<TMapDriveDialog&>(form);
            dialog.Drive->setCurrentIndex(4);
            dialog.Folder->setText(folder);
            note = dialog.MountNote->text();
            dialog.accept();
        });
        z->commands.action(QStringLiteral("Network"))->trigger();
        return note;
    }
    // A set of C:\Src into the daily folders of the drives and, when one is named, a specific
    // folder. Gives the exit code; standard output and error go to out and err.
    int runSet(const QByteArray& drives, const QByteArray& specific, QString* out, QString* err) {
        const QString set = QStringLiteral("C:\\Sets\\usb.bus");
        world.writeFile(
            set,
            "[FILTERS]\r\n*.*\r\n[DIRS]\r\nC:\\Src\r\n[PARAMS]\r\n-u \r\n[SHED]\r\n"
            "0\r\n1\r\n1\r\n13:55:09\r\n0\r\n[AUTO]\r\n1\r\n[DIS DRIVES]\r\n"
            "[DAYS]\r\nUSE1234567\r\n[NAMESET]\r\n1\r\n[SPECIFIC]\r\n" +
                (specific.isEmpty() ? QByteArray("0") : "1\r\n" + specific) +
                "\r\n[ZIP TYPE]\r\n00\r\n[ZIP CORE]\r\nNightl\r\n[COMP]\r\n0\r\n[NAMES]\r\n"
                "NOFILE\r\n[NET DIRS]\r\n" +
                drives +
                "\r\n[LOG]\r\n[WIZ]\r\n0000000000000000000\r\n[COMM]\r\n[GEN]\r\n"
                "01");
        QTextStream outStream(out);
        QTextStream errStream(err);
        const int code = RunSetHeadless(set, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return code;
    }
};

TEST_F(MountDriveTest, TheMapDialogRecordsAMountPointAndSaysSo) {
    const QString plain = world.root() + QStringLiteral("/E");
    QDir().mkpath(plain);
    struct Case {
        QString folder;
        std::optional<QString> record;
        bool note;
    };
    const Case cases[] = {
        {QStringLiteral("/proc"), QStringLiteral("/proc"), true},
        {plain, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const QString note = mapInDialog(c.folder);
        EXPECT_EQ(!note.isEmpty(), c.note) << c.folder.toStdString() << ": " << note.toStdString();
        EXPECT_EQ(mountRecord(), c.record) << c.folder.toStdString();
        EXPECT_TRUE(world.prompter().records().isEmpty());
    }
}

TEST_F(MountDriveTest, TheDialogSaysWhenALettersDiskIsOut) {
    const QString usb = world.root() + QStringLiteral("/media/usb");
    QDir().mkpath(usb);
    MapNetworkDrive(world.platform(), {u'E', usb, QString()});
    world.registry().writeText(RegistryRoot::CurrentUser, HostPaths::DriveMapKey(),
                               QStringLiteral("E_Mount"), usb);
    world.platform().reloadDriveMap();
    world.dialogs().onNextForm([&](QDialog& form) {
        auto& dialog = dynamic_cast<TMapDriveDialog&>(form);
        dialog.Drive->setCurrentIndex(4);
        EXPECT_EQ(dialog.Folder->text(), usb);
        EXPECT_TRUE(dialog.MountNote->text().startsWith(QStringLiteral("Nothing is mounted")))
            << dialog.MountNote->text().toStdString();
        dialog.Drive->setCurrentIndex(3);
        EXPECT_EQ(dialog.MountNote->text(), QString()) << "D: is a plain folder";
        dialog.reject();
    });
    z->commands.action(QStringLiteral("Network"))->trigger();
}

// A USB disk mapped as E: and unplugged: the backup goes to the drives that are there, never
// into the internal disk's empty mount folder.
TEST_F(MountDriveTest, ABackupNeverGoesIntoTheEmptyMountFolder) {
    world.writeFile(QStringLiteral("C:\\Src\\report.txt"), "the report");
    world.setSetting(QStringLiteral("L Options"), QStringLiteral("0"));
    const QString usb = world.root() + QStringLiteral("/media/usb");
    TmpfsMount disk(usb);
    if (disk.mounted()) {
        EXPECT_FALSE(mapInDialog(usb).isEmpty()) << "the dialog says it is a mount point";
        ASSERT_TRUE(disk.unmount());
    } else {
        // Without root, the record the dialog makes for a mount point is written by hand.
        QDir().mkpath(usb);
        MapNetworkDrive(world.platform(), {u'E', usb, QString()});
        world.registry().writeText(RegistryRoot::CurrentUser, HostPaths::DriveMapKey(),
                                   QStringLiteral("E_Mount"), usb);
        world.platform().reloadDriveMap();
    }
    EXPECT_EQ(mountRecord(), usb);
    z.reset();  // the runs below read the drive map as a new process does

    QString out;
    QString err;
    EXPECT_NE(runSet("E:", {}, &out, &err), 0) << "the set's only drive is not there";
    EXPECT_TRUE(err.contains(QStringLiteral("E:"))) << err.toStdString();
    EXPECT_EQ(EntriesOf(usb), QStringList());

    // A specific folder on the disk that is out as well: the other drive gets its copies, and
    // what is said about E: tells why it was left out.
    out.clear();
    err.clear();
    runSet("D:\r\nE:", "E:\\Copies", &out, &err);
    EXPECT_EQ(world.readFile(QStringLiteral("D:\\Monday\\report.txt")), "the report");
    EXPECT_TRUE(
        (out + err).contains(QStringLiteral("Nothing is mounted on the drive's folder ") + usb))
        << out.toStdString() << err.toStdString();
    EXPECT_EQ(EntriesOf(usb), QStringList()) << "nothing written into the empty mount folder";
}

}  // namespace
}  // namespace harbex::test
