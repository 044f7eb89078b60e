#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "app/headlessrun.h"
#include "engine/engines.h"
#include "support/archives.h"
#include "support/controllerfixture.h"
#include "util/utils.h"

namespace harbex::test {
namespace {

// A set of one source folder into the daily folders of D:, compressed or not.
QByteArray SetText(bool compressed) {
    return QByteArray(
               "[FILTERS]\r\n*.*\r\n[DIRS]\r\nC:\\Src\r\n[PARAMS]\r\n-u \r\n[SHED]\r\n0\r\n"
               "1\r\n1\r\n13:55:09\r\n0\r\n[AUTO]\r\n1\r\n[DIS DRIVES]\r\n[DAYS]\r\n"
               "USE1234567\r\n[NAMESET]\r\n1\r\n[SPECIFIC]\r\n0\r\n[ZIP TYPE]\r\n00\r\n"
               "[ZIP CORE]\r\nNightl\r\n[COMP]\r\n") +
           (compressed ? "1" : "0") +
           "\r\n[NAMES]\r\nNOFILE\r\n[NET DIRS]\r\nD:\r\n[LOG]\r\n[WIZ]\r\n"
           "0000000000000000000\r\n[COMM]\r\n[GEN]\r\n01";
}

// The program installed in a folder that lies on no drive (C: is a folder of the user's, the
// program lives in /usr/local/lib/harbex): its engine modules and the stand-in utility are
// there, and nothing of them is on any drive.
class OffDriveEngineTest : public ControllerTest {
  protected:
    OffDriveEngineTest() {
        removeEngine();
        installed = world.root() + QStringLiteral("/usr/local/lib/harbex");
        QDir().mkpath(installed);
        for (const QString& name :
             {ZipEngineModuleName(), UnzipEngineModuleName(), StandInZipUtilityName()})
            EXPECT_TRUE(QFile::link(QStringLiteral(HARBEX_BUILD_FOLDER "/") + name,
                                    installed + u'/' + name));
        Platform& platform = world.platform();
        platform.executableFolder.clear();
        platform.executableHostFolder = installed;
        platform.programFile = QStringLiteral("harbex");
        platform.defaults.extUtil = installed + QStringLiteral("/harbexzip");
        EXPECT_EQ(platform.paths->toProgram(installed), QString()) << "on no drive";

        world.writeFile(QStringLiteral("C:\\Src\\report.txt"), "the report");
        world.writeFile(QStringLiteral("C:\\Src\\notes.txt"), "some notes");
        world.makeFolder(QStringLiteral("C:\\Temp"));
        world.setSetting(QStringLiteral("Zip Temp"), QStringLiteral("C:\\Temp\\"));
        world.setSetting(QStringLiteral("L Options"), QStringLiteral("0"));
    }
    struct Outcome {
        int code = -1;
        QString out;
        QString err;
    };
    Outcome run(bool compressed) {
        const QString set = QStringLiteral("C:\\Sets\\nightly.bus");
        world.writeFile(set, SetText(compressed));
        Outcome o;
        QTextStream out(&o.out);
        QTextStream err(&o.err);
        o.code = RunSetHeadless(set, out, err);
        out.flush();
        err.flush();
        return o;
    }
    // The archives in today's daily folder, each checked by unzip and by Python's zipfile.
    QStringList checkedArchives() {
        const QString monday = world.host(QStringLiteral("D:\\Monday"));
        const QStringList archives = QDir(monday).entryList({QStringLiteral("*.zip")});
        for (const QString& name : archives) {
            const ArchiveCheck check = CheckArchive(monday + u'/' + name);
            EXPECT_TRUE(check.unzipOk) << check.unzipOutput.toStdString();
            EXPECT_EQ(check.entries.value(QStringLiteral("report.txt")), Sha("the report"));
            EXPECT_EQ(check.entries.value(QStringLiteral("notes.txt")), Sha("some notes"));
        }
        return archives;
    }
    QString installed;
};

TEST_F(OffDriveEngineTest, StartUpFindsTheInternalEngineBesideTheProgram) {
    settingsForLaterStart();
    start();
    EXPECT_TRUE(z->engines().EngineAvailable(Engines::Kind::Zipmaster));
    EXPECT_TRUE(z->engines().ZipMaster.ZipLibraryLoaded());
    EXPECT_TRUE(z->engines().ZipMaster.UnzipLibraryLoaded());
    EXPECT_EQ(z->engines().ZipMaster.DLLDirectory(), installed);
    EXPECT_EQ(z->view.ZipUtil, QStringLiteral(" Zipmaster"));
    EXPECT_TRUE(z->model.ZippedEnabled);
    // Nothing about a missing engine is said or asked (the missing set file is, as always).
    for (const PromptRecord& shown : world.prompter().records())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("ompression"))) << shown.text.toStdString();
}

TEST_F(OffDriveEngineTest, EveryKindOfRunWorksWithEitherEngine) {
    struct Case {
        const char* name;
        bool internal;
        bool compressed;
    };
    const Case cases[] = {
        {"uncompressed", true, false},
        {"compressed by the internal engine", true, true},
        {"compressed by the stand-in utility, the default Ext Util", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(world.host(QStringLiteral("D:\\Monday"))).removeRecursively();
        world.setSetting(QStringLiteral("Internal Compression"),
                         c.internal ? QStringLiteral("1") : QStringLiteral("0"));
        const Outcome o = run(c.compressed);
        EXPECT_EQ(o.code, 0) << o.out.toStdString();
        EXPECT_EQ(o.err, QString());
        EXPECT_EQ(checkedArchives().size(), c.compressed ? 1 : 0);
        EXPECT_TRUE(world.prompter().records().isEmpty());
    }
}

// A program to start may be named by its host path; no other path is taken as one.
TEST_F(OffDriveEngineTest, OnlyProgramsToStartMayBeNamedByAHostPath) {
    const QString utility = installed + QStringLiteral("/harbexzip");
    struct Case {
        QString path;
        QString host;  // what FileSystem::programFileHost finds
    };
    const Case cases[] = {
        {utility, utility},
        {installed + QStringLiteral("/./harbexzip"), utility},
        {installed + QStringLiteral("/missing"), QString()},
        {installed, QString()},  // a folder is no program
        {QStringLiteral("harbexzip"), QString()},
        {QStringLiteral("usr/local/lib/harbex/harbexzip"), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files().programFileHost(c.path), c.host) << c.path.toStdString();
        EXPECT_FALSE(Files().fileExists(c.path)) << "not a program path: " << c.path.toStdString();
        EXPECT_EQ(Files().toHost(c.path), QString()) << c.path.toStdString();
    }
    installUtility(QStringLiteral("C:\\utils\\pkzip.exe"));
    EXPECT_EQ(Files().programFileHost(QStringLiteral("C:\\utils\\pkzip.exe")),
              world.host(QStringLiteral("C:\\utils\\pkzip.exe")))
        << "program paths keep working";
    EXPECT_EQ(RunAndWait(installed + QStringLiteral("/missing"), QString(), 2000, 0),
              QStringLiteral("Process file does not exist"));
    // Started by its host path, the utility says how it is used and ends with code 16.
    const ProgramRun usage = RunProgram(utility, QString(), 10000, 0);
    EXPECT_EQ(usage.status, QStringLiteral("OK"));
    EXPECT_EQ(usage.exitCode, 16);
}

}  // namespace
}  // namespace harbex::test
