/*
 * A file picker dialog with three panes side by side: a folder tree for one drive or network
 * share, the files of the folder chosen in the tree, and a list of picked files. Choosing a drive
 * rebuilds the tree. Picking a tree node refills the file list. Picking files, by menu,
 * double-click or drag, copies their full lowercased paths into the picked list, skipping
 * duplicates. A two-part header above the splitter is resized on every splitter move so its
 * captions stay over their panes. The dialog ends as Accepted only through Done, and the caller
 * reads pickedFiles afterwards.
 */
#include "browser/browserform.h"

#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "browser/browserlist.h"
#include "platform/platform.h"
#include "platform/shellinfo.h"
#include "util/errors.h"
#include "util/stringutils.h"
#include "util/utils.h"

namespace harbex {
namespace {

// Set on a tree node once its sub-folders have been listed, so each folder is read at most once.
constexpr int kFilledRole = Qt::UserRole;
// Type names longer than this many characters are cut in the file list.
constexpr int kMaxTypeName = 80;
constexpr int kTreeWidth = 170;
// The picked files' type column: long type names are cut, their whole text is in the tooltip.
constexpr int kPickedTypeWidth = 120;
const QStringList kColumns = {QStringLiteral("Name"), QStringLiteral("Size"),
                              QStringLiteral("Type"), QStringLiteral("Modified")};
// Starting widths of Name, Size, Type and Modified; their sum, 355, is also the source pane's
// first splitter width.
const int kColumnWidths[] = {120, 45, 70, 120};

// The picture that marks a picked file.
QIcon PickedImage() {
    return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
}

// The shared setup for both file lists; it returns the list it was given so it can be used inline.
QTreeWidget* FileList(QTreeWidget* list, const char* name) {
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(4);
    list->setHeaderLabels(kColumns);
    for (int c = 0; c < 4; ++c) list->setColumnWidth(c, kColumnWidths[c]);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setDragEnabled(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

QToolButton* ToolButton(const char* name, const char* caption, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// The shares of the office network, "\\SERVER\SHARE", below every container the network shows.
void CollectShares(const NetResource* below, int depth, QStringList* shares) {
    QList<NetResource> children;
    if (depth > 4 || CurrentPlatform().network->enumerate(below, &children) != 0) return;
    for (const NetResource& child : children) {
        if (child.kind == NetResource::Kind::Share)
            *shares << child.remoteName;
        else
            CollectShares(&child, depth + 1, shares);
    }
}

// A two-character "X:" root is checked as a drive letter, and a thrown HarbexError counts as not
// ready. Anything else, such as a share, is probed as a folder with a trailing backslash.
bool RootIsReady(const QString& root) {
    if (root.size() == 2 && root[1] == u':') {
        try {
            return DriveIsReady(root[0]);
        } catch (const HarbexError&) {
            return false;
        }
    }
    return Files().probeFolder(root + u'\\').reachable;
}

}  // namespace

// ---- the picked list's drop target ----

void PickedList::dragEnterEvent(QDragEnterEvent* event) {
    // The drop is accepted only when a dragOver callback is set and accepts the source; the
    // browser accepts just its own two file lists.
    if (dragOver && dragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PickedList::dragMoveEvent(QDragMoveEvent* event) {
    if (dragOver && dragOver(event->source())) {
        // A copy: a drag that started here must not take the entries away from here.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PickedList::dropEvent(QDropEvent* event) {
    // The dragged data itself is never read: the dragDrop callback picks whatever is selected in
    // the source list.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dragDrop) dragDrop();
}

// ---- the window ----

TBrowser::TBrowser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Browser"));
    setWindowTitle(QStringLiteral("Harbex - File Browser"));
    setSizeGripEnabled(true);
    resize(980, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order matters: buildLists must create Splitter1 before it is added below, and FormCreate
    // runs last because it fills and uses every widget.
    layout->addWidget(buildToolBar());
    buildLists();
    auto* headerModel = new QStandardItemModel(0, 2, this);
    headerModel->setHorizontalHeaderLabels(
        {QStringLiteral("SOURCE FILES"), QStringLiteral("FILES TO BACKUP")});
    // A separate header above the splitter shows two captions: "SOURCE FILES" spans the tree and
    // the source list, and "FILES TO BACKUP" covers the picked list. SplitterMoved keeps the two
    // sections matched to the panes.
    Header = new QHeaderView(Qt::Horizontal);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setModel(headerModel);
    Header->setDefaultAlignment(Qt::AlignCenter);
    Header->setSectionsClickable(false);
    Header->setStretchLastSection(true);
    Header->setFixedHeight(Header->fontMetrics().height() + 10);
    layout->addWidget(Header);
    layout->addWidget(Splitter1, 1);
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("SBar"));
    bar->setSizeGripEnabled(false);
    // SBar[0] shows the current folder and its sub-folder count; SBar[1] shows the name of the
    // file last clicked.
    for (QLabel*& panel : SBar) panel = new QLabel;
    SBar[0]->setMinimumWidth(200);
    SBar[1]->setMinimumWidth(50);
    bar->addWidget(SBar[0]);
    bar->addWidget(SBar[1], 1);
    layout->addWidget(bar);
    buildMenus();
    connectHandlers();
    FormCreate();
}

QWidget* TBrowser::buildToolBar() {
    auto* bar = new QToolBar;
    DriveComboBox1 = new QComboBox;
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setMinimumWidth(140);
    bar->addWidget(DriveComboBox1);
    bar->addSeparator();
    // Done leads to AcceptBtnClick, the only way the dialog ends as Accepted.
    ToolButton3 = ToolButton("ToolButton3", "Done", QStyle::SP_DialogOkButton);
    CancelButton = ToolButton("CancelButton", "Cancel", QStyle::SP_DialogCancelButton);
    ToolButton1 = ToolButton("ToolButton1", "Select All", QStyle::SP_FileDialogListView);
    ToolButton2 = ToolButton("ToolButton2", "Clear All", QStyle::SP_DialogResetButton);
    ToolButton3->setToolTip(QStringLiteral("Back up the files to backup"));
    for (QToolButton* button : {ToolButton3, CancelButton, ToolButton1, ToolButton2})
        bar->addWidget(button);
    return bar;
}

void TBrowser::buildLists() {
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Deep folders scroll sideways rather than losing their names.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    SourceView = FileList(new QTreeWidget, "SourceView");
    SourceView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SourceView->setDragDropMode(QAbstractItemView::DragOnly);
    // Sorting is by name only, whichever column is clicked.
    SourceView->header()->setSectionsClickable(true);
    DestView = new PickedList;
    FileList(DestView, "DestView");
    DestView->setAcceptDrops(true);
    DestView->setDragDropMode(QAbstractItemView::DragDrop);
    DestView->setDefaultDropAction(Qt::CopyAction);
    // Size, type and time always stay in sight: the path takes the room that is left and is cut
    // in its middle (whole in its tooltip), so the pane needs no sideways scrolling.
    QHeaderView* picked = DestView->header();
    picked->setStretchLastSection(false);
    picked->setSectionResizeMode(0, QHeaderView::Stretch);
    picked->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    picked->setSectionResizeMode(2, QHeaderView::Interactive);
    picked->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    DestView->setColumnWidth(2, kPickedTypeWidth);
    DestView->setTextElideMode(Qt::ElideMiddle);
    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(SourceView);
    Splitter1->addWidget(DestView);
    // When the dialog grows, the extra width goes to the picked list.
    Splitter1->setStretchFactor(2, 1);
    int sourceWidth = 0;
    for (int width : kColumnWidths) sourceWidth += width;
    Splitter1->setSizes({kTreeWidth, sourceWidth, 440});
}

void TBrowser::buildMenus() {
    SrcPopup = new QMenu(this);
    selectforBackup1 = SrcPopup->addAction(QStringLiteral("Select for Backup"));
    DestPopup = new QMenu(this);
    RemoveSelection1 = DestPopup->addAction(QStringLiteral("Remove Selection"));
    ClearAll1 = DestPopup->addAction(QStringLiteral("Clear All"));
}

void TBrowser::connectHandlers() {
    // activated fires only on a choice the user makes, not on setCurrentIndex, so FormCreate calls
    // the handler itself and the revert in DriveComboBox1Change does not call it again.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { TreeView1Expanding(node); });
    // Opening or closing a folder changes the count of sub-folders the status shows.
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { updateStatus(); });
    // A change of current node, by mouse or keys, is treated as a click on the tree.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    connect(SourceView, &QTreeWidget::itemClicked, this, [this] { SourceViewClick(); });
    connect(SourceView, &QTreeWidget::itemDoubleClicked, this, [this] { SourceViewDblClick(); });
    connect(SourceView->header(), &QHeaderView::sectionClicked, this,
            [this] { SourceViewColumnClick(); });
    connect(DestView, &QTreeWidget::itemClicked, this, [this] { DestViewClick(); });
    // The drop target asks back through these callbacks rather than through signals, because it
    // needs a yes or no answer during the drag.
    DestView->dragOver = [this](QObject* source) { return DestViewDragOver(source); };
    DestView->dragDrop = [this] { DestViewDragDrop(); };
    connect(SourceView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { SrcPopup->popup(SourceView->viewport()->mapToGlobal(at)); });
    connect(DestView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { DestPopup->popup(DestView->viewport()->mapToGlobal(at)); });
    connect(selectforBackup1, &QAction::triggered, this, [this] { selectforBackup1Click(); });
    connect(RemoveSelection1, &QAction::triggered, this, [this] { RemoveSelection1Click(); });
    connect(ClearAll1, &QAction::triggered, this, [this] { ClearAll1Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ClearAll1Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { AcceptBtnClick(); });
    connect(CancelButton, &QToolButton::clicked, this, [this] { CancelButtonClick(); });
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });
}

// ---- creation and drives ----

void TBrowser::FormCreate() {
    DestView->setIconSize(QSize(16, 16));
    SourceView->setIconSize(QSize(16, 16));
    fillDrives();
    SBar[1]->clear();
    // The items carry the drive text as data, so "C:" is looked for there; without a C: drive the
    // first entry is shown, and an empty selector shows nothing.
    const int c = DriveComboBox1->findData(QStringLiteral("C:"));
    DriveComboBox1->setCurrentIndex(c >= 0 ? c : 0);
    if (DriveComboBox1->count() > 0) DriveComboBox1Change();
    // Section 0 spans the tree, one handle and the source list, so "SOURCE FILES" sits over both
    // panes.
    Header->resizeSection(
        0, Splitter1->sizes().value(0) + Splitter1->handleWidth() + Splitter1->sizes().value(1));
    accepted_ = false;
    sortAscending_ = false;
}

void TBrowser::fillDrives() {
    const HostPaths& paths = *CurrentPlatform().paths;
    // Only mapped letters are listed, from A to Z, followed by the network shares; each item's
    // data equals its text.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (paths.isMapped(QChar(letter))) {
            const QString drive = QChar(letter) + QStringLiteral(":");
            DriveComboBox1->addItem(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon),
                                    drive, drive);
        }
    QStringList shares;
    CollectShares(nullptr, 0, &shares);
    for (const QString& share : shares)
        DriveComboBox1->addItem(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon), share,
                                share);
}

void TBrowser::DriveComboBox1Change() {
    QString drive = DriveComboBox1->currentData().toString();
    // An empty selector falls back to "C:".
    if (drive.isEmpty()) drive = QStringLiteral("C:");
    // Choosing the drive already shown does not rebuild the tree.
    if (drive == shownDrive_) return;
    if (!RootIsReady(drive)) {
        Prompts().message(QStringLiteral("No Disk in: ") + drive);
        // The selector goes back to the drive the tree still shows.
        const int shown = DriveComboBox1->findData(shownDrive_);
        if (shown >= 0) DriveComboBox1->setCurrentIndex(shown);
        return;
    }
    shownDrive_ = drive;
    {
        // Signals are blocked while the tree is rebuilt, so clearing it and setting the current
        // node do not run TreeView1Click or TreeView1Expanding on a half-built tree. The folder
        // and file list are set afterwards by hand.
        const QSignalBlocker blocker(TreeView1);
        TreeView1->clear();
        auto* root = new QTreeWidgetItem({drive});
        root->setIcon(0, DriveComboBox1->itemIcon(DriveComboBox1->currentIndex()));
        TreeView1->addTopLevelItem(root);
        TreeView1->setCurrentItem(root);
        // The root is filled before it is expanded, so the expansion finds nothing left to read.
        fillNode(root);
        root->setExpanded(true);
    }
    currentFolder_ = nodePath(TreeView1->topLevelItem(0));
    refillSourceView();
    updateStatus();
}

// ---- the folder tree ----

void TBrowser::fillNode(QTreeWidgetItem* node) {
    if (node->data(0, kFilledRole).toBool()) return;
    // The mark is set before the read, so a folder that cannot be read is not tried again when it
    // is opened a second time.
    node->setData(0, kFilledRole, true);
    const QString path = nodePath(node);
    std::vector<DirEntry> entries;
    // A folder that cannot be read shows no sub-folders; its file list says the same.
    Files().findEntries(path, QStringLiteral("*.*"), &entries);
    const QIcon folderIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const DirEntry& entry : entries) {
        if (!IsSubfolderEntry(entry)) continue;
        auto* child = new QTreeWidgetItem({entry.name});
        child->setIcon(0, folderIcon);
        // The expand arrow depends only on whether the child has sub-folders at all, so the
        // child's own list can wait until it is opened.
        child->setChildIndicatorPolicy(HasSubfolders(path + entry.name)
                                           ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicator);
        node->addChild(child);
    }
    node->sortChildren(0, Qt::AscendingOrder);
}

