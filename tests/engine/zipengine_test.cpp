/*
 * Exercises the zip engine that the controller's engines hold, first directly through TZipMaster
 * and then through engines().InternalZip. The fixture builds a controller, makes C:\\Temp in the
 * test world and sets up the internal engine. Each test writes files through world, fills
 * ZipFilename, FSpecArgs and AddOptions, calls AddFiles, and compares the archive's entries by
 * content hash through CheckArchive. The InternalZip tests also read the notes and items that
 * problems() gathered and the messages the prompter showed. Flags set on the engine, such as
 * SkipHidden, stay set across calls in a test, so a test that changes one sets it back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "engine/engines.h"
#include "engine/runproblems.h"
#include "log/runlogbook.h"
#include "sets/setcommands.h"
#include "support/archives.h"
#include "support/controllerfixture.h"
#include "util/errors.h"

namespace harbex::test {
namespace {

using Entries = QMap<QString, QByteArray>;

// The constructor calls controller() before any use of z and expects SetupInternalEngine(false) to
// return 0, so every test starts from a set-up engine with C:\\Temp present.
class ZipEngineTest : public ControllerTest {
  protected:
    ZipEngineTest() {
        controller();
        world.makeFolder(P("C:\\Temp"));
        EXPECT_EQ(z->engines().SetupInternalEngine(false), 0);
    }
    // The one engine every helper and test drives; its fields keep their values from one call to
    // the next.
    TZipMaster& zip() { return z->engines().ZipMaster; }

    // All three inputs are replaced on every call, so passing {} as options drops any Update or
    // Freshen left from an earlier add.
    void add(const QString& archive, const QStringList& specs, TZipMaster::AddOptionSet options) {
        zip().ZipFilename = archive;
        zip().FSpecArgs = specs;
        zip().AddOptions = options;
        zip().AddFiles();
    }
    // unzip -t passes and Python's zipfile reads exactly these entries.
    void expectArchive(const QString& archive, const Entries& expected) {
        const ArchiveCheck check = CheckArchive(world.host(archive));
        EXPECT_TRUE(check.unzipOk) << check.unzipOutput.toStdString();
        // check.entries maps each entry name to a hash of its bytes, so the expected bytes go
        // through Sha before the maps are compared.
        Entries hashed;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            hashed.insert(it.key(), Sha(it.value()));
        EXPECT_EQ(check.entries, hashed) << archive.toStdString();
    }
    // The time is set after the write, because the write itself gives the file the current time.
    void file(const char* path, const QByteArray& bytes, const QDateTime& modified) {
        world.writeFile(P(path), bytes);
        world.setModified(P(path), modified);
    }
};

// A second engine pointed at a folder without the modules must fail to load, and AddFiles on it
// reports this by throwing HarbexError.
TEST_F(ZipEngineTest, StartUpLoadsBothModulesFromBesideTheProgram) {
    EXPECT_TRUE(zip().ZipLibraryLoaded());
    EXPECT_TRUE(zip().UnzipLibraryLoaded());
    EXPECT_EQ(zip().DLLDirectory(), P("C:\\Programs\\Harbex"));
    EXPECT_EQ(z->view.ZipUtil, P(" Zipmaster"));
    zip().setDLLDirectory(P("C:\\Engines\\\\"));
    EXPECT_EQ(zip().DLLDirectory(), P("C:\\Engines\\")) << "only one backslash is dropped";
    TZipMaster elsewhere;
    elsewhere.setDLLDirectory(P("C:\\Nowhere"));
    EXPECT_FALSE(elsewhere.LoadZipLibrary()) << "not there, and not on the library path";
    elsewhere.ZipFilename = P("C:\\Temp\\x.zip");
    elsewhere.FSpecArgs = {P("C:\\Programs\\Harbex\\Harbex.exe")};
    EXPECT_THROW(elsewhere.AddFiles(), HarbexError);
}

// Add replaces every named entry, Update replaces changed ones and adds new ones, Freshen only
// replaces changed ones. "Changed" is the size or the time the archive keeps.
TEST_F(ZipEngineTest, AddUpdateAndFreshenTreatOldAndNewFilesAsDescribed) {
    // Both times fall on one day; b keeps the noon time through both adds, so only its bytes
    // differ.
    const QDateTime morning(QDate(2026, 12, 7), QTime(8, 0, 0));
    const QDateTime noon(QDate(2026, 12, 7), QTime(12, 0, 1));  // an odd second
    struct Case {
        TZipMaster::AddOptionSet options;
        Entries expected;
    };
    // Every case archives a.txt and b.txt first, then adds *.txt after a has changed, b has new
    // bytes of the same size and time, and c is new. A plain add takes all three from disk, so b
    // holds BBBB; Update keeps the archived bbbb and adds c; Freshen keeps bbbb and leaves c out.
    const Case cases[] = {
        {{}, {{P("a.txt"), "a version 2"}, {P("b.txt"), "BBBB"}, {P("c.txt"), "new"}}},
        {TZipMaster::AddUpdate,
         {{P("a.txt"), "a version 2"}, {P("b.txt"), "bbbb"}, {P("c.txt"), "new"}}},
        {TZipMaster::AddFreshen, {{P("a.txt"), "a version 2"}, {P("b.txt"), "bbbb"}}},
    };
    for (const Case& c : cases) {
        // The Data folder and set.zip are cleared before each case so no case sees another's
        // files.
        world.makeFolder(P("C:\\Data"));
        QDir(world.host(P("C:\\Data"))).removeRecursively();
        QFile::remove(world.host(P("C:\\Temp\\set.zip")));
        file("C:\\Data\\a.txt", "a version 1", morning);
        file("C:\\Data\\b.txt", "bbbb", noon);
        add(P("C:\\Temp\\set.zip"), {P("C:\\Data\\a.txt"), P("C:\\Data\\b.txt")}, {});
        // a changes; b gets other bytes of the same size at the same time, so it looks unchanged.
        file("C:\\Data\\a.txt", "a version 2", noon);
        file("C:\\Data\\b.txt", "BBBB", noon);
        file("C:\\Data\\c.txt", "new", noon);
        add(P("C:\\Temp\\set.zip"), {P("C:\\Data\\*.txt")}, c.options);
        expectArchive(P("C:\\Temp\\set.zip"), c.expected);
        // Whatever the option, no set.$$$ may remain beside the archive once AddFiles returns.
        EXPECT_FALSE(world.exists(P("C:\\Temp\\set.$$$")));
    }
    // Nothing changed: an update makes nothing and leaves the archive alone.
    const QByteArray before = world.readFile(P("C:\\Temp\\set.zip"));
    // After the Freshen case the archived a.txt already matches the file on disk, so Update has
    // nothing to take and must leave the archive's bytes as they were.
    add(P("C:\\Temp\\set.zip"), {P("C:\\Data\\a.txt")}, TZipMaster::AddUpdate);
    EXPECT_TRUE(zip().NothingAdded);
    EXPECT_EQ(world.readFile(P("C:\\Temp\\set.zip")), before);
}

TEST_F(ZipEngineTest, FolderNamesAreKeptWhenAskedAndSameNamedFilesNeverOverwriteEachOther) {
    // With AddDirNames and AddRecurseDirs, entry names keep the folders below the drive with
    // forward slashes, *.txt matches in every subfolder, and skip.doc stays out.
    world.writeFile(P("C:\\Data\\top.txt"), "top");
    world.writeFile(P("C:\\Data\\Sub\\Deep\\deep.txt"), "deep");
    world.writeFile(P("C:\\Data\\Sub\\.hidden.txt"), "hidden");
    world.writeFile(P("C:\\Data\\Sub\\skip.doc"), "doc");
    add(P("C:\\Temp\\tree.zip"), {P("C:\\Data\\*.txt")},
        TZipMaster::AddDirNames | TZipMaster::AddRecurseDirs);
    expectArchive(P("C:\\Temp\\tree.zip"), {{P("Data/top.txt"), "top"},
                                            {P("Data/Sub/Deep/deep.txt"), "deep"},
                                            {P("Data/Sub/.hidden.txt"), "hidden"}});
    // Names beginning with a dot are left out, and counted, only when the user says so.
    zip().SkipHidden = true;
    QFile::remove(world.host(P("C:\\Temp\\tree.zip")));
    add(P("C:\\Temp\\tree.zip"), {P("C:\\Data\\*.txt")},
        TZipMaster::AddDirNames | TZipMaster::AddRecurseDirs);
    expectArchive(P("C:\\Temp\\tree.zip"),
                  {{P("Data/top.txt"), "top"}, {P("Data/Sub/Deep/deep.txt"), "deep"}});
    // Only .hidden.txt both begins with a dot and matches *.txt, so the count is 1.
    EXPECT_EQ(zip().HiddenSkipped, 1);
    // The flag is set back so the flat-archive add below keeps dot-names again.
    zip().SkipHidden = false;

    world.writeFile(P("C:\\A\\notes.txt"), "from A");
    world.writeFile(P("D:\\B\\notes.txt"), "from B");
    // Without AddDirNames the first notes.txt goes in bare; the second would take the same name,
    // so it is stored under its drive letter and folders instead.
    add(P("C:\\Temp\\flat.zip"), {P("C:\\A\\notes.txt"), P("D:\\B\\notes.txt")}, {});
    expectArchive(P("C:\\Temp\\flat.zip"),
                  {{P("notes.txt"), "from A"}, {P("D/B/notes.txt"), "from B"}});
}

// 70000 entries are more than the 65535 a classic zip end record can count, so the archive has to
// carry Zip64 records for every entry to be listed.
TEST_F(ZipEngineTest, SeventyThousandEntriesRoundTripThroughZip64) {
    world.makeFolder(P("C:\\Many"));
    const QString folder = world.host(P("C:\\Many"));
    Entries expected;
    for (int i = 0; i < 70000; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        QFile out(folder + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Contents are the index times 7919 in decimal; the largest, 69999 × 7919 = 554322081,
        // stays within int, so the contents never repeat.
        const QByteArray bytes = QByteArray::number(i * 7919);
        out.write(bytes);
        expected.insert(name, bytes);
    }
    add(P("C:\\Temp\\many.zip"), {P("C:\\Many\\*.*")}, {});
    expectArchive(P("C:\\Temp\\many.zip"), expected);
}

TEST_F(ZipEngineTest, AFailedAddLeavesThePreviousArchiveAsItWas) {
    world.writeFile(P("C:\\Data\\a.txt"), "a");
    // A target that exists but is not a zip archive makes AddFiles throw, and the file must keep
    // its bytes.
    world.writeFile(P("C:\\Temp\\set.zip"), "not a zip archive at all");
    EXPECT_THROW(add(P("C:\\Temp\\set.zip"), {P("C:\\Data\\a.txt")}, {}), HarbexError);
    EXPECT_EQ(world.readFile(P("C:\\Temp\\set.zip")), "not a zip archive at all");
    EXPECT_FALSE(world.exists(P("C:\\Temp\\set.$$$")));

    // Through the engines, an archive left damaged is moved aside, named, and made anew.
    const ArchiveAttempt remade =
        z->engines().InternalZip({P("C:\\Data\\a.txt")}, P("C:\\Temp\\set.zip"));
    // Unlike a direct AddFiles, InternalZip recovers: the unreadable file is renamed to
    // set.damaged-<suffix>.zip, a new archive is made, and one note names both paths.
    EXPECT_EQ(remade.outcome, ArchiveOutcome::Made);
    expectArchive(P("C:\\Temp\\set.zip"), {{P("a.txt"), "a"}});
    const QStringList aside =
        QDir(world.host(P("C:\\Temp"))).entryList({P("set.damaged-*.zip")}, QDir::Files);
    // The pattern leaves the suffix open; exactly one renamed file may exist, and it keeps the old
    // bytes.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(world.readFile(P("C:\\Temp\\") + aside[0]), "not a zip archive at all");
    ASSERT_EQ(z->problems().notes().size(), 1);
    EXPECT_TRUE(z->problems().notes()[0].startsWith(
        P("The archive C:\\Temp\\set.zip could not be read (")));
    EXPECT_TRUE(z->problems().notes()[0].endsWith(P("); it was moved aside to C:\\Temp\\") +
                                                  aside[0] + P(" and made anew")));
    EXPECT_FALSE(z->problems().failed()) << "nothing the set names was lost";

    // An archive that cannot be made is named with its reason, and the user is told; a file that
    // is gone is named while the rest is archived.
    const ArchiveAttempt failed =
        z->engines().InternalZip({P("C:\\Data\\a.txt")}, P("C:\\NoFolder\\set.zip"));
    // C:\\NoFolder does not exist, so no archive can be made: the outcome is Failed and the user
    // sees one message.
    EXPECT_EQ(failed.outcome, ArchiveOutcome::Failed);
    EXPECT_EQ(world.prompter().messages(), QStringList{P("File compression Error")});
    // A missing input does not stop the archive: the files that exist go in and the outcome is
    // still Made.
    const ArchiveAttempt made = z->engines().InternalZip(
        {P("C:\\Data\\a.txt"), P("C:\\Data\\gone.txt")}, P("C:\\Temp\\other.zip"));
    EXPECT_EQ(made.outcome, ArchiveOutcome::Made);
    expectArchive(P("C:\\Temp\\other.zip"), {{P("a.txt"), "a"}});
    // The two items are recorded in the order they happened: the archive that could not be made,
    // then the missing file with the system's reason.
    const QList<RunProblems::Item>& named = z->problems().items();
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named[0].what, P("C:\\NoFolder\\set.zip"));
    EXPECT_TRUE(named[0].reason.startsWith(P("File compression Error: ")));
    EXPECT_EQ(named[1].what, P("C:\\Data\\gone.txt"));
    EXPECT_EQ(named[1].reason,
              P("not put into the archive: The system cannot find the file specified"));
}

}  // namespace
}  // namespace harbex::test
