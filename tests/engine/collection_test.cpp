#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <climits>

#include "engine/collector.h"
#include "engine/runproblems.h"
#include "log/runlogbook.h"
#include "schedule/sequencelist.h"
#include "sets/setcommands.h"
#include "sets/setreaderwriter.h"
#include "support/controllerfixture.h"
#include "util/datetimetext.h"

namespace harbex::test {
namespace {

// Removes a folder tree of any depth through file descriptors, where paths would be too long.
void RemoveDeepTree(int parent, const char* name) {
    // Each level is opened relative to its parent's descriptor, so no call ever gets a path longer
    // than one name; O_NOFOLLOW keeps a link from being entered, and a failed open still falls
    // through to the final removal.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) {
        DIR* dir = ::fdopendir(fd);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string child = entry->d_name;
            if (child == "." || child == "..") continue;
            // One recursive call per level, so the recursion is as deep as the tree.
            if (entry->d_type == DT_DIR)
                RemoveDeepTree(fd, child.c_str());
            else
                ::unlinkat(fd, child.c_str(), 0);
        }
        ::closedir(dir);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

class CollectionTest : public ControllerTest {
  protected:
    // Renamed copies therefore appear as C:\0name, and later files with a name already seen are
    // copied rather than kept.
    CollectionTest() {
        THarbexZoDi& c = controller();
        c.settings.ZipTemp = P("C:\\");
        c.settings.Duplicates = true;
    }

    void file(const char* path, const QByteArray& bytes = "data") {
        world.writeFile(P(path), bytes);
    }

    // A set as loaded from its file: its own folders, its filters, nothing added yet.
    void useSet(const QStringList& folders, const QStringList& filters) {
        z->model.DirSource = folders;
        z->model.FilterList = filters;
        // A loaded set holds only its own folders, so all of them count as the user's.
        z->UserFolderCount = static_cast<int>(folders.size());
    }

    CollectResult collect() { return z->collector().CollectClick(); }
    // What the run's report would say it left out or skipped.
    QStringList problemLines() { return z->problems().summaryLines(); }

    // Sequencing mode with an active row, so that refreshing the options asks nothing.
    void sequencingWithActiveRow() {
        z->settings.SequencingMode = true;
        z->sequence().InitSequenceGrid();
        z->sequence().setCell(1, SequenceList::ActiveCell, P("YES"));
    }

    // A folder with two sub-folders, one of which has a sub-folder of its own.
    void makeTree() {
        // Four folders on three levels: Top; X and Y; X\Deep. treeFolders is the order an
        // expansion gives them, level by level.
        file("C:\\Data\\Top\\top.txt");
        file("C:\\Data\\Top\\X\\x.txt");
        file("C:\\Data\\Top\\Y\\y.txt");
        file("C:\\Data\\Top\\X\\Deep\\deep.txt");
    }
    const QStringList treeFolders = {P("C:\\Data\\Top"), P("C:\\Data\\Top\\X"),
                                     P("C:\\Data\\Top\\Y"), P("C:\\Data\\Top\\X\\Deep")};
};

TEST_F(CollectionTest, BackupListRunsByFilterThenFolderThenNameWithoutRegardToCase) {
    file("C:\\Data\\A\\b.txt");
    file("C:\\Data\\A\\C.txt");
    file("C:\\Data\\A\\a.doc");
    file("C:\\Data\\A\\Z.doc");
    file("C:\\Data\\A\\skip.pdf");
    file("C:\\Data\\B\\D.TXT");
    file("C:\\Data\\B\\a.txt");
    file("C:\\Data\\B\\m.doc");
    // B's trailing backslash does not show in the collected paths.
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B\\")}, {P("*.txt"), P("*.doc")});
    const quint64 waitedBefore = world.waits().totalWaitedMs;

    EXPECT_EQ(collect(), CollectResult::Collected);

    // *.txt comes first: in A, b.txt comes before C.txt because case is ignored, then B; *.doc
    // comes next; skip.pdf matches no filter.
    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\A\\b.txt"), P("C:\\Data\\A\\C.txt"),
                                         P("C:\\Data\\B\\a.txt"), P("C:\\Data\\B\\D.TXT"),
                                         P("C:\\Data\\A\\a.doc"), P("C:\\Data\\A\\Z.doc"),
                                         P("C:\\Data\\B\\m.doc")}));
    EXPECT_EQ(z->panels[4], P("Collect Finished 7 Files"));
    EXPECT_EQ(z->view.tobackup, P("7 Files to backup"));
    // collectset is the working list of the steps and is empty once BackupSet is filled.
    EXPECT_TRUE(z->collectset.isEmpty());
    EXPECT_TRUE(z->DuplicateCopies->isEmpty());
    // world.waits() totals every pause, so the difference of 1000 ms is a single one-second wait,
    // whatever the number of filter and folder pairs.
    EXPECT_EQ(world.waits().totalWaitedMs - waitedBefore, 1000u)
        << "one second at the end, and no pause per filter and folder pair";
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

