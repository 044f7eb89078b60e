/*
 * Tests the wizard's source pages: filters, the folder tree, the whole-drive question, the
 * sub-folder and compression question, and the browse step. Each test starts the wizard through
 * the WizardTest fixture, sets fields of z's model or view, and calls the same click handlers a
 * user would trigger, in the user's order. It then checks the model, the view, the active page and
 * what the world recorded. Scripted answers are always queued before the call that asks, on the
 * world's prompter for questions and on the world's dialogs for forms, because each is handed out
 * to the next prompt or form in turn.
 */
#include <gtest/gtest.h>

#include <QToolButton>

#include "browser/browserform.h"
#include "wizardfixture.h"

namespace harbex::test {
namespace {

// Plays the user in the next file browser: Done with exactly these files picked, or Cancel.
void browserAnswers(TestWorld& world, std::optional<QStringList> files) {
    // The handler is registered now and runs when the next form is shown, so it must be set up
    // before the click that opens the browser. Two calls in a row answer two browsers in turn, as
    // the Retry test needs.
    world.dialogs().onNextForm([files](QDialog& form) {
        // The cast relies on the next form shown being the file browser.
        auto& browser = static_cast<TBrowser&>(form);
        if (!files) {
            browser.CancelButton->click();
            return;
        }
        // The list is emptied first so that the pick is exactly the given files; an empty list
        // then answers Done with nothing picked.
        browser.ClearAll1Click();
        for (const QString& file : *files) browser.addListedFile(file);
        // ToolButton3 acts as the browser's Done button here.
        browser.ToolButton3->click();
    });
}

// What = 1 is the "all files in folders" answer. It replaces both filters with the single *.* and
// disables Add. Next on page 1 then skips page 2, and Next on page 4 skips page 5.
TEST_F(WizardTest, AllTheFilesInFoldersSetsTheGlobalFilterAndSkipsPagesTwoAndFive) {
    Wizard& w = started();
    z->model.FilterList = {P("*.doc"), P("*.xls")};
    z->model.What = 1;
    w.NextClick(kPage1);
    EXPECT_EQ(z->model.FilterList, QStringList{P("*.*")});
    EXPECT_TRUE(z->view.AllFiles);
    EXPECT_EQ(w.sources().NewFilter, P("All Files"));
    EXPECT_FALSE(w.sources().AddFilterEnabled);
    EXPECT_EQ(w.activePage(), kPage3);
    w.NextClick(kPage3);
    w.NextClick(kPage4);
    EXPECT_EQ(w.activePage(), kPage6);
    auto* selected = z->findChild<QListWidget*>(P("SelectedFilters"));
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->count(), 1);
    EXPECT_EQ(selected->item(0)->text(), P("*.*"));
}

// Each row gives what is typed and what must be added. "txt" has no dot, so it becomes "*.txt".
// "report.d?c" and "*.doc" already have a dot and are kept as typed. An empty entry adds nothing.
TEST_F(WizardTest, NewFiltersGetAStarDotUnlessTheyHaveADot) {
    const struct {
        const char* typed;
        QStringList added;
    } rows[] = {{"txt", {P("*.txt")}},
                {"report.d?c", {P("report.d?c")}},
                {"", {}},
                {"*.doc", {P("*.doc")}}};
    Wizard& w = started();
    SourcePages& s = w.sources();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Cleared for each row, so the list holds only that row's addition.
        z->model.FilterList.clear();
        s.AddFilterClick();
        EXPECT_TRUE(s.NewFilterVisible);
        s.NewFilter = P(row.typed);
        // Character 13 is Enter, which commits the typed filter; the input is emptied afterwards,
        // even when nothing was added.
        s.NewFilterKeyPress(QChar(13));
        EXPECT_EQ(z->model.FilterList, row.added);
        EXPECT_TRUE(s.NewFilter.isEmpty());
    }
}