QString TBrowser::nodePath(const QTreeWidgetItem* node) const {
    QString path;
    // Walks up to the root, prefixing each name with a backslash. For example, root "C:", child
    // "Data" and grandchild "Old" give "C:\Data\Old\", always with a trailing backslash.
    for (; node; node = node->parent()) path = node->text(0) + u'\\' + path;
    return path;
}

void TBrowser::TreeView1Expanding(QTreeWidgetItem* node) {
    // Only the first expansion makes the node current, which through currentItemChanged also
    // refills the file list; later expansions just update the status.
    if (!node->data(0, kFilledRole).toBool()) {
        fillNode(node);
        TreeView1->setCurrentItem(node);
    }
    updateStatus();
}

void TBrowser::TreeView1Click() {
    const QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const QString path = nodePath(node);
    // The file list is reread only when the folder has really changed.
    if (path != currentFolder_) {
        currentFolder_ = path;
        refillSourceView();
    }
    updateStatus();
}

bool TBrowser::openFolder(const QString& folder) {
    QTreeWidgetItem* node = TreeView1->topLevelItem(0);
    const QString path = AddBackslash(folder);
    // The folder must lie under the drive shown, compared without regard to case; otherwise
    // nothing changes and false is returned.
    if (!node || !path.startsWith(nodePath(node), Qt::CaseInsensitive)) return false;
    // Each remaining name is looked up among the children of the node reached so far, after
    // filling and expanding that node. The first name with no match returns false, leaving the
    // tree opened up to that point.
    for (const QString& name : PathComponents(path.mid(nodePath(node).size()))) {
        fillNode(node);
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (node->child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0)
                next = node->child(i);
        if (!next) return false;
        node = next;
    }
    TreeView1->setCurrentItem(node);
    // setCurrentItem sends no signal when the node was already current, so the click handler is
    // also called directly to keep the file list and status in step.
    TreeView1Click();
    return true;
}