TEST_F(CollectionTest, TheCollectCommandsRunTheCollection) {
    file("C:\\Data\\A\\one.txt");
    useSet({P("C:\\Data\\A")}, {P("*.*")});
    for (const char* command : {"Collect", "CollectFiles"}) {
        z->BackupSet.clear();
        z->commands.action(P(command))->trigger();
        EXPECT_EQ(z->BackupSet, QStringList{P("C:\\Data\\A\\one.txt")}) << command;
    }
}

TEST_F(CollectionTest, EachFolderAndFilterStepShowsProgressAndWrapsTheCheckBar) {
    file("C:\\Data\\A\\one.txt");
    useSet({P("C:\\Data\\A")}, {P("*.txt")});
    QList<int> positions;
    for (int i = 0; i < 5; ++i) {
        // With both indexes at 0, the only folder and the only filter; each call appends its
        // matches to collectset without removing the earlier ones, so five calls leave five
        // entries.
        ASSERT_TRUE(z->collector().CollectFilterInFolder(0, 0));
        positions << z->view.CheckBar;
    }
    // The bar goes up by 10 with each step and returns to 0 after 30.
    EXPECT_EQ(positions, (QList<int>{10, 20, 30, 0, 10}));
    EXPECT_EQ(z->panels[4], P("Collecting *.txt From C:\\Data\\A"));
    EXPECT_EQ(z->collectset, QStringList(5, P("C:\\Data\\A\\one.txt")));
}

TEST_F(CollectionTest, LaterFilesWithANameSeenBeforeBecomeNumberedCopiesInTheTemporaryFolder) {
    file("C:\\Data\\A\\notes.txt", "from A");
    file("C:\\Data\\B\\notes.txt", "from B");
    file("C:\\Data\\C\\notes.txt", "from C");
    file("C:\\Data\\D\\Notes.TXT", "from D");
    file("C:\\Data\\A\\report.doc", "report A");
    file("C:\\Data\\D\\report.doc", "report D");
    // A leftover 0notes.txt from an earlier run is overwritten, as the "from B" check shows below.
    file("C:\\0notes.txt", "stale copy of an earlier run");
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B"), P("C:\\Data\\C"), P("C:\\Data\\D")},
           {P("*.txt"), P("*.doc")});

    ASSERT_EQ(collect(), CollectResult::Collected);

    // One counter numbers every copy whatever its name, so report.doc's copy is 3; Notes.TXT
    // counts as a repeat of notes.txt because case is ignored, and each copy keeps the case of its
    // own name.
    const QStringList copies = {P("C:\\0notes.txt"), P("C:\\1notes.txt"), P("C:\\2Notes.TXT"),
                                P("C:\\3report.doc")};
    // The first file with a name keeps its path; each later one is replaced in the list by its
    // copy, in the same place.
    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\A\\notes.txt"), copies[0], copies[1],
                                         copies[2], P("C:\\Data\\A\\report.doc"), copies[3]}));
    EXPECT_EQ(*z->DuplicateCopies, copies);
    EXPECT_EQ(world.readFile(copies[0]), "from B");
    EXPECT_EQ(world.readFile(copies[1]), "from C");
    EXPECT_EQ(world.readFile(copies[2]), "from D");
    EXPECT_EQ(world.readFile(copies[3]), "report D");
    EXPECT_EQ(z->view.tobackup, P("6 Files to backup"));

    // A second collection starts the numbering and the list of copies afresh.
    ASSERT_EQ(collect(), CollectResult::Collected);
    // Numbering restarts at 0, and DuplicateCopies is replaced rather than extended, so the second
    // run's list equals the first.
    EXPECT_EQ(*z->DuplicateCopies, copies);
    EXPECT_EQ(z->BackupSet.size(), 6);
}

TEST_F(CollectionTest, WithoutDuplicateHandlingEveryFileKeepsItsOwnPath) {
    file("C:\\Data\\A\\notes.txt");
    file("C:\\Data\\B\\notes.txt");
    z->settings.Duplicates = false;
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B")}, {P("*.txt")});
    ASSERT_EQ(collect(), CollectResult::Collected);
    EXPECT_EQ(z->BackupSet,
              (QStringList{P("C:\\Data\\A\\notes.txt"), P("C:\\Data\\B\\notes.txt")}));
    EXPECT_TRUE(z->DuplicateCopies->isEmpty());
    EXPECT_FALSE(world.exists(P("C:\\0notes.txt")));
}

TEST_F(CollectionTest, CompressedSetWhoseEngineSearchesSubFoldersListsFolderAndFilterPairs) {
    makeTree();
    file("C:\\Data\\B\\top.txt");
    // "*.doc;*.rtf" is one filter holding two patterns, and it is kept as written.
    useSet({P("C:\\Data\\Top"), P("C:\\Data\\B\\")}, {P("*.txt"), P("*.doc;*.rtf")});
    z->model.Zipped = true;
    z->model.RecurseZip = true;
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    // Instead of file paths, the list holds one folder-and-pattern entry per pair, filter by
    // filter; B's trailing backslash is dropped before the pattern.
    EXPECT_EQ(z->BackupSet,
              (QStringList{P("C:\\Data\\Top\\*.txt"), P("C:\\Data\\B\\*.txt"),
                           P("C:\\Data\\Top\\*.doc;*.rtf"), P("C:\\Data\\B\\*.doc;*.rtf")}));
    EXPECT_TRUE(z->model.Zipped) << "the engine modules are in the program's folder";
    EXPECT_FALSE(z->model.Recurse) << "the engine's own search replaces the pre-scan";
    // With Recurse turned off, no subfolder is added.
    EXPECT_EQ(z->model.DirSource, (QStringList{P("C:\\Data\\Top"), P("C:\\Data\\B\\")}));
    EXPECT_TRUE(z->DuplicateCopies->isEmpty()) << "equal names are no duplicates here";
    EXPECT_EQ(z->view.tobackup, P("4 Files to backup"));
}

