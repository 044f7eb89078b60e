/*
 * Tests the file browser dialog and the browse step of a backup set, driving TBrowser directly or
 * through ShowFileBrowser with a form handler that plays the user. BrowserTest checks file
 * columns, picking, sorting, closing, list files and drives. BrowseStepTest checks how
 * FileBrowserBtnClick turns the browser's outcome into the model's fields, BackupSet and the list
 * file kList, and how a later backup run reports a listed file that is gone. Form handlers queued
 * with onNextForm must be registered before the call that shows the form, because that call blocks
 * until the handler closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "browser/browserform.h"
#include "browser/filebrowser.h"
#include "drives/drivetest.h"
#include "engine/backuprun.h"
#include "engine/engines.h"
#include "log/runlogbook.h"
#include "util/datetimetext.h"

namespace harbex::test {
namespace {

// The list file the browser reads its starting picks from and that the browse step writes back.
const QString kList = P("C:\\Harbex\\mine.brw");

class BrowserTest : public ControllerTest {
  protected:
    // Fixed date and time formats make the modified column comparable, for example "03/12/2026
    // 09:30:05".
    BrowserTest() { SetUserFormats(P("dd/MM/yyyy"), P("HH:mm:ss")); }
    // Clears the formats again so that later tests see the defaults.
    ~BrowserTest() override { SetUserFormats(QString(), QString()); }

    // The file list's rows: caption and the three columns.
    static QList<QStringList> rows(const QTreeWidget* list) {
        QList<QStringList> result;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            result << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)};
        }
        return result;
    }
    // Sets the selection state of every row, so rows not named are deselected; captions match
    // case-sensitively, so callers pass the lower-case names the list shows.
    static void select(TBrowser& b, const QStringList& captions) {
        for (int i = 0; i < b.SourceView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = b.SourceView->topLevelItem(i);
            item->setSelected(captions.contains(item->text(0)));
        }
    }
    // Shows the browser through the program's own way and lets the action play the user.
    BrowseOutcome browse(std::function<void(TBrowser&)> user) {
        // The handler runs once the program shows its next form; the cast holds because
        // ShowFileBrowser shows a TBrowser.
        world.dialogs().onNextForm([user](QDialog& form) { user(static_cast<TBrowser&>(form)); });
        // Returns only after the handler has closed the dialog, giving whether it was accepted and
        // the files picked.
        return ShowFileBrowser(kList);
    }
};

TEST_F(BrowserTest, FilesShowLowerCaseNamesWholeKilobytesAtLeastOneAndTheModifiedTime) {
    const QDateTime when(QDate(2026, 12, 3), QTime(9, 30, 5));
    const QList<std::pair<const char*, qint64>> files = {
        {"Tiny.TXT", 100}, {"page.txt", 5000},   {"empty.dat", 0},
        {"one.bin", 1024}, {"almost.bin", 2047}, {"big.bin", 3 * 1024 * 1024 + 1}};
    // Every file gets the same modified time, so one expected string fits every row.
    for (const auto& [name, size] : files) {
        world.writeFile(P("C:\\Data\\") + P(name), QByteArray(size, 'x'));
        world.setModified(P("C:\\Data\\") + P(name), when);
    }
    world.makeFolder(P("C:\\Data\\Sub"));
    TBrowser b;
    ASSERT_TRUE(b.openFolder(P("C:\\Data")));
    EXPECT_EQ(b.currentFolder(), P("C:\\Data\\"));
    QMap<QString, QString> sizes;
    for (const QStringList& row : rows(b.SourceView)) {
        sizes[row[0]] = row[1];
        EXPECT_EQ(row[3], P("03/12/2026 09:30:05")) << row[0].toStdString();
    }
    // Sizes are whole kilobytes rounded down with 1KB as the floor: 5000/1024 = 4.88 gives 4KB,
    // 2047 gives 1KB, 0 and 100 give 1KB, and 3*1024*1024+1 gives 3072KB.
    const QMap<QString, QString> expected = {
        {P("tiny.txt"), P("1KB")}, {P("page.txt"), P("4KB")},   {P("empty.dat"), P("1KB")},
        {P("one.bin"), P("1KB")},  {P("almost.bin"), P("1KB")}, {P("big.bin"), P("3072KB")}};
    // The map has six entries, so the folder Sub made above adds no row.
    EXPECT_EQ(sizes, expected) << "sub-folders are in the tree only";
}

TEST_F(BrowserTest, ThePickedFilesShowSizeTypeAndTimeWithoutScrollingAtTheDefaultSize) {
    // A long path in a deep folder, the kind that used to push the other columns out of sight.
    const QString folder =
        P("C:\\Users\\accounts department\\Year end closing 2026\\"
          "Quarterly reports for the board");
    world.writeFile(folder + P("\\Balance sheet with all the notes.ods"), QByteArray(5000, 'b'));
    world.writeFile(folder + P("\\notes.txt"), "n");
    TBrowser b;
    // The dialog is shown so the header has real geometry to measure.
    b.show();
    ASSERT_TRUE(b.openFolder(folder));
    b.SourceView->selectAll();
    b.selectforBackup1->trigger();
    // Lets the layout and column resizing queued by the pick run before the header is measured.
    QApplication::processEvents();
    ASSERT_EQ(b.DestView->topLevelItemCount(), 2);
    const QHeaderView* header = b.DestView->header();
    const int room = b.DestView->viewport()->width();
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        // Each of columns 1 to 3 must start and end inside the viewport width.
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), room);
        EXPECT_GE(header->sectionViewportPosition(column), 0);
        EXPECT_FALSE(header->isSectionHidden(column));
    }
    // Size and time are whole: each column is at least as wide as its longest text.
    for (int row = 0; row < b.DestView->topLevelItemCount(); ++row)
        for (int column : {1, 3})
            EXPECT_GE(header->sectionSize(column), b.DestView->fontMetrics().horizontalAdvance(
                                                       b.DestView->topLevelItem(row)->text(column)))
                << row << " " << column;
    EXPECT_EQ(b.DestView->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    // The path is cut in its middle on screen; the whole path is in the tooltip.
    const QTreeWidgetItem* first = b.DestView->topLevelItem(0);
    // Column 0 holds the whole path as text; only its drawing is elided, so the tooltip equals the
    // text.
    EXPECT_EQ(first->toolTip(0), first->text(0));
}

TEST_F(BrowserTest, EveryWayOfPickingAddsAFileOnceWithItsFullPathInLowerCase) {
    world.writeFile(P("C:\\Data\\Report.DOC"), QByteArray(3000, 'r'));
    world.writeFile(P("C:\\Data\\notes.txt"), "n");
    world.writeFile(P("C:\\Other\\notes.txt"), "o");
    using Pick = std::function<void(TBrowser&)>;
    const QList<std::pair<const char*, Pick>> ways = {
        {"double click", [](TBrowser& b) { b.SourceViewDblClick(); }},
        {"Select for Backup", [](TBrowser& b) { b.selectforBackup1->trigger(); }},
        {"drop", [](TBrowser& b) { b.DestViewDragDrop(); }},
    };
    // Nine pairs, each way followed by every way including itself, so a second pick of the same
    // file must add no duplicate.
    for (const auto& [first, pickFirst] : ways)
        for (const auto& [second, pickSecond] : ways) {
            SCOPED_TRACE(std::string(first) + " then " + second);
            TBrowser b;
            // Opened in upper case on purpose; the picked path must still come out as
            // c:\data\report.doc.
            ASSERT_TRUE(b.openFolder(P("C:\\DATA")));
            select(b, {P("report.doc")});
            pickFirst(b);
            pickSecond(b);
            ASSERT_EQ(b.DestView->topLevelItemCount(), 1);
            const QStringList row = rows(b.DestView).front();
            // 3000 bytes is 2.93KB, shown as 2KB.
            EXPECT_EQ(row.mid(0, 2), (QStringList{P("c:\\data\\report.doc"), P("2KB")}));
            EXPECT_EQ(row[3], rows(b.SourceView)[0][3]) << "the columns come along";
        }
    // The same name in another folder is another file; several selected files go in list order.
    TBrowser b;
    ASSERT_TRUE(b.openFolder(P("C:\\Data")));
    select(b, {P("report.doc"), P("notes.txt")});
    b.SourceViewDblClick();
    ASSERT_TRUE(b.openFolder(P("C:\\Other")));
    select(b, {P("notes.txt")});
    b.DestViewDragDrop();
    // The list shows notes.txt before report.doc, so the two C:\Data files keep that order,
    // followed by the file from C:\Other.
    EXPECT_EQ(b.pickedFiles(), (QStringList{P("c:\\data\\notes.txt"), P("c:\\data\\report.doc"),
                                            P("c:\\other\\notes.txt")}));
    // Dragging is taken from the two file lists only.
    EXPECT_TRUE(b.DestViewDragOver(b.SourceView));
    EXPECT_TRUE(b.DestViewDragOver(b.DestView));
    EXPECT_FALSE(b.DestViewDragOver(b.TreeView1));
    // A null source is refused like any widget other than the two file lists.
    EXPECT_FALSE(b.DestViewDragOver(nullptr));
    // Remove Selection takes the selected entry out, and nothing without a selection.
    b.DestView->topLevelItem(1)->setSelected(true);
    b.RemoveSelection1->trigger();
    b.RemoveSelection1->trigger();
    EXPECT_EQ(b.pickedFiles(), (QStringList{P("c:\\data\\notes.txt"), P("c:\\other\\notes.txt")}));
    // A double click with nothing selected picks nothing.
    b.SourceView->clearSelection();
    b.ToolButton2->click();  // Clear All
    b.SourceViewDblClick();
    EXPECT_EQ(b.DestView->topLevelItemCount(), 0);
}

TEST_F(BrowserTest, OnlyDoneAcceptsWhateverWasPicked) {
    world.writeFile(P("C:\\Data\\a.txt"), "a");
    using Close = std::function<void(TBrowser&)>;
    // Each entry gives a way to close the dialog and whether the outcome must count as accepted.
    const QList<std::tuple<const char*, Close, bool>> closes = {
        {"Done", [](TBrowser& b) { b.ToolButton3->click(); }, true},
        {"Cancel", [](TBrowser& b) { b.CancelButton->click(); }, false},
        {"close box", [](TBrowser& b) { b.close(); }, false},
        {"Escape", [](TBrowser& b) { b.reject(); }, false},
        {"Done, then the close box",
         [](TBrowser& b) {
             b.ToolButton3->click();
             b.close();
         },
         true},
    };
    for (const auto& [name, close, accepted] : closes) {
        SCOPED_TRACE(name);
        // close is taken by reference; the handler runs inside browse, while the loop variable is
        // still alive.
        const BrowseOutcome outcome = browse([&close](TBrowser& b) {
            ASSERT_TRUE(b.openFolder(P("C:\\Data")));
            b.ToolButton1->click();  // Select All
            b.SourceViewDblClick();
            close(b);
        });
        EXPECT_EQ(outcome.accepted, accepted);
        // The picked files come back whatever way the dialog was closed; only accepted differs.
        EXPECT_EQ(outcome.files, QStringList{P("c:\\data\\a.txt")});
    }
}

TEST_F(BrowserTest, AListFileFillsThePickedListAndMarksFilesThatAreGone) {
    world.writeFile(P("C:\\Data\\a.txt"), "a");
    world.writeFile(P("C:\\Data\\b.txt"), "b");
    world.writeFile(P("C:\\Data\\c.txt"), "c");
    struct Case {
        const char* name;
        QByteArray list;
        QList<QStringList> rows;
    };
    const QStringList none = {QString(), QString(), QString()};
    // A row for a file that exists holds its path and three empty columns.
    const auto row = [&none](const char* path) { return QStringList{P(path)} + none; };
    const QList<Case> cases = {
        {"three lines",
         "c:\\data\\c.txt\r\nc:\\data\\a.txt\r\nc:\\data\\b.txt\r\n",
         {row("c:\\data\\c.txt"), row("c:\\data\\a.txt"), row("c:\\data\\b.txt")}},
        {"a file that is gone, a blank line, no final line break",
         "c:\\data\\a.txt\r\n\r\nc:\\data\\gone.txt",
         {row("c:\\data\\a.txt"), {P("c:\\data\\gone.txt"), "", P("File not found"), ""}}},
        {"an empty list", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.writeFile(kList, c.list);
        QList<QStringList> shown;
        QString folder;
        const BrowseOutcome outcome = browse([&shown, &folder](TBrowser& b) {
            shown = rows(b.DestView);
            folder = b.currentFolder();
            b.ToolButton3->click();
        });
        EXPECT_EQ(shown, c.rows);
        // The browser opens where the last picked file that is still there lies.
        EXPECT_EQ(folder, c.rows.isEmpty() ? P("C:\\") : P("C:\\Data\\"));
        QStringList files;
        // The outcome holds every listed path, the missing one included.
        for (const QStringList& r : c.rows) files << r[0];
        EXPECT_EQ(outcome.files, files);
    }
}

TEST_F(BrowserTest, TheFileListSortsByNameDescendingFirstThenAlternating) {
    for (const char* name : {"b.txt", "A.txt", "c.txt", "B2.txt"})
        world.writeFile(P("C:\\S\\") + P(name), "x");
    TBrowser b;
    ASSERT_TRUE(b.openFolder(P("C:\\S")));
    const auto names = [&b] {
        QStringList list;
        for (const QStringList& row : rows(b.SourceView)) list << row[0];
        return list;
    };
    const QStringList ascending = {P("a.txt"), P("b.txt"), P("b2.txt"), P("c.txt")};
    const QStringList descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(names(), ascending) << "a folder is listed by name";
    // Clicking column 2's header sorts by name: the first click gives descending order, and each
    // click after that reverses it.
    for (const QStringList& expected : {descending, ascending, descending}) {
        b.SourceView->header()->sectionClicked(2);
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(BrowserTest, ADriveThatIsNotReadyLeavesTheTreeAsItWas) {
    world.makeFolder(P("C:\\Data\\One"));
    world.makeFolder(P("C:\\Data\\Two\\Deeper"));
    world.writeFile(P("\\\\S1\\D\\shared.txt"), "s");
    // X: maps to a host folder that does not exist, so the drive behaves as if no disk were in it.
    world.platform().paths->setDrive(u'X', world.root() + P("/no-such-folder"));
    TBrowser b;
    ASSERT_TRUE(b.openFolder(P("C:\\Data")));
    b.TreeView1->currentItem()->setExpanded(true);
    // Counts only the direct sub-folders One and Two; Deeper lies inside Two.
    EXPECT_EQ(b.SBar[0]->text(), P("C:\\Data\\ [ 2 subdirectories ]"));
    b.DriveComboBox1->setCurrentIndex(b.DriveComboBox1->findData(P("X:")));
    b.DriveComboBox1Change();
    // The refusal is reported once, and the combo box, folder and tree return to C:.
    EXPECT_EQ(world.prompter().messages(), QStringList{P("No Disk in: X:")});
    EXPECT_EQ(b.currentFolder(), P("C:\\Data\\"));
    EXPECT_EQ(b.DriveComboBox1->currentData().toString(), P("C:"));
    EXPECT_EQ(b.TreeView1->topLevelItem(0)->text(0), P("C:"));
    // A network share is a drive of its own.
    b.DriveComboBox1->setCurrentIndex(b.DriveComboBox1->findData(P("\\\\S1\\D")));
    b.DriveComboBox1Change();
    EXPECT_EQ(b.currentFolder(), P("\\\\S1\\D\\"));
    // value() gives an empty string instead of failing when the list has no rows.
    EXPECT_EQ(rows(b.SourceView).value(0).value(0), P("shared.txt"));
}

// ---- the browse step ----

class BrowseStepTest : public BrowserTest {
  protected:
    BrowseStepTest() {
        controller().panels.set(1, P("C:\\Harbex\\mine.bus"));
        world.writeFile(P("C:\\Data\\a.txt"), "a");
        world.writeFile(P("C:\\Data\\B.txt"), "b");
    }
    // The pointer to member picks the button that closes the dialog after everything in C:\Data is
    // picked.
    void pickAllAnd(QToolButton* TBrowser::*button) {
        world.dialogs().onNextForm([button](QDialog& form) {
            auto& b = static_cast<TBrowser&>(form);
            ASSERT_TRUE(b.openFolder(P("C:\\Data")));
            b.ToolButton1Click();
            b.selectforBackup1Click();
            (b.*button)->click();
        });
    }
    void clearAndDone() {
        world.dialogs().onNextForm([](QDialog& form) {
            auto& b = static_cast<TBrowser&>(form);
            b.ClearAll1->trigger();
            b.ToolButton3->click();
        });
    }
};

TEST_F(BrowseStepTest, DoneKeepsThePicksInTheListFileAndTheBackupList) {
    struct Case {
        const char* name;
        int extensions;
        // Button::None means no answer is queued, because the browser set asks no question.
        Button answer;  // to the question about browser mode
        int extensionsAfter;
    };
    for (const Case& c :
         {Case{"browser set", 1, Button::None, 1}, Case{"folder set, Yes", 0, Button::Yes, 1},
          Case{"folder set, No", 0, Button::No, 0}}) {
        SCOPED_TRACE(c.name);
        // Reset on every pass because the previous pass changed these fields.
        z->model.Extensions = c.extensions;
        z->model.What = 0;
        z->BackupSet = {P("old")};
        if (c.answer != Button::None) world.prompter().answerNext(c.answer);
        pickAllAnd(&TBrowser::ToolButton3);
        z->fileBrowser().FileBrowserBtnClick();
        const QStringList picked = {P("c:\\data\\a.txt"), P("c:\\data\\b.txt")};
        EXPECT_EQ(z->model.Extensions, c.extensionsAfter);
        // Only a Yes changes What, to 2; No and the browser set leave it at 0.
        EXPECT_EQ(z->model.What, c.answer == Button::Yes ? 2 : 0);
        EXPECT_EQ(z->BackupSet, picked);
        EXPECT_TRUE(z->BrowserFilesChosen);
        EXPECT_FALSE(z->BrowserCancelled);
        // The list file gets one lower-case path per line, each ending in CRLF.
        EXPECT_EQ(world.readFile(kList), "c:\\data\\a.txt\r\nc:\\data\\b.txt\r\n");
        // Zero pending answers shows the question was asked exactly in the cases that queued an
        // answer.
        EXPECT_EQ(world.prompter().pendingAnswers(), 0);
    }
}

TEST_F(BrowseStepTest, CancelAfterPickingChangesNothingAndSaysSo) {
    world.writeFile(kList, "c:\\data\\a.txt\r\n");
    z->model.Extensions = 1;
    z->BackupSet = {P("c:\\data\\a.txt")};
    pickAllAnd(&TBrowser::CancelButton);
    z->fileBrowser().FileBrowserBtnClick();
    EXPECT_TRUE(z->BrowserCancelled);
    // The flag is false although the browser was shown, because the browse step clears it first.
    EXPECT_FALSE(z->BrowserFilesChosen) << "cleared at the start of every browse step";
    EXPECT_EQ(z->BackupSet, QStringList{P("c:\\data\\a.txt")});
    EXPECT_EQ(world.readFile(kList), "c:\\data\\a.txt\r\n");

    // Cancel on the question about browser mode does not show the browser at all.
    z->model.Extensions = 0;
    world.prompter().answerNext(Button::Cancel);
    z->fileBrowser().FileBrowserBtnClick();
    // The count covers the whole test: only the earlier browser was shown.
    EXPECT_EQ(world.dialogs().formsShown.size(), 1);
}

TEST_F(BrowseStepTest, AnEmptyPickIsAcceptedAsAFolderSetOrBrowsedAgain) {
    world.writeFile(kList, "c:\\data\\a.txt\r\n");
    z->model.Extensions = 1;
    z->BrowserFilesChosen = true;
    z->BackupSet = {P("c:\\data\\a.txt")};
    // Retry, then Cancel in the second browser: the browse counts as cancelled.
    clearAndDone();
    world.prompter().answerNext(Button::Retry);
    pickAllAnd(&TBrowser::CancelButton);
    z->fileBrowser().FileBrowserBtnClick();
    // clearAndDone's handler plays the first browser and pickAllAnd's the second, shown after
    // Retry.
    EXPECT_EQ(world.dialogs().formsShown.size(), 2);
    EXPECT_TRUE(z->BrowserCancelled);
    EXPECT_EQ(world.readFile(kList), "c:\\data\\a.txt\r\n");
    // Yes: a folder set with an empty list.
    clearAndDone();
    world.prompter().answerNext(Button::Yes);
    z->fileBrowser().FileBrowserBtnClick();
    EXPECT_FALSE(z->BrowserCancelled);
    EXPECT_FALSE(z->BrowserFilesChosen);
    EXPECT_EQ(z->model.Extensions, 0);
    EXPECT_TRUE(z->BackupSet.isEmpty());
    EXPECT_TRUE(world.exists(kList));
    // Yes on an empty pick still writes the list file, now empty.
    EXPECT_EQ(world.readFile(kList), "");
}

// ---- the backup of a browser set ----

TEST_F(BrowseStepTest, AListedFileThatIsGoneIsReportedAmongTheFailedExports) {
    // F: must be mapped because the model's only destination is F:.
    MapDrive(world, u'F');
    z->settings.ZipTemp = P("C:\\Temp\\");
    world.makeFolder(P("C:\\Temp"));
    z->panels.set(0, P("Monday"));
    z->model.Extensions = 1;
    z->model.Drivelist = {P("F:")};
    z->model.UseDailyFolders = true;
    z->model.Days.fill(true);
    world.writeFile(kList, "c:\\data\\a.txt\r\nc:\\data\\gone.txt\r\nc:\\data\\b.txt\r\n");
    // Loading a browser set reads the list into the backup list; the run reads it again.
    z->BrowserFilesChosen = true;
    z->model.Nametype = 1;
    z->model.ZipCoreName = P("Office");
    // Setting up the internal engine must return 0 before any run starts.
    ASSERT_EQ(z->engines().SetupInternalEngine(false), 0);
    // Copied plainly, the file is one the export did not find; packed, the archive lacks it.
    const struct {
        bool zipped;
        QStringList named;
    } cases[] = {
        {false, {P("Collect set fails list: Files not found 1"), P("1 c:\\data\\gone.txt")}},
        {true,
         {P("Not backed up                1"),
          P("  c:\\data\\gone.txt (not put into the archive: The system cannot find the file "
            "specified)")}},
    };
    // Both passes share the list; only Zipped differs, so each log names the missing file in its
    // own way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zipped ? "compressed" : "plain");
        z->model.Zipped = c.zipped;
        z->log().RunLog.clear();
        z->backupRun().DoAllClick(RunSender::BackupAll);
        const QStringList log = z->log().RunLog;
        // The log's heading line is matched exactly, and the missing file must be on the line
        // right after it.
        const qsizetype at = log.indexOf(c.named[0]);
        ASSERT_GE(at, 0) << log.join(u'\n').toStdString();
        EXPECT_EQ(log.value(at + 1), c.named[1]);
        EXPECT_EQ(z->exporter().lastOutcome().allCopiesGood(), false) << "the run failed";
    }
    // The plain pass copies b.txt into the Monday folder and the compressed pass writes
    // Office.zip, named from ZipCoreName.
    EXPECT_EQ(world.readFile(P("F:\\Monday\\b.txt")), "b") << "the others are backed up";
    EXPECT_TRUE(world.exists(P("F:\\Monday\\Office.zip")));
}

}  // namespace
}  // namespace harbex::test