void TBrowser::updateStatus() {
    const QTreeWidgetItem* node = TreeView1->currentItem();
    QString text = node ? nodePath(node) : QString();
    // The sub-folder count is added only for an expanded node, since a closed one may not be
    // listed yet.
    if (node && node->isExpanded())
        text += QStringLiteral(" [ ") + QString::number(node->childCount()) +
                QStringLiteral(" subdirectories ]");
    SBar[0]->setText(text);
}

// ---- the file list ----

void TBrowser::refillSourceView() {
    SourceView->clear();
    std::vector<DirEntry> entries;
    Files().findEntries(currentFolder_, QStringLiteral("*.*"), &entries);
    QList<QTreeWidgetItem*> items;
    for (const DirEntry& entry : entries) {
        // Sub-folders belong to the tree; only files are listed here.
        if (entry.directory) continue;
        const QString path = AddBackslash(currentFolder_) + entry.name;
        const ShellFileInfo shell = ShellInfoOf(path);
        // Names are lowercased here, so the picked paths built from them are lowercase too.
        auto* item = new QTreeWidgetItem({entry.name.toLower(), SizeText(Files().fileSize(path)),
                                          shell.typeName.left(kMaxTypeName),
                                          ModifiedText(Files().lastModified(path))});
        item->setIcon(0, shell.icon);
        items << item;
    }
    // This system lists a folder in no particular order; the user expects names in order.
    sortByName(items, true);
    SourceView->addTopLevelItems(items);
}