TEST_F(CollectionTest, AnUncompressedSetHandlesDuplicatesEvenWithTheEngineSearchOptionLeftOn) {
    // The option belongs to the compression engine; files exported without their folders
    // would still overwrite each other.
    file("C:\\Data\\A\\notes.txt", "from A");
    file("C:\\Data\\B\\notes.txt", "from B");
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B")}, {P("*.txt")});
    z->model.Zipped = false;
    z->model.RecurseZip = true;
    ASSERT_EQ(collect(), CollectResult::Collected);
    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\A\\notes.txt"), P("C:\\0notes.txt")}));
    EXPECT_EQ(world.readFile(P("C:\\0notes.txt")), "from B");
}

TEST_F(CollectionTest, LookingInSubFoldersAddsEveryLevelAfterTheSetsOwnFolders) {
    makeTree();
    useSet({P("C:\\Data\\Top")}, {P("*.txt")});
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    // Expansion adds the folders below the set's own folder but leaves UserFolderCount at 1, so
    // the added folders can be told apart from the set's own.
    EXPECT_EQ(z->model.DirSource, treeFolders);
    EXPECT_EQ(z->UserFolderCount, 1);
    // Four folders over three levels; the text ends with a blank.
    EXPECT_EQ(z->view.FolderCount, P("4 Folders 3 Levels "));
    // Files follow the folder order of DirSource: Top, then X and Y, then Deep.
    EXPECT_EQ(z->BackupSet,
              (QStringList{P("C:\\Data\\Top\\top.txt"), P("C:\\Data\\Top\\X\\x.txt"),
                           P("C:\\Data\\Top\\Y\\y.txt"), P("C:\\Data\\Top\\X\\Deep\\deep.txt")}));
}

TEST_F(CollectionTest, SubFoldersOfEachLevelAreSearchedFromTheLastFolderToTheFirst) {
    file("C:\\Data\\A\\A1\\a.txt");
    file("C:\\Data\\A\\a2\\a.txt");
    file("C:\\Data\\B\\B1\\b.txt");
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B")}, {P("*.txt")});
    z->panels.set(4, P("before"));
    // ExpandSubfolders on its own, without collecting, shows "Collecting Folders" in panel 4.
    z->collector().ExpandSubfolders();
    EXPECT_EQ(z->panels[4], P("Collecting Folders"));
    // After the own folders, each level is read from the last folder to the first: B's B1 comes
    // before A's subfolders, and A's subfolders are in name order without regard to case, A1
    // before a2.
    EXPECT_EQ(z->model.DirSource,
              (QStringList{P("C:\\Data\\A"), P("C:\\Data\\B"), P("C:\\Data\\B\\B1"),
                           P("C:\\Data\\A\\A1"), P("C:\\Data\\A\\a2")}));
    // Five folders, two of the set's own and three found, on two levels.
    EXPECT_EQ(z->view.FolderCount, P("5 Folders 2 Levels "));
}

TEST_F(CollectionTest, FoldersWithoutSubFoldersReportOneLevel) {
    file("C:\\Data\\A\\a.txt");
    file("C:\\Data\\B\\b.txt");
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B")}, {P("*.txt")});
    z->collector().ExpandSubfolders();
    EXPECT_EQ(z->model.DirSource, (QStringList{P("C:\\Data\\A"), P("C:\\Data\\B")}));
    // Folders with no subfolders still count as one level.
    EXPECT_EQ(z->view.FolderCount, P("2 Folders 1 Levels "));
}

TEST_F(CollectionTest, ListSubfoldersGivesFullPathsInNameOrder) {
    world.makeFolder(P("C:\\Data\\Top\\beta"));
    world.makeFolder(P("C:\\Data\\Top\\Alpha"));
    world.makeFolder(P("C:\\Data\\Top\\.hidden"));
    file("C:\\Data\\Top\\file.txt");
    file("C:\\Data\\Leaf\\file.txt");
    Collector& c = z->collector();
    const QStringList all = {P("C:\\Data\\Top\\.hidden"), P("C:\\Data\\Top\\Alpha"),
                             P("C:\\Data\\Top\\beta")};
    // A trailing backslash on the folder gives the same paths, each with one separator.
    EXPECT_EQ(c.ListSubfolders(P("C:\\Data\\Top")), all);
    EXPECT_EQ(c.ListSubfolders(P("C:\\Data\\Top\\")), all);
    z->settings.SkipHidden = true;
    // SkipHidden drops the names that begin with a dot.
    EXPECT_EQ(c.ListSubfolders(P("C:\\Data\\Top")), all.mid(1));
    EXPECT_TRUE(c.ListSubfolders(P("C:\\Data\\Leaf")).isEmpty());
    // A missing folder gives an empty list, as a leaf does, and no error.
    EXPECT_TRUE(c.ListSubfolders(P("C:\\Data\\Missing")).isEmpty());
}