// Unchecking All Files removes the *.* it set and re-enables both filter buttons. Next on page 5
// with no filter then asks: Ok stays on the page, and Cancel quits.
TEST_F(WizardTest, UncheckingAllFilesLeavesNoFilterSoPageFiveAsksForOne) {
    Wizard& w = started();
    SourcePages& s = w.sources();
    s.setAllFiles(true);
    s.setAllFiles(false);
    EXPECT_TRUE(z->model.FilterList.isEmpty());
    EXPECT_TRUE(s.AddFilterEnabled && s.DelFilEnabled);
    w.ShowWizardPage(kPage5);
    // Two answers for two questions: Ok for the first Next, Cancel for the second.
    world.prompter().answerNext(Button::Ok);
    world.prompter().answerNext(Button::Cancel);
    w.NextClick(kPage5);
    EXPECT_EQ(w.activePage(), kPage5);
    // An edit made between the two clicks, to show that quitting by Cancel keeps it.
    z->model.DirSource << P("C:\\Kept");
    w.NextClick(kPage5);
    EXPECT_FALSE(w.visible()) << "Cancel quits the wizard";
    EXPECT_TRUE(world.dialogs().formsShown.isEmpty()) << "without the prompt";
    EXPECT_TRUE(z->model.DirSource.contains(P("C:\\Kept"))) << "edits kept";
    EXPECT_EQ(world.prompter().records().first().helpContext, 41);
}

// The clicks go A, B, B, A, B\Inner. The second B is dropped because it repeats the previous
// selection. The second A is added because it is not the last one, so four sources and a count of
// 4 remain.
TEST_F(WizardTest, FolderClicksAddEachNewSelectionOnceInARow) {
    world.makeFolder(P("C:\\A"));
    world.makeFolder(P("C:\\B\\Inner"));
    Wizard& w = started();
    SourcePages& s = w.sources();
    z->model.DirSource.clear();
    // Fills the tree from the current drive, so that clickFolder can find the folders just made.
    s.SourceFolderDriveChange();
    for (const char* folder : {"C:\\A", "C:\\B", "C:\\B", "C:\\A", "C:\\B\\Inner"}) {
        clickFolder(*s.Folders, P(folder));
        s.FoldersClick();
    }
    EXPECT_EQ(z->model.DirSource,
              (QStringList{P("C:\\A"), P("C:\\B"), P("C:\\A"), P("C:\\B\\Inner")}));
    EXPECT_EQ(z->UserFolderCount, 4);
    // The current tree folder is kept with a trailing backslash.
    EXPECT_EQ(w.CurrentTreeFolder, P("C:\\B\\Inner\\"));
    // With no row selected, deleting only shows "Nothing selected". Row 1 is the first C:\B, and
    // deleting it drops both the entry and the count by one.
    s.DirSourceIndex = -1;
    s.DeleteFolderClick();
    EXPECT_EQ(world.prompter().messages(), QStringList{P("Nothing selected")});
    s.DirSourceIndex = 1;
    s.DeleteFolderClick();
    EXPECT_EQ(z->model.DirSource, (QStringList{P("C:\\A"), P("C:\\A"), P("C:\\B\\Inner")}));
    EXPECT_EQ(z->UserFolderCount, 3);
}