void TBrowser::sortByName(QList<QTreeWidgetItem*>& items, bool ascending) {
    // A stable sort keeps the relative order of names that compare equal both ways.
    std::stable_sort(items.begin(), items.end(), [ascending](auto* a, auto* b) {
        int order = QString::localeAwareCompare(a->text(0), b->text(0));
        // Without a language for the user's locale ("C") names would all compare equal.
        if (order == 0) order = a->text(0).compare(b->text(0), Qt::CaseInsensitive);
        // For example, "a.txt" and "B.txt" give a negative order, so "a.txt" comes first when
        // ascending and last when descending.
        return ascending ? order < 0 : order > 0;
    });
}

void TBrowser::SourceViewClick() {
    const QList<QTreeWidgetItem*> selected = SourceView->selectedItems();
    SBar[1]->setText(selected.isEmpty() ? QString() : selected.front()->text(0));
}

void TBrowser::DestViewClick() {
    const QList<QTreeWidgetItem*> selected = DestView->selectedItems();
    SBar[1]->setText(selected.isEmpty() ? QString() : selected.front()->text(0));
}

// Any column header sorts by name, and the direction alternates. The refill sorts ascending while
// sortAscending_ starts false, so the first click after FormCreate gives a descending list, the
// next one ascending, and so on.
void TBrowser::SourceViewColumnClick() {
    QList<QTreeWidgetItem*> items;
    while (SourceView->topLevelItemCount() > 0) items << SourceView->takeTopLevelItem(0);
    sortByName(items, sortAscending_);
    SourceView->addTopLevelItems(items);
    sortAscending_ = !sortAscending_;
}