TEST_F(CollectionTest, ASetFolderInsideAnotherSetFolderIsKeptOnce) {
    file("C:\\Data\\Sub\\inner.txt");
    file("C:\\Data\\Sub\\Inner\\deep.txt");
    file("C:\\Data\\outer.txt");
    // C:\DATA differs from C:\Data only in case, so it is dropped as a repeat; c:\data\sub lies
    // inside C:\Data but is kept as an own folder, in its own spelling.
    useSet({P("C:\\Data"), P("c:\\data\\sub"), P("C:\\DATA")}, {P("*.txt")});
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    // Sub is not added a second time when C:\Data is expanded; only Inner is new, spelled after
    // the own folder c:\data\sub.
    EXPECT_EQ(z->model.DirSource,
              (QStringList{P("C:\\Data"), P("c:\\data\\sub"), P("c:\\data\\sub\\Inner")}));
    EXPECT_EQ(z->UserFolderCount, 2) << "the set's own folders, each once";
    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\outer.txt"), P("c:\\data\\sub\\inner.txt"),
                                         P("c:\\data\\sub\\Inner\\deep.txt")}));
    EXPECT_TRUE(z->DuplicateCopies->isEmpty()) << "no file is collected twice";
}

TEST_F(CollectionTest, ATrailingBackslashDoesNotMakeASetFolderADifferentFolder) {
    file("C:\\Data\\Sub\\inner.txt");
    file("C:\\Data\\outer.txt");
    useSet({P("C:\\Data"), P("C:\\Data\\Sub\\")}, {P("*.txt")});
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    EXPECT_EQ(z->model.DirSource, (QStringList{P("C:\\Data"), P("C:\\Data\\Sub\\")}));
    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\outer.txt"), P("C:\\Data\\Sub\\inner.txt")}));
    EXPECT_TRUE(z->DuplicateCopies->isEmpty());
}

// One pass of the dot-name test: the folders expected after expansion, the files expected in
// BackupSet, and the report lines about skipped entries.
struct HiddenCase {
    bool skipHidden;
    QStringList folders;
    QStringList backedUp;
    QStringList counts;  // the report's lines of what was skipped on purpose
};

// Names beginning with a dot are ordinary files here (a ".git" or ".env" is data), unless the
// user asks to skip them; sockets, pipes and devices hold no data and are counted, not copied.
TEST_F(CollectionTest, DotNamesAreCollectedUnlessSkippedAndSpecialFilesAreCounted) {
    file("C:\\Data\\A\\visible.txt");
    file("C:\\Data\\A\\.hidden.txt");
    file("C:\\Data\\A\\.secret\\inside.txt");
    file("C:\\Data\\A\\Open\\.profile");
    // A pipe named pipe.txt matches *.* but holds no data, so in both passes it is counted as a
    // special file.
    ASSERT_EQ(mkfifo(world.host(P("C:\\Data\\A\\pipe.txt")).toLocal8Bit().constData(), 0600), 0);
    // With SkipHidden the three hidden entries are .hidden.txt, the .secret folder (counted once,
    // with its content), and .profile; Open stays in the folder list although no file is collected
    // from it.
    const std::vector<HiddenCase> cases = {
        {false,
         {P("C:\\Data\\A"), P("C:\\Data\\A\\.secret"), P("C:\\Data\\A\\Open")},
         {P("C:\\Data\\A\\.hidden.txt"), P("C:\\Data\\A\\visible.txt"),
          P("C:\\Data\\A\\.secret\\inside.txt"), P("C:\\Data\\A\\Open\\.profile")},
         {P("Special files skipped        1")}},
        {true,
         {P("C:\\Data\\A"), P("C:\\Data\\A\\Open")},
         {P("C:\\Data\\A\\visible.txt")},
         {P("Hidden entries skipped       3"), P("Special files skipped        1")}},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.skipHidden ? "Skip Hidden on" : "Skip Hidden off");
        z->settings.SkipHidden = c.skipHidden;
        useSet({P("C:\\Data\\A")}, {P("*.*")});
        z->model.Recurse = true;
        // Each pass starts a new problem record, so the second pass's counts do not include the
        // first's.
        z->startRunProblems();

        ASSERT_EQ(collect(), CollectResult::Collected);

        EXPECT_EQ(z->model.DirSource, c.folders);
        EXPECT_EQ(z->BackupSet, c.backedUp);
        EXPECT_EQ(z->problems().summaryLines(), c.counts);
        EXPECT_FALSE(z->problems().failed()) << "nothing the set names was left out";
    }
}