TEST_F(WizardTest, AClickOnADrivesTopAsksBeforeTheWholeDriveBecomesASource) {
    world.makeFolder(P("C:\\A"));
    Wizard& w = started();
    SourcePages& s = w.sources();
    z->model.DirSource.clear();
    // Both the list and the counter start empty, so each row's expected count is the size of its
    // sources.
    z->UserFolderCount = 0;
    s.SourceFolderDriveChange();
    w.CurrentTreeFolder = P("C:");  // as the wizard starts: the first click on the top differs
    const struct {
        const char* folder;
        Button answer;  // None: no question expected
        QStringList sources;
    } clicks[] = {
        {"C:", Button::No, {}},                       // the click that gave the tree focus
        {"C:\\A", Button::None, {P("C:\\A")}},        // a folder: added at once
        {"C:", Button::Yes, {P("C:\\A"), P("C:")}},   // the whole drive, asked for
        {"C:", Button::None, {P("C:\\A"), P("C:")}},  // the same folder again: nothing
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.folder);
        // Cleared for every click, so the checks below see only the question that click asked.
        world.prompter().clear();
        if (click.answer != Button::None) world.prompter().answerNext(click.answer);
        // The drive's top item is taken as the first top-level item rather than looked up by its
        // name.
        s.Folders->setCurrentItem(QString(P(click.folder)) == P("C:")
                                      ? s.Folders->topLevelItem(0)
                                      : s.Folders->find(P(click.folder)));
        s.FoldersClick();
        EXPECT_EQ(z->model.DirSource, click.sources);
        EXPECT_EQ(z->UserFolderCount, click.sources.size());
        if (click.answer == Button::None) {
            EXPECT_TRUE(world.prompter().records().isEmpty());
            continue;
        }
        ASSERT_EQ(world.prompter().records().size(), 1);
        const PromptRecord& question = world.prompter().records().first();
        EXPECT_TRUE(question.text.startsWith(P("Add the whole drive C: as a source folder?")));
        EXPECT_TRUE(question.text.contains(P("would be backed up"))) << question.text.toStdString();
        // The question offers Yes, No and Help, with help context 36.
        EXPECT_EQ(question.buttons, (Buttons{Button::Yes, Button::No, Button::Help}));
        EXPECT_EQ(question.helpContext, 36);
    }
}

TEST_F(WizardTest, TheQuestionForADriveThatIsTheWholeFileSystemSaysSo) {
    // Maps drive E to the host's root "/". The reload makes the platform see the mapping before
    // the wizard starts.
    world.registry().writeText(RegistryRoot::CurrentUser, HostPaths::DriveMapKey(), P("E"), P("/"));
    world.platform().reloadDriveMap();
    Wizard& w = started();
    SourcePages& s = w.sources();
    s.sourcedrives = P("E");
    s.SourceFolderDriveChange();
    ASSERT_EQ(s.Folders->topLevelItem(0)->text(0), P("E:"));
    w.CurrentTreeFolder = P("C:");
    s.Folders->setCurrentItem(s.Folders->topLevelItem(0));
    world.prompter().answerNext(Button::No);
    s.FoldersClick();
    // Answered No, the question adds nothing, and its text names the drive as the whole file
    // system.
    ASSERT_EQ(world.prompter().questions().size(), 1);
    EXPECT_EQ(world.prompter().questions().first(),
              P("Add the whole drive E: as a source folder?\r\nEvery file on it (here: the whole "
                "file system of this machine) would be backed up.\r\nClick No to open the drive "
                "and choose its folders instead."));
    EXPECT_FALSE(z->model.DirSource.contains(P("E:")));
}

// A drive that cannot be read shows "No Disk in: Q:" and keeps the previous root. A readable drive
// becomes the root, with the current folder set to its top, "D:\".
TEST_F(WizardTest, ADriveThatIsNotReadyLeavesTheTreeAsItWas) {
    Wizard& w = started();
    SourcePages& s = w.sources();
    s.SourceFolderDriveChange();
    const QString rootBefore = s.Folders->topLevelItem(0)->text(0);
    s.sourcedrives = P("Q");
    s.SourceFolderDriveChange();
    EXPECT_EQ(world.prompter().messages(), QStringList{P("No Disk in: Q:")});
    EXPECT_EQ(s.Folders->topLevelItem(0)->text(0), rootBefore);
    s.sourcedrives = P("D");
    s.SourceFolderDriveChange();
    EXPECT_EQ(s.Folders->topLevelItem(0)->text(0), P("D:"));
    EXPECT_EQ(w.CurrentTreeFolder, P("D:\\"));
}