void TBrowser::ToolButton1Click() {
    SourceView->selectAll();
    SourceView->setFocus();
}

// ---- picking ----

QTreeWidgetItem* TBrowser::pickedEntry(const QString& path) const {
    // Entries are compared in lowercase, so a path differs from a picked one only if more than its
    // case differs.
    for (int i = 0; i < DestView->topLevelItemCount(); ++i)
        if (DestView->topLevelItem(i)->text(0).toLower() == path.toLower())
            return DestView->topLevelItem(i);
    return nullptr;
}

void TBrowser::pickSelected() {
    for (int i = 0; i < SourceView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* source = SourceView->topLevelItem(i);
        if (!source->isSelected()) continue;
        // The full path is built from the folder shown, so all selected rows come from that one
        // folder.
        const QString path = AddBackslash(currentFolder_) + source->text(0);
        if (pickedEntry(path)) continue;
        auto* entry = new QTreeWidgetItem(
            {path.toLower(), source->text(1), source->text(2), source->text(3)});
        entry->setIcon(0, PickedImage());
        // The path is elided in its middle and the type column is narrow, so both texts are kept
        // whole in tooltips.
        entry->setToolTip(0, entry->text(0));
        entry->setToolTip(2, entry->text(2));
        DestView->addTopLevelItem(entry);
    }
}