TEST_F(CollectionTest, ASetWithoutFiltersOrFoldersIsNotCollectedAndKeepsTheOldList) {
    file("C:\\Data\\A\\a.txt");
    const QStringList earlier = {P("C:\\Data\\earlier.txt")};
    z->BackupSet = earlier;

    useSet({P("C:\\Data\\A")}, {});
    EXPECT_EQ(collect(), CollectResult::NothingToCollect);
    useSet({}, {P("*.txt")});
    EXPECT_EQ(collect(), CollectResult::NothingToCollect);
    useSet({}, {});
    EXPECT_EQ(collect(), CollectResult::NothingToCollect);

    // Filters are checked first, so with neither folders nor filters the message names the
    // filters.
    EXPECT_EQ(world.prompter().messages(),
              (QStringList{P("Aborting Collect, No filters are specified"),
                           P("Aborting Collect, No Folders are specified"),
                           P("Aborting Collect, No filters are specified")}));
    // None of the three stopped attempts replaced the earlier list.
    EXPECT_EQ(z->BackupSet, earlier);
}

TEST_F(CollectionTest, SequencingModeAbortsWithoutAMessage) {
    sequencingWithActiveRow();
    const QStringList earlier = {P("C:\\Data\\earlier.txt")};
    z->BackupSet = earlier;
    useSet({P("C:\\Data\\A")}, {});
    EXPECT_EQ(collect(), CollectResult::NothingToCollect);
    useSet({}, {P("*.txt")});
    EXPECT_EQ(collect(), CollectResult::NothingToCollect);
    EXPECT_TRUE(world.prompter().records().isEmpty());
    EXPECT_EQ(z->BackupSet, earlier);
}

TEST_F(CollectionTest, SequencingWithNoActiveRowAsksOnceAndThenCollects) {
    z->settings.SequencingMode = true;
    file("C:\\Data\\A\\a.txt");
    useSet({P("C:\\Data\\A")}, {P("*.txt")});
    // Without an active row the collection asks once; answering Cancel brings a message, and the
    // collection then goes on.
    world.prompter().answerNext(Button::Cancel);
    ASSERT_EQ(collect(), CollectResult::Collected);
    EXPECT_EQ(world.prompter().messages(),
              QStringList{P("Action canceled, the sequencing problem still exists")});
    EXPECT_EQ(world.prompter().questions().size(), 1);
    EXPECT_EQ(z->BackupSet, QStringList{P("C:\\Data\\A\\a.txt")});
}

TEST_F(CollectionTest, ADuplicateWhoseCopyCannotBeMadeIsLoggedAndLeftOut) {
    file("C:\\Data\\A\\notes.txt");
    file("C:\\Data\\B\\notes.txt");
    file("C:\\Data\\B\\other.txt");
    // The temporary folder does not exist, so the copy of B's notes.txt cannot be made.
    z->settings.ZipTemp = P("C:\\NoSuchFolder");
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B")}, {P("*.txt")});

    ASSERT_EQ(collect(), CollectResult::Collected);

    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\A\\notes.txt"), P("C:\\Data\\B\\other.txt")}))
        << "neither the missing copy nor the original that would overwrite its namesake";
    EXPECT_TRUE(z->DuplicateCopies->isEmpty());
    // Two lines: the count, then the path with the copy that failed and the system's reason.
    const QStringList lines = problemLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], P("Not backed up                1"));
    const QString named =
        P("  C:\\Data\\B\\notes.txt (its renamed copy C:\\NoSuchFolder\\0notes.txt "
          "could not be made: ");
    EXPECT_TRUE(lines[1].startsWith(named)) << lines[1].toStdString();
    EXPECT_GT(lines[1].size(), named.size() + 1) << "the reason is named";
    EXPECT_TRUE(z->log().RunLog.isEmpty()) << "the run's report names it, not a line above it";
    // The count includes the left-out file: three files were found, and two are in BackupSet.
    EXPECT_EQ(z->view.tobackup, P("3 Files to backup"));
    EXPECT_TRUE(world.prompter().records().isEmpty());
}

TEST_F(CollectionTest, AFolderThatCannotBeReadStopsTheCollectionWithAMessage) {
    file("C:\\Data\\A\\a.txt");
    const QStringList earlier = {P("C:\\Data\\earlier.txt")};
    z->BackupSet = earlier;
    // The missing folder comes first, so the collection stops at once with a message naming the
    // system's reason, and BackupSet keeps its earlier list.
    useSet({P("C:\\Data\\Missing"), P("C:\\Data\\A")}, {P("*.txt")});

    EXPECT_EQ(collect(), CollectResult::FolderUnreadable);

    EXPECT_EQ(world.prompter().messages(),
              QStringList{P("Aborting Collect, unable to read the folder C:\\Data\\Missing (The "
                            "system cannot find the path specified: C:\\Data\\Missing)")});
    EXPECT_EQ(z->BackupSet, earlier);
    EXPECT_TRUE(z->collectset.isEmpty()) << "A's file was collected before the failure";
    EXPECT_TRUE(z->log().RunLog.isEmpty());
}