// What = 2 with Extensions set to 2 chooses common types. Leaving page 2 then turns browser mode
// and sub-folders off, clears the source folders, shows the common label, and leads from page 3 to
// page 16.
TEST_F(WizardTest, CommonTypesChosenInBrowserModeLeadToTheCommonFilesPages) {
    Wizard& w = started();
    SourcePages& s = w.sources();
    s.setUsebrowser(true);
    ASSERT_EQ(z->model.Extensions, 1);
    z->model.What = 2;
    w.NextClick(kPage1);
    z->model.Extensions = 2;
    z->model.Recurse = true;
    w.NextClick(kPage2);
    EXPECT_EQ(z->model.Extensions, 2);
    EXPECT_FALSE(z->view.usebrowser);
    EXPECT_FALSE(z->model.Recurse);
    EXPECT_TRUE(z->view.CommactivelabVisible);
    EXPECT_TRUE(z->model.DirSource.isEmpty());
    w.NextClick(kPage3);
    EXPECT_EQ(w.activePage(), kPage16);
}

TEST_F(WizardTest, OnlySwitchingSubFoldersOnAsksAboutTheCompressionEngine) {
    // Compared whole, so any change to the wizard's wording must be made here too.
    const QString question =
        P("YOU ARE EDITING AN EXISTING BACK-UP SET\r\nCompressed archives are selelected in this "
          "back-up set.\r\nThe option to provide automatic inclusion of files in sub folders is "
          "also \r\nselected, \r\nYou cannot use both of these options.\r\n\r\nClick \"Yes\" To "
          "select files from sub folders prior to compression\r\n(This option is recomended if you "
          "intend to use uncompressed archives)\r\n\r\nClick \"No\" to allow the Compression "
          "engine to search sub folders \r\n(This is recomended if you intend to Compress your "
          "archives)");
    Wizard& w = started();
    SourcePages& s = w.sources();
    z->model.Zipped = true;
    z->model.RecurseZip = true;
    z->model.Recurse = true;
    // Switching sub-folders off asks nothing; only switching them on while zipped archives search
    // sub-folders asks.
    s.setRecurse(false);
    EXPECT_TRUE(world.prompter().questions().isEmpty());
    // No hands sub-folders to the compression engine: Recurse stays off and RecurseZip on. Yes
    // does the opposite.
    world.prompter().answerNext(Button::No);
    s.setRecurse(true);
    EXPECT_FALSE(z->model.Recurse);
    EXPECT_TRUE(z->model.RecurseZip);
    world.prompter().answerNext(Button::Yes);
    s.setRecurse(true);
    EXPECT_TRUE(z->model.Recurse);
    EXPECT_FALSE(z->model.RecurseZip);
    EXPECT_EQ(world.prompter().questions(), (QStringList{question, question}));
}

// Next on page 4 with no folder asks with help context 40. Ok stays on the page, and Cancel hides
// the wizard without showing the prompt form.
TEST_F(WizardTest, PageFourWithoutAFolderAsksAndCancelQuitsWithoutThePrompt) {
    Wizard& w = started();
    z->model.DirSource.clear();
    w.ShowWizardPage(kPage4);
    world.prompter().answerNext(Button::Ok);
    w.NextClick(kPage4);
    EXPECT_EQ(w.activePage(), kPage4);
    EXPECT_TRUE(w.visible());
    world.prompter().answerNext(Button::Cancel);
    w.NextClick(kPage4);
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(world.prompter().records().first().helpContext, 40);
    EXPECT_TRUE(world.dialogs().formsShown.isEmpty());
}

// ---- the browse step ----

TEST_F(WizardTest, PickedFilesGoToTheSideFileAndLeadToTheDestinations) {
    // What = 2 with Extensions = 1 is the browse step. Done with two files sets BackupSet to them
    // and writes Office.brw with one path per line, each ended by CR LF. It then goes to page 6
    // with only page 3 in the history.
    Wizard& w = started();
    z->model.What = 2;
    z->model.Extensions = 1;
    w.ShowWizardPage(kPage3);
    browserAnswers(world, QStringList{P("c:\\data\\report.doc"), P("c:\\a.txt")});
    w.NextClick(kPage3);
    EXPECT_EQ(w.activePage(), kPage6);
    EXPECT_TRUE(z->BrowserFilesChosen);
    EXPECT_EQ(z->model.ZipFiles, 0);
    EXPECT_EQ(z->BackupSet, (QStringList{P("c:\\data\\report.doc"), P("c:\\a.txt")}));
    EXPECT_EQ(world.readFile(world.programFolder() + P("Office.brw")),
              QByteArray("c:\\data\\report.doc\r\nc:\\a.txt\r\n"));
    EXPECT_EQ(history(), QList<int>{kPage3});
}

