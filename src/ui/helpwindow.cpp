/*
 * Shows a help dialog with a search field and a tree index of the pages on the left, and a text
 * browser with the chosen page on the right. The index is built once from HelpPages in index
 * order, and each page item keeps its page name under kNameRole. Picking an item, following a link
 * and pressing Enter in the search all go through showPage or selectInIndex. Signals are blocked
 * while selecting, so a selection made from code does not load a page again. ShowHelpTopic picks
 * between a modal window over an open modal box and one shared modeless window.
 */
#include "ui/helpwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "platform/prompter.h"
#include "ui/helppages.h"

namespace harbex {
namespace {

// The page name of an index item. It is empty for headings, which is how the handlers tell a
// heading from a page.
constexpr int kNameRole = Qt::UserRole;

// The page name of a help address: qrc:/help/18.html -> 18.
QString PageNameOf(const QUrl& url) {
    const QString file = url.fileName();
    // A file name without the extension is returned unchanged.
    return file.endsWith(QStringLiteral(".html")) ? file.chopped(5) : file;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Harbex Help"));
    setSizeGripEnabled(true);
    resize(900, 600);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setPlaceholderText(QStringLiteral("Search the help"));
    search_->setClearButtonEnabled(true);
    index_ = new QTreeWidget;
    index_->setObjectName(QStringLiteral("HelpIndex"));
    index_->setHeaderHidden(true);
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpPage"));
    // Links that leave the help open outside this window, while qrc links between pages load here
    // and fire sourceChanged.
    browser_->setOpenExternalLinks(true);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("HelpNote"));
    note_->setWordWrap(true);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"));
    searchLabel->setBuddy(search_);
    leftLayout->addWidget(searchLabel);
    leftLayout->addWidget(search_);
    leftLayout->addWidget(index_, 1);
    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({320, 540});
    auto* close = new QPushButton(QStringLiteral("&Close"));
    // Enter belongs to the search field: it must not close the window.
    close->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note_, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    // The index is filled before the connections below are made, so no handler runs while it is
    // built.
    buildIndex();
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::openFirstFound);
    connect(index_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString name = item ? item->data(0, kNameRole).toString() : QString();
        // Headings carry no name and are ignored, and a page that is already shown is not loaded
        // again.
        if (!name.isEmpty() && name != pageShown()) showPage(name);
    });
    // A link followed in the page selects that page in the index too.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { selectInIndex(PageNameOf(url)); });
}

// Pages arrive in index order, so the first page of each heading creates that heading's top-level
// item, and headings keep the Groups() order. A heading's only flag is ItemIsEnabled, so it cannot
// be selected. Pages with an empty group share one heading with empty text.
void HelpWindow::buildIndex() {
    QHash<QString, QTreeWidgetItem*> headings;
    for (const HelpPage& page : HelpPages::Instance().pages()) {
        QTreeWidgetItem*& heading = headings[page.group];
        if (!heading) {
            heading = new QTreeWidgetItem(index_, {page.group});
            heading->setFlags(Qt::ItemIsEnabled);
            QFont bold = heading->font(0);
            bold.setBold(true);
            heading->setFont(0, bold);
        }
        auto* item = new QTreeWidgetItem(heading, {page.title});
        item->setData(0, kNameRole, page.name);
        item->setToolTip(0, page.title);
    }
    index_->expandAll();
}

// When the context has a page, the note is cleared. Otherwise the note names the context and the
// contents page is shown: context 99 with no page shows the contents and the message for 99. If
// even the contents page is missing, nothing loads, but the note stays.
void HelpWindow::showTopic(int helpContext) {
    const HelpPage* page = HelpPages::Instance().forContext(helpContext);
    note_->setText(page ? QString()
                        : QStringLiteral("There is no page for help topic %1; here are the "
                                         "contents.")
                              .arg(helpContext));
    if (!page) page = HelpPages::Instance().forContext(kHelpContents);
    if (page) showPage(page->name);
}

void HelpWindow::showPage(const QString& name) {
    const HelpPage* page = HelpPages::Instance().named(name);
    // An unknown name leaves both the browser and the index as they were.
    if (!page) return;
    browser_->setSource(page->url());
    selectInIndex(name);
}

QString HelpWindow::pageShown() const {
    return PageNameOf(browser_->source());
}

// Walks every item depth-first. Signals are blocked only while the match is selected and scrolled
// to, so currentItemChanged cannot call showPage back. A name with no item, such as the file of an
// outside address, leaves the selection alone.
void HelpWindow::selectInIndex(const QString& name) {
    for (QTreeWidgetItemIterator it(index_); *it; ++it) {
        if ((*it)->data(0, kNameRole).toString() != name) continue;
        const QSignalBlocker blocker(index_);
        index_->setCurrentItem(*it);
        index_->scrollToItem(*it);
        return;
    }
}

// Hides each page item that is not among the search results, and each heading left with no shown
// pages. Empty text is a search of no words and matches every page, so clearing the field shows
// the whole index again. The note counts the page names found: three matches give "3 pages hold
// every word searched.", and empty text clears the note.
void HelpWindow::filterIndex(const QString& words) {
    QSet<QString> found;
    for (const HelpPage* page : HelpPages::Instance().search(words)) found << page->name;
    for (int g = 0; g < index_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* heading = index_->topLevelItem(g);
        int shown = 0;
        for (int i = 0; i < heading->childCount(); ++i) {
            QTreeWidgetItem* item = heading->child(i);
            const bool match = found.contains(item->data(0, kNameRole).toString());
            item->setHidden(!match);
            shown += match ? 1 : 0;
        }
        heading->setHidden(shown == 0);
    }
    if (words.trimmed().isEmpty())
        note_->clear();
    else if (found.isEmpty())
        note_->setText(QStringLiteral("No page holds every word searched."));
    else if (found.size() == 1)
        note_->setText(QStringLiteral("1 page holds every word searched."));
    else
        note_->setText(QStringLiteral("%1 pages hold every word searched.").arg(found.size()));
}

// Walks the tree in display order and opens the first visible page item, skipping headings and
// hidden items. Enter on an empty search therefore opens the index's first page, and if nothing is
// visible, nothing happens.
void HelpWindow::openFirstFound() {
    for (QTreeWidgetItemIterator it(index_); *it; ++it) {
        const QString name = (*it)->data(0, kNameRole).toString();
        if (name.isEmpty() || (*it)->isHidden()) continue;
        showPage(name);
        // The first word searched is marked on the page.
        const QString first = search_->text().simplified().section(u' ', 0, 0);
        // Selects the first occurrence of that word after the page loads, if there is one.
        if (!first.isEmpty()) browser_->find(first);
        return;
    }
}

// The modal window lives on the stack and is destroyed when exec returns. The shared window is
// held by a QPointer, which turns null once WA_DeleteOnClose deletes the window on close, so the
// next call builds a new one. While the window lives, each call only changes its topic and brings
// it to the front.
void ShowHelpTopic(int helpContext) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        HelpWindow window(modal);
        window.showTopic(helpContext);
        window.exec();
        return;
    }
    static QPointer<HelpWindow> shared;
    if (!shared) {
        shared = new HelpWindow(DialogOwner());
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    shared->showTopic(helpContext);
    shared->show();
    shared->raise();
    shared->activateWindow();
}

}  // namespace harbex