TEST_F(CollectionTest, ADriveThatIsNotReadyStopsASequencedCollectionWithALogLine) {
    file("C:\\Data\\A\\a.txt");
    // With D: unmapped and sequencing on, the failure to read D:\Backup is recorded as a problem
    // rather than asked about.
    world.unmapDrive(u'D');
    sequencingWithActiveRow();
    useSet({P("C:\\Data\\A"), P("D:\\Backup")}, {P("*.txt")});
    z->model.Recurse = true;

    EXPECT_EQ(collect(), CollectResult::FolderUnreadable);

    EXPECT_TRUE(world.prompter().records().isEmpty());
    ASSERT_EQ(z->problems().items().size(), 1);
    EXPECT_EQ(z->problems().items()[0].what, P("D:\\Backup"));
    EXPECT_TRUE(z->problems().items()[0].reason.startsWith(
        P("the folder could not be read, so the run stopped before copying: ")));
    EXPECT_TRUE(z->BackupSet.isEmpty());
}

TEST_F(CollectionTest, ExpandingAgainBeforeTheAddedFoldersAreRemovedChangesNothing) {
    makeTree();
    useSet({P("C:\\Data\\Top")}, {P("*.txt")});
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);
    const QStringList firstList = z->BackupSet;
    // A second collection with DirSource already expanded, and a further expansion, add nothing:
    // the folders past the first UserFolderCount entries are not added a second time.
    ASSERT_EQ(collect(), CollectResult::Collected);
    z->collector().ExpandSubfolders();

    EXPECT_EQ(z->model.DirSource, treeFolders);
    EXPECT_EQ(z->UserFolderCount, 1);
    EXPECT_EQ(z->view.FolderCount, P("4 Folders 3 Levels "));
    EXPECT_EQ(z->BackupSet, firstList);
    EXPECT_TRUE(z->DuplicateCopies->isEmpty());

    // Saving keeps only the set's own folder.
    z->setFile().WriteSetText();
    // WriteSetText cuts DirSource down to its first UserFolderCount entries, which here is the
    // set's own folder.
    EXPECT_EQ(z->model.DirSource, QStringList{P("C:\\Data\\Top")});
}

TEST_F(CollectionTest, ASetNeverLoadedFromAFileExpandsFromAllItsFolders) {
    makeTree();
    z->model.DirSource = {P("C:\\Data\\Top")};
    z->model.FilterList = {P("*.txt")};
    // A count of 0 marks a set that was never loaded, so every listed folder is taken as its own,
    // and the count becomes 1 here.
    z->UserFolderCount = 0;
    z->collector().ExpandSubfolders();
    EXPECT_EQ(z->model.DirSource, treeFolders);
    EXPECT_EQ(z->UserFolderCount, 1);
}

TEST_F(CollectionTest, AFolderAddedToTheSetAfterAnExpansionIsExpandedToo) {
    makeTree();
    file("C:\\Data\\Other\\Sub\\o.txt");
    useSet({P("C:\\Data\\Top")}, {P("*.txt")});
    z->collector().ExpandSubfolders();
    // The folder list is edited: the added folders go, a new own folder comes.
    useSet({P("C:\\Data\\Top"), P("C:\\Data\\Other")}, {P("*.txt")});
    // useSet gives a DirSource without the added folders and a count of 2; the new expansion reads
    // the last own folder first, so Other\Sub comes before Top's folders.
    z->collector().ExpandSubfolders();
    EXPECT_EQ(z->UserFolderCount, 2);
    EXPECT_EQ(
        z->model.DirSource,
        (QStringList{P("C:\\Data\\Top"), P("C:\\Data\\Other"), P("C:\\Data\\Other\\Sub"),
                     P("C:\\Data\\Top\\X"), P("C:\\Data\\Top\\Y"), P("C:\\Data\\Top\\X\\Deep")}));
}

TEST_F(CollectionTest, LinksToFoldersAreFollowedButEveryRealFolderIsVisitedOnce) {
    file("C:\\Data\\Top\\top.txt");
    file("C:\\Data\\Top\\X\\x.txt");
    file("C:\\Data\\A\\a.txt");
    file("C:\\Data\\B\\b.txt");
    auto link = [this](const char* target, const char* name) {
        ASSERT_TRUE(QFile::link(world.host(P(target)), world.host(P(name)))) << name;
    };
    link("C:\\Data\\Top", "C:\\Data\\Top\\self");  // a loop onto itself
    link("C:\\Data\\Top\\X", "C:\\Data\\Top\\X\\again");
    link("C:\\Data\\B", "C:\\Data\\A\\toB");  // two folders linked both ways
    link("C:\\Data\\A", "C:\\Data\\B\\toA");
    useSet({P("C:\\Data\\Top"), P("C:\\Data\\A")}, {P("*.txt")});
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    // Links are followed, but a folder already visited under another path is skipped: Top\self and
    // X\again lead back to listed folders, and B\toA leads back to A. B, reached only through
    // A\toB, is listed under that path.
    EXPECT_EQ(z->model.DirSource, (QStringList{P("C:\\Data\\Top"), P("C:\\Data\\A"),
                                               P("C:\\Data\\A\\toB"), P("C:\\Data\\Top\\X")}));
    // The third level finds only folders already visited, so two levels are counted.
    EXPECT_EQ(z->view.FolderCount, P("4 Folders 2 Levels "));
    EXPECT_EQ(z->BackupSet,
              (QStringList{P("C:\\Data\\Top\\top.txt"), P("C:\\Data\\A\\a.txt"),
                           P("C:\\Data\\A\\toB\\b.txt"), P("C:\\Data\\Top\\X\\x.txt")}));
    EXPECT_TRUE(z->DuplicateCopies->isEmpty()) << "no file is reached twice";
}

