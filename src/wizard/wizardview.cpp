/*
 * Builds the wizard's stack of pages and binds each page's widgets to the wizard state held by
 * THarbexZoDi. Each WizardPage has a large bold heading, a content area that takes the spare
 * height, and a row of buttons whose captions, visibility and click actions go through the shared
 * OptionsBinder. WizardView creates the pages, adds them to itself in index order, and then passes
 * itself to the Build*Pages functions, which fill in the pages. refresh() re-evaluates the
 * bindings first, then shows the wizard's active page and repaints it.
 */
#include "wizard/wizardview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/harbexzodi.h"
#include "platform/platform.h"
#include "wizard/wizard.h"

namespace harbex {

// Plain text format keeps markup-like characters in the text from being read as rich text. Word
// wrap lets long explanations fit the page width.
QLabel* PageText(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The binder builds the radio buttons inside the box's own vertical layout. get supplies the
// selected number and set receives the number the user chooses. The box's object name is name plus
// "Box".
QGroupBox* ChoiceBox(OptionsBinder& b, const QString& title, const QString& name,
                     const QStringList& captions, OptionsBinder::Number get,
                     std::function<void(int)> set) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name + QStringLiteral("Box"));
    b.radios(new QVBoxLayout(box), name, captions, std::move(get), std::move(set));
    return box;
}

WizardPage::WizardPage(THarbexZoDi& z, OptionsBinder& b, int index) : z_(z), index_(index) {
    const WizardPageInfo& info = PageInfo(index);
    const QString number = QString::number(info.number);
    setObjectName(QStringLiteral("Page") + number);
    auto* layout = new QVBoxLayout(this);
    // The binder recomputes the heading text. On the first page, a non-empty Page1Header from the
    // wizard replaces the stock heading; otherwise PageHeading(index) is used. The lambda holds z
    // by reference, so z must outlive the page.
    Header = b.label(QStringLiteral("Page") + number + QStringLiteral("Header"), [&z, index] {
        return index == kPage1 && !z.wizard().Page1Header.isEmpty() ? z.wizard().Page1Header
                                                                    : PageHeading(index);
    });
    // The heading font is the label's own font made bold and 5 points larger; for example, 9 pt
    // becomes 14 pt.
    QFont big = Header->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    Header->setFont(big);
    layout->addWidget(Header);
    // This placeholder content has its own layout, body_. It gets stretch factor 1, so the content
    // area grows with the page while the heading and the buttons keep their size.
    content_ = new QWidget;
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(content_, 1);

    auto* buttons = new QHBoxLayout;
    Help =
        b.button(QStringLiteral("Page") + number + QStringLiteral("Help"), QStringLiteral("&Help"),
                 [topic = info.helpTopic] { Prompts().showHelp(topic); });
    Help->setProperty("tag", info.helpTopic);
    buttons->addWidget(Help);
    buttons->addStretch(1);
    // The first page never creates a Last button and kPage14 never creates a Cancel button, so
    // code that uses Last or Cancel must allow for those two pages.
    if (index != kPage1) {
        Last = b.button(QStringLiteral("Page") + number + QStringLiteral("Last"),
                        QStringLiteral("&Last"), [&z] { z.wizard().PageBackClick(); });
        b.visibleWhen(Last, [&z, index] { return z.wizard().lastVisible(index); });
        buttons->addWidget(Last);
    }
    if (index != kPage14) {
        Cancel = b.button(QStringLiteral("Page") + number + QStringLiteral("Cancel"),
                          QStringLiteral("&Cancel"), [&z] { z.wizard().WizardCancel(); });
        buttons->addWidget(Cancel);
    }
    Next = b.button(QStringLiteral("Page") + number + QStringLiteral("Next"),
                    QStringLiteral("&Next"), [&z, index] { z.wizard().NextClick(index); });
    Next->setDefault(true);
    // On every binder refresh, Next gets the caption from nextCaption(index) with '&' in front,
    // which makes its first letter the mnemonic.
    b.onRefresh([this, &z, index] { Next->setText(u'&' + z.wizard().nextCaption(index)); });
    buttons->addWidget(Next);
    layout->addLayout(buttons);
}

void WizardPage::setContent(QWidget* content) {
    // The static_cast relies on the constructor having installed a QVBoxLayout on this page.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The layout hands back the item that held the old widget; it is ours to delete.
    delete layout->replaceWidget(content_, content);
    // deleteLater defers deleting the old content until control returns to the event loop.
    content_->deleteLater();
    content_ = content;
    // body_ belonged to the old content widget, so it is cleared; callers must not add to body_
    // after setContent.
    body_ = nullptr;
}

void WizardPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Until the wizard reports the background as loaded, only the default painting is done. After
    // that, a diagonal gradient from the top-left corner to the bottom-right corner covers the
    // whole page.
    if (!z_.wizard().BackgroundLoaded) return;
    QPainter painter(this);
    QLinearGradient shade(0, 0, width(), height());
    shade.setColorAt(0, QColor(0xdd, 0xe8, 0xf4));
    shade.setColorAt(1, QColor(0xf7, 0xf9, 0xfc));
    painter.fillRect(QRect(0, 0, width(), height()), shade);
}

// The binder is given a callback that calls z.refreshOptionsPanel().
WizardView::WizardView(THarbexZoDi& z) : z_(z), binder_([&z] { z.refreshOptionsPanel(); }) {
    setObjectName(QStringLiteral("Wizard"));
    // Pages are added in index order, so stack position i holds page i. refresh() depends on this
    // when it passes activePage() to setCurrentIndex.
    for (int i = 0; i < kWizardPageCount; ++i) {
        pages_[static_cast<size_t>(i)] = new WizardPage(z, binder_, i);
        addWidget(pages_[static_cast<size_t>(i)]);
    }
    // Each builder receives the whole view, so all pages exist before any builder runs.
    BuildSourcePages(*this, z, binder_);
    BuildDestinationPages(*this, z, binder_);
    BuildCompressionPages(*this, z, binder_);
    BuildCommonFilesPages(*this, z, binder_);
    BuildSchedulePages(*this, z, binder_);
}

// An out-of-range index returns nullptr instead of reading past the array; for example,
// page(kWizardPageCount) returns null.
WizardPage* WizardView::page(int index) const {
    if (index < 0 || index >= kWizardPageCount) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void WizardView::refresh() {
    // Bindings are refreshed before the switch, so the page that becomes current already carries
    // the current captions and visibility.
    binder_.refresh();
    setCurrentIndex(z_.wizard().activePage());
    currentWidget()->update();
}

}  // namespace harbex