void TBrowser::selectforBackup1Click() {
    pickSelected();
}

void TBrowser::SourceViewDblClick() {
    if (!SourceView->selectedItems().isEmpty()) pickSelected();
}

bool TBrowser::DestViewDragOver(QObject* source) const {
    // Drags from either list are accepted; a drop from the picked list picks the source selection
    // again, and entries already picked are skipped.
    return source == SourceView || source == DestView;
}

void TBrowser::DestViewDragDrop() {
    pickSelected();
    updateStatus();
}

void TBrowser::RemoveSelection1Click() {
    const QList<QTreeWidgetItem*> selected = DestView->selectedItems();
    // Only the first selected entry is removed; deleting a QTreeWidgetItem also takes it out of
    // its tree.
    if (!selected.isEmpty()) delete selected.front();
}

void TBrowser::ClearAll1Click() {
    DestView->clear();
}

void TBrowser::addListedFile(const QString& path) {
    // The path is kept exactly as given, and its other columns stay empty unless the file is
    // missing.
    auto* entry = new QTreeWidgetItem({path});
    entry->setIcon(0, PickedImage());
    entry->setToolTip(0, path);
    // A missing file stays in the list, marked with a warning icon, red text and a note in the
    // type column.
    if (!Files().fileExists(path)) {
        entry->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
        entry->setText(2, QStringLiteral("File not found"));
        entry->setForeground(0, QColor(Qt::red));
        entry->setToolTip(0, QStringLiteral("This file is not there any more; a backup lists it "
                                            "under \"Failed exports\""));
    }
    DestView->addTopLevelItem(entry);
}

QStringList TBrowser::pickedFiles() const {
    QStringList files;
    // Column 0 of each entry, in the list's order.
    for (int i = 0; i < DestView->topLevelItemCount(); ++i)
        files << DestView->topLevelItem(i)->text(0);
    return files;
}

// ---- closing and layout ----

void TBrowser::AcceptBtnClick() {
    accepted_ = true;
    FormClose();
}

void TBrowser::CancelButtonClick() {
    accepted_ = false;
    FormClose();
}

void TBrowser::FormClose() {
    // The guard stops a nested close while done() is running from starting a second one.
    if (closing_) return;
    closing_ = true;
    // done() ends the dialog with the outcome accepted_ holds at this moment.
    done(accepted_ ? QDialog::Accepted : QDialog::Rejected);
    closing_ = false;
}

void TBrowser::reject() {
    // Escape and other rejects always end as Rejected.
    accepted_ = false;
    FormClose();
}

void TBrowser::closeEvent(QCloseEvent* event) {
    // The window's close button ends with whatever accepted_ holds; FormCreate set it to false, so
    // it is Rejected unless Done set it.
    FormClose();
    event->accept();
}

void TBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TBrowser::FormActivate() {
    // The second header section takes whatever width the first leaves.
    Header->resizeSection(1, width() - Header->sectionSize(0));
}

void TBrowser::resizeEvent(QResizeEvent* event) {
    // Never narrower than 200; the tree then takes half.
    if (width() < 200) {
        resize(200, height());
        Splitter1->setSizes({100, 0, 100});
    }
    QDialog::resizeEvent(event);
    // Any resize moves the header sections too, so their captions stay over their panes.
    SplitterMoved();
}

void TBrowser::SplitterMoved() {
    const QList<int> sizes = Splitter1->sizes();
    // The split covers the tree, the source list and two handles. For example, sizes 170 and 355
    // with 5-pixel handles give 535, and the second section gets the width minus 535, never below
    // 0.
    const int split = sizes.value(0) + sizes.value(1) + 2 * Splitter1->handleWidth();
    Header->resizeSection(0, split);
    Header->resizeSection(1, std::max(0, width() - split));
}

}  // namespace harbex
