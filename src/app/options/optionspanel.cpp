#include "app/options/optionspanel.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/harbexzodi.h"
#include "app/options/optionstabs.h"
#include "app/options/tabrows.h"
#include "log/runlogbook.h"
#include "platform/platform.h"
#include "schedule/sequencelist.h"
#include "sets/setreaderwriter.h"
#include "wizard/wizard.h"

namespace harbex {
namespace {

enum Page {
    DailyDirTab,
    DrivesTab,
    SourceTab,
    DestTab,
    Misc,
    backuptab,
    scedule,
    ziptab,
    DOSRunner,
    SummaryTab,
    ShedListTab,
    CommonTab,
    DiagTab,
};

// The tabs' own names, in the same order.
constexpr const char* kPageNames[] = {
    "DailyDirTab", "DrivesTab", "SourceTab",  "DestTab",     "Misc",      "backuptab", "scedule",
    "ziptab",      "DOSRunner", "SummaryTab", "ShedListTab", "CommonTab", "DiagTab",
};

}  // namespace

const QStringList& OptionsPanel::Captions() {
    static const QStringList captions = {
        QStringLiteral("Daily Folders"),  QStringLiteral("Drives"),
        QStringLiteral("Source Options"), QStringLiteral("Destination Options"),
        QStringLiteral("Misc"),           QStringLiteral("Backup Set"),
        QStringLiteral("Schedule"),       QStringLiteral("Zip"),
        QStringLiteral("RIZ Ivezur"),     QStringLiteral("Summary"),
        QStringLiteral("Sequence List"),  QStringLiteral("Common FileTypes"),
        QStringLiteral("Diags"),
    };
    return captions;
}

OptionsPanel::OptionsPanel(THarbexZoDi& z, QWidget* parent)
    : QWidget(parent), z_(z), binder_([&z] { z.refreshOptionsPanel(); }) {
    setObjectName(QStringLiteral("Optionstabs"));
    tabs_ = new TabRows;
    tabs_->setTabs(Captions());
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("OptionsPages"));
    pages_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(pages_, 1);
    // The keyboard reaches the panel through its tabs.
    setFocusProxy(tabs_);
    using Builder = QWidget* (*)(THarbexZoDi&, OptionsBinder&);
    const Builder builders[] = {
        BuildDailyFoldersTab, BuildDrivesTab,    BuildSourceTab,       BuildDestinationTab,
        BuildMiscTab,         BuildBackupSetTab, BuildScheduleTab,     BuildZipTab,
        BuildRizIvezurTab,    BuildSummaryTab,   BuildSequenceListTab, BuildCommonTab,
        BuildDiagsTab,
    };
    for (int i = 0; i < Captions().size(); ++i) {
        QWidget* page = builders[i](z, binder_);
        page->setObjectName(QString::fromLatin1(kPageNames[i]));
        // A page taller than the window scrolls rather than making the window grow.
        auto* scroll = new QScrollArea;
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        pages_->addWidget(scroll);
        pageWidgets_ << page;
    }
    // The tab the user picks is the tab the panel shows from now on.
    connect(tabs_, &TabRows::tabClicked, this, &OptionsPanel::choose);
}

void OptionsPanel::choose(int index) {
    if (index < 0) return;
    z_.view.OptionsTab = Captions()[index];
    z_.refreshOptionsPanel();
}

void OptionsPanel::showIndex(int index) {
    tabs_->setCurrent(index);
    pages_->setCurrentIndex(index);
}

bool OptionsPanel::ruleShows(int index) const {
    switch (index) {
        case DailyDirTab:
            return z_.view.DailyTabVisible;
        case ziptab:
            return z_.view.ZipTabVisible;
        case DiagTab:
            return z_.log().DiagTabVisible;
        default:
            return true;
    }
}

void OptionsPanel::refresh() {
    binder_.refresh();
    const int chosen = static_cast<int>(Captions().indexOf(z_.view.OptionsTab));
    for (int i = 0; i < Captions().size(); ++i) {
        // A tab the program sends the user to is shown even when its rule hides it.
        tabs_->setTabVisible(i, ruleShows(i) || i == chosen);
    }
    if (chosen >= 0) showIndex(chosen);
}

// Ctrl+Tab and Ctrl+Page Down go to the next tab shown, Ctrl+Shift+Tab and Ctrl+Page Up to the
// previous one, round the end.
void OptionsPanel::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool back = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp ||
                      (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier);
    const bool forward = !back && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown);
    if (!control || (!back && !forward)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int count = static_cast<int>(Captions().size());
    const int direction = back ? -1 : 1;
    for (int step = 1; step < count; ++step) {
        const int index = (tabs_->current() + direction * step + count) % count;
        if (tabs_->isTabVisible(index)) {
            choose(index);
            break;
        }
    }
    event->accept();
}

bool OptionsPanel::tabShown(const QString& caption) const {
    const int index = static_cast<int>(Captions().indexOf(caption));
    return index >= 0 && tabs_->isTabVisible(index);
}

QString OptionsPanel::currentCaption() const {
    return Captions().value(tabs_->current());
}

QWidget* OptionsPanel::page(const QString& caption) const {
    return pageWidgets_.value(static_cast<int>(Captions().indexOf(caption)));
}

int OptionsPanel::helpContext() const {
    const QWidget* shown = pages_->currentWidget();
    const auto* help = shown ? shown->findChild<QPushButton*>(QStringLiteral("HelpBtn")) : nullptr;
    return help ? help->property("tag").toInt() : 0;
}

void OptionsPanel::OptionsClick() {
    // The wizard lies over the panel: it ends first, with its end question, as its Cancel does.
    if (z_.wizard().visible()) {
        z_.wizard().WizardCancel();
        // "Edit Sequence" in the end question, or the single-page edit just ended, already shows
        // the panel where the user is to go on.
        if (z_.view.OptionsVisible) return;
    }
    z_.commands.setEnabled(QStringLiteral("OptionsBtn"), false);
    z_.showOptionsPanel(QStringLiteral("Misc"));
    z_.Timer.stop();
    z_.sequence().Autostarttime = Now().timeOfDay();
    z_.refreshOptionsPanel();
}

void OptionsPanel::ExitOptionsClick() {
    z_.OptionsMayClose = true;
    // Only composed here; the file is written by the save commands.
    z_.setFile().WriteSetText();
    if (!z_.OptionsMayClose) return;
    z_.hideOptionsPanel();
    z_.commands.setEnabled(QStringLiteral("OptionsBtn"), true);
    z_.commands.setEnabled(QStringLiteral("SummaryBtn"), true);
    z_.wizard().showActivePageAgain();
}

}  // namespace harbex