TEST_F(CollectionTest, FoundFoldersThatCannotBeReadAreSkippedWithALogLineAndTheRestIsBackedUp) {
    file("C:\\Data\\Top\\top.txt");
    file("C:\\Data\\Top\\Going\\going.txt");
    file("C:\\Data\\Top\\Stays\\stays.txt");
    // A chain of folders deeper than the host allows a path to be.
    const QString deepHost = world.host(P("C:\\Data\\Top"));
    const QString working = QDir::currentPath();
    // Working from inside the tree, with mkdir and chdir on one name at a time, keeps every system
    // call's path short while the whole path grows past PATH_MAX.
    ASSERT_TRUE(QDir::setCurrent(deepHost));
    const std::string longName(200, 'd');
    QString deepProgram = P("C:\\Data\\Top");
    // Each pass adds a 200-character name until the program's path is 400 characters beyond
    // PATH_MAX.
    for (int depth = 0; deepProgram.size() < PATH_MAX + 400; ++depth) {
        ASSERT_EQ(::mkdir(longName.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(longName.c_str()), 0);
        deepProgram += u'\\' + QString::fromStdString(longName);
    }
    // Back to the earlier working directory before collecting.
    QDir::setCurrent(working);
    useSet({P("C:\\Data\\Top")}, {P("*.txt")});
    z->model.Recurse = true;
    // Someone deletes a found folder after the collection found it in its parent and before
    // the collection looks inside it; the collection handles messages in between.
    int handled = 0;
    world.waits().onMessages = [&] {
        // Only the third call deletes Going; every other call only counts.
        if (++handled == 3) QDir(world.host(P("C:\\Data\\Top\\Going"))).removeRecursively();
    };

    ASSERT_EQ(collect(), CollectResult::Collected);

    EXPECT_EQ(z->BackupSet,
              (QStringList{P("C:\\Data\\Top\\top.txt"), P("C:\\Data\\Top\\Stays\\stays.txt")}));
    const QStringList lines = problemLines();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    // Two folders are left out: Going, which was gone when read, and a folder of the deep chain
    // whose path is too long; the rest of the tree is backed up.
    EXPECT_EQ(lines[0], P("Not backed up                2"));
    EXPECT_TRUE(
        lines.contains(P("  C:\\Data\\Top\\Going (the folder could not be read: The "
                         "system cannot find the path specified: C:\\Data\\Top\\Going)")));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.endsWith(
            P(" (the folder could not be read: its path is longer than this "
              "system allows)"));
    })) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(z->log().RunLog.isEmpty());
    EXPECT_TRUE(world.prompter().records().isEmpty()) << "nothing stops for a question";
    // Removed through descriptors, since its path is too long for ordinary removal by path.
    RemoveDeepTree(
        AT_FDCWD,
        QFile::encodeName(deepHost + u'/' + QString::fromStdString(longName)).constData());
}

// A temporary folder inside a source is backed up like any folder, but for the files Harbex
// keeps there for itself: last run's renamed copy is not taken for the user's own file.
TEST_F(CollectionTest, TheTemporaryFolderIsBackedUpWithoutHarbexsOwnFiles) {
    z->settings.ZipTemp = P("C:\\Data\\Tmp");
    file("C:\\Data\\notes.txt", "from Data");
    file("C:\\Data\\Sub\\notes.txt", "from Sub");
    file("C:\\Data\\Tmp\\mine.txt", "the user's own");
    file("C:\\Data\\Tmp\\Inner\\inner.txt");
    // Sub's notes.txt repeats Data's name, so its copy 0notes.txt goes into Tmp, which lies inside
    // the set; Tmp's own files follow, then Inner on the third level.
    const QStringList expected = {P("C:\\Data\\notes.txt"), P("C:\\Data\\Tmp\\0notes.txt"),
                                  P("C:\\Data\\Tmp\\mine.txt"),
                                  P("C:\\Data\\Tmp\\Inner\\inner.txt")};
    // The second pass finds the first pass's 0notes.txt in Tmp but does not take it for a user
    // file, so the list and the copy stay the same.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first run" : "second run, with the first run's copy there");
        useSet({P("C:\\Data")}, {P("*.txt")});
        z->model.Recurse = true;
        z->startRunProblems();

        ASSERT_EQ(collect(), CollectResult::Collected);

        EXPECT_EQ(z->BackupSet, expected);
        EXPECT_EQ(*z->DuplicateCopies, QStringList{P("C:\\Data\\Tmp\\0notes.txt")});
        EXPECT_EQ(world.readFile(P("C:\\Data\\Tmp\\0notes.txt")), "from Sub");
        EXPECT_TRUE(problemLines().isEmpty()) << problemLines().join(u'\n').toStdString();
    }
    // Named by the set itself, the folder is backed up as well, without the copy.
    useSet({P("c:\\data\\tmp\\")}, {P("*.*")});
    // Tmp, named with other case and a trailing backslash and without subfolders, gives only
    // mine.txt and leaves out 0notes.txt.
    z->model.Recurse = false;
    ASSERT_EQ(collect(), CollectResult::Collected);
    EXPECT_EQ(z->BackupSet, QStringList{P("c:\\data\\tmp\\mine.txt")});
}

