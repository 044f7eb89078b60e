/*
 * Handles the source pages of the backup-set wizard: what to back up, how files are chosen, the
 * folder tree and list of page 4, and the filters of page 5. Each Next handler reads the choices
 * in z_.model, sets Line1 to Line3 and the view flags for the next page, pushes the current page
 * onto the wizard's history and shows the next page. The handlers for pages 3 to 5 also rebuild
 * the summary unless they stop to ask for an entry. setUsebrowser, setAllFiles and setRecurse
 * change a flag only when it differs, then run the matching click handler, so a change made from
 * code has the same side effects as a click.
 */
#include "wizard/sourcepages.h"

#include "app/harbexzodi.h"
#include "browser/filebrowser.h"
#include "platform/platform.h"
#include "sets/setcommands.h"
#include "sets/setsummary.h"
#include "util/errors.h"
#include "util/stringutils.h"
#include "util/utils.h"
#include "wizard/foldertree.h"
#include "wizard/wizard.h"
#include "wizard/wizardpages.h"

namespace harbex {

Wizard& SourcePages::wizard() {
    return z_.wizard();
}

// ---- page flow ----

void SourcePages::Page1nextClick() {
    BackupSetModel& m = z_.model;
    Wizard& w = wizard();
    // What 0 and any value above 2 show a message and close the wizard. What 1 selects every file
    // of one folder and goes straight to page 3. What 2 goes to page 2. In both moving cases, the
    // history count is set to 0 before page 1 is pushed.
    switch (m.What) {
        case 0:
            Prompts().message(QStringLiteral(
                "If you want to backup entire drives Harbex is not your best choice"));
            w.CloseWizard();
            return;
        case 1:
            Line1 = QStringLiteral(
                "Harbex has set a global filter so that all the files in your specified Folder "
                "will be selected");
            Line2.clear();
            Line3 = QStringLiteral("Click Next to Specify your Folder");
            m.Extensions = 0;
            z_.view.CommactivelabVisible = false;
            setUsebrowser(false);
            // If AllFiles was already on, setAllFiles below does nothing, so this line alone makes
            // the filter *.*. Otherwise AllFilesClick clears the list and adds *.* again.
            m.FilterList = QStringList{QStringLiteral("*.*")};
            setAllFiles(true);
            w.PageHistoryCount = 0;
            w.pushHistory(kPage1);
            w.ShowWizardPage(kPage3);
            return;
        case 2:
            w.PageHistoryCount = 0;
            w.pushHistory(kPage1);
            w.ShowWizardPage(kPage2);
            return;
        default:
            Prompts().message(
                QStringLiteral("Please read the Help file for advice on how to\ruse Harbex to "
                               "protect your important files"));
            w.CloseWizard();
            return;
    }
}

// These lines are shared by page 2's first case and by page 3's browse step when no files were
// chosen.
void SourcePages::folderAndFilterLines() {
    Line1 = QStringLiteral(
        "Click Next to choose the folder/s that contain the files you want to backup");
    Line2 =
        QStringLiteral("Then  click Next to use the Filter Editor to set your required filters");
    Line3 = QStringLiteral("Click Next to Confirm");
}

void SourcePages::Page2nextClick() {
    BackupSetModel& m = z_.model;
    WindowState& v = z_.view;
    // Extensions 0 enables the filter editing and turns the browser off. Extensions 1 turns the
    // browser on and clears the filters, folders and folder count. Extensions 2 clears the folders
    // and filters, turns recursion off and shows the commactive label. Any other value only sets
    // the lines. Every case then goes to page 3.
    switch (m.Extensions) {
        case 0:
            folderAndFilterLines();
            AddFilterEnabled = true;
            DelFilEnabled = true;
            NewFilterVisible = true;
            setUsebrowser(false);
            v.CommactivelabVisible = false;
            break;
        case 1:
            Line1 = QStringLiteral(
                "You can Select the files you want to backup using the file browser");
            Line2.clear();
            Line3 = QStringLiteral("Click Next to Start");
            setUsebrowser(true);
            m.FilterList.clear();
            m.DirSource.clear();
            z_.UserFolderCount = 0;
            v.CommactivelabVisible = false;
            break;
        case 2:
            Line1 =
                QStringLiteral("Click Next to choose the Types of file that you want to backup");
            Line2.clear();
            Line3 = QStringLiteral("Click Next to Continue");
            m.DirSource.clear();
            z_.UserFolderCount = 0;
            setUsebrowser(false);
            // Switching the browser off chooses folders and filters; the answer here stands.
            m.Extensions = 2;
            // This goes through setRecurse, but RecurseClick returns at once when recursion is
            // off, so turning it off never asks the question.
            setRecurse(false);
            m.FilterList.clear();
            v.CommactivelabVisible = true;
            break;
        default:
            Line1 = QStringLiteral("Please read the Help file for advice on file backups");
            Line2 = QStringLiteral("Use the following editor to choose your files and folders");
            Line3 = QStringLiteral("Click Next to Confirm");
            break;
    }
    wizard().pushHistory(kPage2);
    wizard().ShowWizardPage(kPage3);
}

void SourcePages::Page3NextClick() {
    const BackupSetModel& m = z_.model;
    Wizard& w = wizard();
    // What 1 or Extensions 0 leads to page 4. Extensions 1 runs the browse step at once, then goes
    // to page 6 if files were chosen and to page 4 with the folder lines if not. Extensions 2
    // leads to page 16. Any other value pushes page 3, shows advice and shows page 3 again.
    if (m.What == 1 || m.Extensions == 0) {
        w.pushHistory(kPage3);
        w.ShowWizardPage(kPage4);
    } else if (m.Extensions == 1) {
        FileBrowserBtnClick();
        if (BrowserCancelled) {
            // A cancelled browse cancels the whole wizard before anything is pushed or summarised.
            w.WizardCancel();
            return;
        }
        w.pushHistory(kPage3);
        if (z_.BrowserFilesChosen) {
            z_.model.ZipFiles = 0;
            w.ShowWizardPage(kPage6);
        } else {
            folderAndFilterLines();
            w.ShowWizardPage(kPage4);
        }
    } else if (m.Extensions == 2) {
        w.pushHistory(kPage3);
        w.ShowWizardPage(kPage16);
    } else {
        w.pushHistory(kPage3);
        Prompts().message(
            QStringLiteral("Please read the help files so that you can decide\ron the best backup "
                           "policy for your files"));
        w.ShowWizardPage(kPage3);
    }
    z_.summary().BuildSummary();
}

void SourcePages::Page4NextClick() {
    Wizard& w = wizard();
    // An empty folder list asks for an entry and stays on page 4.
    if (z_.model.DirSource.isEmpty()) {
        w.askForAnEntry(
            QStringLiteral("You must Select at least one source folder\r\nClick Ok to select "
                           "folders or Cancel to quit the wizard. "),
            40, kPage4);
        return;
    }
    const bool extensionsFit = z_.model.What == 1 || z_.model.Extensions == 0;
    // The next page is 6 when What is 1, 5 when Extensions is 0, and otherwise page 4 itself. For
    // example, What 2 with Extensions 0 gives page 5, and What 1 gives page 6 whatever Extensions
    // is.
    w.doneOrNext(kPage4, z_.model.What == 1 ? kPage6 : extensionsFit ? kPage5 : kPage4);
    // In the page-4 case, if the wizard is still visible, an error message is shown and the page
    // is shown again.
    if (w.visible() && !extensionsFit) {
        Prompts().message(QStringLiteral("Wizard error. Please Cancel and Re-start the Wizard"));
        w.ShowWizardPage(kPage4);
    }
    z_.summary().BuildSummary();
}

void SourcePages::Page5NextClick() {
    Wizard& w = wizard();
    // Same pattern as page 4: an empty filter list asks for an entry and stays on page 5, and
    // otherwise page 6 follows.
    if (z_.model.FilterList.isEmpty()) {
        w.askForAnEntry(
            QStringLiteral("You must Select at least one filter\r\nClick Ok to select filters or "
                           "Cancel to quit the wizard. "),
            41, kPage5);
        return;
    }
    w.doneOrNext(kPage5, kPage6);
    z_.summary().BuildSummary();
}

// ---- the folder tree and list of page 4 ----

namespace {

// The drive's host path is compared with "/" so the question can say when it covers this machine's
// whole file system. Only Yes returns true. No and Help both count as a refusal.
bool WholeDriveWanted(const QString& drive) {
    const bool wholeSystem = Files().toHost(AddBackslash(drive)) == QStringLiteral("/");
    return Prompts().question(
               QStringLiteral("Add the whole drive ") + drive +
                   QStringLiteral(" as a source folder?\r\nEvery file on it") +
                   (wholeSystem ? QStringLiteral(" (here: the whole file system of this machine)")
                                : QString()) +
                   QStringLiteral(" would be backed up.\r\nClick No to open the drive and "
                                  "choose its folders instead."),
               IconKind::Confirmation, {Button::Yes, Button::No, Button::Help}, 36) == Button::Yes;
}

}  // namespace

void SourcePages::SourceFolderDriveChange() {
    // The first character of sourcedrives gives the letter, so "D:\" gives "D:", and an empty
    // value gives C:.
    const QString drive =
        sourcedrives.isEmpty() ? QStringLiteral("C:") : sourcedrives.left(1) + u':';
    bool ready = false;
    // A letter that DriveIsReady rejects by throwing counts as not ready, so it gets the same "No
    // Disk in" message as an empty drive.
    try {
        ready = DriveIsReady(drive[0]);
    } catch (const HarbexError&) {
        ready = false;
    }
    if (!ready) {
        Prompts().message(QStringLiteral("No Disk in: ") + drive);
        return;
    }
    if (!Folders) return;
    // The tree is reset to the drive's root, and that root's path becomes the folder recorded as
    // current.
    Folders->showRoot(drive);
    wizard().CurrentTreeFolder = FolderTree::nodePath(Folders->topLevelItem(0));
}

void SourcePages::FoldersExpanding(QTreeWidgetItem* node) {
    if (Folders && node) Folders->expanding(node);
}

void SourcePages::FoldersClick() {
    if (!Folders || !Folders->currentItem()) return;
    const QString path = Folders->selectedPath();
    Wizard& w = wizard();
    // A click on the folder already recorded as current adds nothing. The same folder clicked
    // again after another one is added again, since DirSource is not checked for duplicates.
    if (path == w.CurrentTreeFolder) return;
    w.CurrentTreeFolder = path;
    // A drive's top is selected from the start, so a first click that only puts the keyboard in
    // the tree lands on it: the whole drive becomes a source only when the user says so.
    if (!Folders->currentItem()->parent() && !WholeDriveWanted(RemoveBackslash(path))) return;
    z_.model.DirSource << RemoveBackslash(path);
    // The user folder count always follows the list size after an addition.
    z_.UserFolderCount = static_cast<int>(z_.model.DirSource.size());
}

void SourcePages::DeleteFolderClick() {
    QStringList& folders = z_.model.DirSource;
    // An index outside the list, including the -1 left by each deletion, shows "Nothing selected".
    // Resetting the index after a deletion keeps a second click from removing the next folder.
    // Either way, the count is resynced and the page is shown again.
    if (DirSourceIndex < 0 || DirSourceIndex >= folders.size()) {
        Prompts().message(QStringLiteral("Nothing selected"));
    } else {
        folders.removeAt(DirSourceIndex);
        DirSourceIndex = -1;
    }
    z_.UserFolderCount = static_cast<int>(folders.size());
    wizard().showActivePageAgain();
}

void SourcePages::DeleteAllClick() {
    z_.model.DirSource.clear();
    DirSourceIndex = -1;
    z_.UserFolderCount = 0;
}

void SourcePages::setRecurse(bool checked) {
    // recurseAttached_ decides whether a change also runs RecurseClick. RecurseClick clears it
    // while it turns recursion off itself.
    if (z_.model.Recurse == checked) return;
    z_.model.Recurse = checked;
    if (recurseAttached_) RecurseClick();
}

void SourcePages::RecurseClick() {
    BackupSetModel& m = z_.model;
    // Acts only when recursion, compressed archives and RecurseZip are all on. Yes turns
    // RecurseZip off and keeps recursion. No or Help turns recursion off and leaves RecurseZip on.
    if (!m.Recurse || !m.Zipped || !m.RecurseZip) return;
    const Button answer = Prompts().question(
        QStringLiteral(
            "YOU ARE EDITING AN EXISTING BACK-UP SET\r\nCompressed archives are selelected in "
            "this back-up set.\r\nThe option to provide automatic inclusion of files in sub "
            "folders is also \r\nselected, \r\nYou cannot use both of these options.\r\n\r\n"
            "Click \"Yes\" To select files from sub folders prior to compression\r\n(This "
            "option is recomended if you intend to use uncompressed archives)\r\n\r\nClick "
            "\"No\" to allow the Compression engine to search sub folders \r\n(This is "
            "recomended if you intend to Compress your archives)"),
        IconKind::Warning, {Button::Yes, Button::No, Button::Help}, 6);
    if (answer == Button::Yes) {
        m.RecurseZip = false;
        return;
    }
    // Unchecking here must not ask the question again.
    recurseAttached_ = false;
    setRecurse(false);
    recurseAttached_ = true;
}

// ---- the filters of page 5 ----

void SourcePages::AddFilterClick() {
    // Empties the entry, shows it and asks for focus. The filter itself is added later by
    // NewFilterExit.
    NewFilter.clear();
    NewFilterVisible = true;
    NewFilterFocus = true;
}

void SourcePages::NewFilterExit() {
    // An entry without a dot is taken as an extension, so "txt" becomes "*.txt" while "report.*"
    // is kept as typed. An empty entry adds nothing, and duplicates are not filtered out.
    if (!NewFilter.isEmpty())
        z_.model.FilterList << (NewFilter.contains(u'.') ? NewFilter
                                                         : QStringLiteral("*.") + NewFilter);
    NewFilter.clear();
}

void SourcePages::NewFilterKeyPress(QChar key) {
    // Key 13 is the carriage return of Enter, and other keys do nothing here.
    if (key == QChar(13)) NewFilterExit();
}

void SourcePages::DelFilClick() {
    QStringList& filters = z_.model.FilterList;
    // An index out of range, including -1 after a deletion, does nothing and shows no message.
    if (FilterListIndex < 0 || FilterListIndex >= filters.size()) return;
    filters.removeAt(FilterListIndex);
    FilterListIndex = -1;
}

void SourcePages::setAllFiles(bool checked) {
    if (z_.view.AllFiles == checked) return;
    z_.view.AllFiles = checked;
    AllFilesClick();
}

// Always clears the filter list and its selection. With AllFiles on, only *.* is left, the entry
// reads "All Files", and adding and deleting are disabled. With AllFiles off, the list stays empty
// for the user to fill.
void SourcePages::AllFilesClick() {
    QStringList& filters = z_.model.FilterList;
    filters.clear();
    FilterListIndex = -1;
    const bool all = z_.view.AllFiles;
    NewFilter = all ? QStringLiteral("All Files") : QString();
    AddFilterEnabled = !all;
    DelFilEnabled = !all;
    if (all) filters << QStringLiteral("*.*");
}

void SourcePages::ValidFiltersbtnClick() {
    Prompts().message(
        QStringLiteral("Please see the help files for more information on File Name filtering"));
    wizard().showActivePageAgain();
}

// ---- browser mode and the browse step ----

void SourcePages::setUsebrowser(bool checked) {
    if (z_.view.usebrowser == checked) return;
    z_.view.usebrowser = checked;
    usebrowserClick();
}

// Keeps Extensions in step with the browser flag: 1 with it on and 0 with it off. Turning the
// browser off also sets FixedOption to 3 when ZipFiles is 0. The collect commands, the zip and
// fixed options, and the source and filter choosers are enabled exactly when the browser is off.
void SourcePages::usebrowserClick() {
    BackupSetModel& m = z_.model;
    WindowState& v = z_.view;
    const bool browser = v.usebrowser;
    if (browser) {
        m.Extensions = 1;
    } else {
        m.Extensions = 0;
        if (m.ZipFiles == 0) m.FixedOption = 3;
    }
    v.ZipFilesEnabled = !browser;
    v.FixedOptionVisible = !browser;
    z_.commands.setEnabled(QStringLiteral("Collect"), !browser);
    z_.commands.setEnabled(QStringLiteral("CollectFiles"), !browser);
    v.ChooseSourceEnabled = !browser;
    v.ChooseFiltersEnabled = !browser;
}

void SourcePages::FileBrowserBtnClick() {
    // The same browse step as the toolbar's; the wizard then shows its page again.
    z_.fileBrowser().FileBrowserBtnClick();
    // The cancel flag is copied from z_ so that Page3NextClick can read it after this returns.
    BrowserCancelled = z_.BrowserCancelled;
    wizard().showActivePageAgain();
}

}  // namespace harbex