TEST_F(WizardTest, RetryThenACancelledBrowserEndsTheWizardWithThePrompt) {
    Wizard& w = started();
    z->model.What = 2;
    z->model.Extensions = 1;
    w.ShowWizardPage(kPage3);
    // Consumed in the order they are shown: an empty pick, then Retry on the question it raises,
    // then a cancelled browser, then Discard in the wizard's end prompt.
    browserAnswers(world, QStringList{});
    world.prompter().answerNext(Button::Retry);
    browserAnswers(world, std::nullopt);
    answerPrompt(TWizardPrompt::kDiscard);
    w.NextClick(kPage3);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(w.sources().BrowserCancelled);
    EXPECT_EQ(world.dialogs().formsShown, (QStringList{P("harbex::TBrowser"), P("harbex::TBrowser"),
                                                       P("harbex::TWizardPrompt")}));
    // The first question, the one about the empty pick, has help context 32.
    EXPECT_EQ(world.prompter().records().first().helpContext, 32);
}

// An empty pick answered Yes falls back to folders and filters. Extensions becomes 0, the earlier
// BackupSet is emptied, Office.brw is rewritten empty, and the wizard goes on to page 4.
TEST_F(WizardTest, AcceptingNoPickedFileFallsBackToFoldersAndFilters) {
    Wizard& w = started();
    z->model.What = 2;
    z->model.Extensions = 1;
    z->BackupSet = {P("c:\\old.txt")};
    w.ShowWizardPage(kPage3);
    browserAnswers(world, QStringList{});
    world.prompter().answerNext(Button::Yes);
    w.NextClick(kPage3);
    EXPECT_EQ(w.activePage(), kPage4);
    EXPECT_EQ(z->model.Extensions, 0);
    EXPECT_TRUE(z->BackupSet.isEmpty());
    EXPECT_EQ(world.readFile(world.programFolder() + P("Office.brw")), QByteArray());
    EXPECT_EQ(w.sources().Line1,
              P("Click Next to choose the folder/s that contain the files you want to backup"));
}

TEST_F(WizardTest, TheBrowseStepAnsweredNoKeepsTheAnswersButKeepsThePicks) {
    THarbexZoDi& c = loadedOffice();
    // Office.brw already holds a pick; the new one must replace it, not add to it.
    world.writeFile(world.programFolder() + P("Office.brw"), "c:\\first\\one.txt\r\n");
    world.prompter().answerNext(Button::No);
    browserAnswers(world, QStringList{P("c:\\two.txt")});
    c.wizard().sources().FileBrowserBtnClick();
    // After No, What stays 2 and Extensions 0, while BackupSet and Office.brw hold only the new
    // pick. The question has help context 17.
    EXPECT_EQ(c.model.Extensions, 0);
    EXPECT_EQ(c.model.What, 2);
    EXPECT_EQ(c.BackupSet, QStringList{P("c:\\two.txt")});
    EXPECT_EQ(world.readFile(world.programFolder() + P("Office.brw")),
              QByteArray("c:\\two.txt\r\n"));
    EXPECT_EQ(world.prompter().records().first().helpContext, 17);

    // Cancel on the same question stops before any browser, so only the first browser appears in
    // the shown forms.
    world.prompter().answerNext(Button::Cancel);
    c.wizard().sources().FileBrowserBtnClick();
    EXPECT_EQ(world.dialogs().formsShown.size(), 1) << "Cancel opens no browser";
}

}  // namespace
}  // namespace harbex::test