TEST_F(CollectionTest, NamesWithoutAPathFormAreReportedAndTrailingBlanksAreKept) {
    // This name ends in a blank; it is a different file from notes.txt and is collected with its
    // blank.
    file("C:\\Data\\A\\notes.txt ", "with blank");
    file("C:\\Data\\A\\notes.txt", "without");
    file("C:\\Data\\A\\a\\b.txt", "the real a\\b.txt");
    // A file whose own name holds a backslash, beside the folder a that holds b.txt: both spell
    // the same program path.
    QFile odd(world.host(P("C:\\Data\\A")) + P("/a\\b.txt"));
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.write("a name with a backslash");
    odd.close();
    // A folder whose name holds a backslash.
    QDir().mkpath(world.host(P("C:\\Data\\A")) + P("/x\\y"));
    useSet({P("C:\\Data\\A")}, {P("*")});
    z->settings.Duplicates = false;
    z->model.Recurse = true;

    ASSERT_EQ(collect(), CollectResult::Collected);

    EXPECT_EQ(z->BackupSet, (QStringList{P("C:\\Data\\A\\notes.txt"), P("C:\\Data\\A\\notes.txt "),
                                         P("C:\\Data\\A\\a\\b.txt")}));
    EXPECT_EQ(world.readFile(z->BackupSet[1]), "with blank");
    EXPECT_EQ(world.readFile(z->BackupSet[2]), "the real a\\b.txt");
    QStringList lines = problemLines();
    // Sorted so that the check does not depend on the order in which the entries are met.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QStringList{P("  C:\\Data\\A\\a\\b.txt (its name holds a backslash, which "
                                    "Harbex reads as a folder separator)"),
                                  P("  C:\\Data\\A\\x\\y (its name holds a backslash, which Harbex "
                                    "reads as a folder separator)"),
                                  P("Not backed up                2")}));
}

TEST_F(CollectionTest, AnUncompressedSetKeepsItsSubFoldersWhateverTheEngineOptionSays) {
    makeTree();
    useSet({P("C:\\Data\\Top")}, {P("*.txt")});
    z->model.Zipped = false;
    z->model.Recurse = true;
    z->model.RecurseZip = true;
    ASSERT_EQ(collect(), CollectResult::Collected);
    // Recurse stays on and the tree is expanded, because RecurseZip takes over only in compressed
    // sets.
    EXPECT_TRUE(z->model.Recurse);
    EXPECT_EQ(z->model.DirSource, treeFolders);
    EXPECT_EQ(z->BackupSet.size(), 4);
}

TEST_F(CollectionTest, SubFoldersAreOrderedWithoutRegardToCase) {
    for (const char* name : {"C:\\Data\\Top\\beta", "C:\\Data\\Top\\Alpha", "C:\\Data\\Top\\alpha2",
                             "C:\\Data\\Top\\Gamma"})
        world.makeFolder(P(name));
    // Ordered without regard to case: alpha2 sorts between Alpha and beta, and Gamma after beta.
    EXPECT_EQ(z->collector().ListSubfolders(P("C:\\Data\\Top")),
              (QStringList{P("C:\\Data\\Top\\Alpha"), P("C:\\Data\\Top\\alpha2"),
                           P("C:\\Data\\Top\\beta"), P("C:\\Data\\Top\\Gamma")}));
}

TEST_F(CollectionTest, ClosingDuringACollectionStopsItBetweenTwoFilesAndThenCloses) {
    for (const char* folder : {"C:\\Data\\A", "C:\\Data\\B", "C:\\Data\\C", "C:\\Data\\D"})
        file((QByteArray(folder) + "\\f.txt").constData());
    useSet({P("C:\\Data\\A"), P("C:\\Data\\B"), P("C:\\Data\\C"), P("C:\\Data\\D")}, {P("*.txt")});
    const QStringList earlier = {P("C:\\Data\\earlier.txt")};
    z->BackupSet = earlier;
    prepareCloseDuringRun();
    // The user closes the window; the collection handles that message after its first folder.
    QMetaObject::invokeMethod(
        z.get(), [this] { z->close(); }, Qt::QueuedConnection);

    // The queued close takes effect inside the collection, which returns Stopped instead of going
    // on.
    EXPECT_EQ(collect(), CollectResult::Stopped);

    // A CheckBar of 10 is a single folder-and-filter step.
    EXPECT_EQ(z->view.CheckBar, 10) << "no further folder is collected";
    EXPECT_EQ(world.waits().waitCount, 0) << "and no pause waited for";
    EXPECT_EQ(z->BackupSet, earlier);
    const QStringList log = closeOnceTheRunHasReturned();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], P("Collection stopped: Harbex is closing"));
    EXPECT_EQ(log[3], P("Status BACKUPS ABORTED"));
}

}  // namespace
}  // namespace harbex::test
