/*
 * Checks the options panel's layout on real widgets. Every page must fit at 1024 x 768 with no
 * clipped or overlapping controls, and every tab must be one click away at two window sizes. Tab
 * rows may only grow as the window narrows, button letters must be unique on a page and not used
 * by the menu bar, and Tab must move in reading order. The helpers reduce a page to its visible
 * outermost controls and their rectangles in page coordinates; shown() starts the application so
 * that every page is offered.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/options/optionspanel.h"
#include "app/options/tabrows.h"
#include "log/runlogbook.h"
#include "support/controllerfixture.h"

namespace harbex::test {
namespace {

// These are the kinds of widget counted as controls. Containers such as group boxes and plain
// widgets count only as structure.
bool Shows(QWidget* w) {
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

// What a user reads or operates on a page: the visible controls, without the parts they are
// made of (a spin box's edit field, a list's scroll bars).
QList<QWidget*> Controls(QWidget* page) {
    // A widget is dropped when any ancestor below the page is itself a control. For example, a
    // spin box's inner line edit has the spin box above it, so only the spin box is kept.
    // isVisibleTo judges visibility relative to the page, even if the page is hidden.
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!Shows(w) || !w->isVisibleTo(page)) continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != page; up = up->parentWidget())
            part = part || Shows(up);
        if (!part) controls << w;
    }
    return controls;
}

// The widget's rectangle in page coordinates, so widgets inside different containers can be
// compared.
QRect On(QWidget* page, QWidget* w) {
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// Buttons and labels are named by their caption, '&' included; other widgets are named by their
// object name.
QString Name(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    return w->objectName();
}

// The letter after a single "&" of a caption, or none.
QChar Mnemonic(const QString& text) {
    // "&&" is a literal ampersand and is skipped, so "Save && &Quit" gives 'q'. A trailing '&'
    // gives nothing. The letter is lowercased, so 'S' and 's' count as the same letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

class OptionsLayoutTest : public ControllerTest {
  protected:
    // The main window at 1024 x 768 with every page offered (the example set compresses and
    // uses daily folders; the diagnostics have something to show).
    THarbexZoDi& shown() {
        const QString set = setPath(QStringLiteral("Office.bus"));
        world.writeFile(set,
                        "[FILTERS]\r\n*.doc\r\n[DIRS]\r\nC:\\Data\r\n[DAYS]\r\nUSE23456\r\n[COMP]"
                        "\r\n1\r\n[NET DIRS]\r\nD:\r\n");
        settingsForLaterStart(set);
        THarbexZoDi& z = start();
        z.log().DiagTabVisible = true;
        z.log().DiagBox << QStringLiteral("WORKGROUP");
        z.resize(1024, 768);
        z.show();
        // The options panel is opened only after the window is sized and shown.
        z.options().OptionsClick();
        return z;
    }
    QWidget* open(THarbexZoDi& z, const QString& caption) {
        z.showOptionsPanel(caption);
        // Pending events are processed so the page's geometry has settled before it is measured.
        QApplication::processEvents();
        return z.options().page(caption);
    }
};

TEST_F(OptionsLayoutTest, EveryPageFitsAt1024By768WithNothingClippedOrOverlapping) {
    THarbexZoDi& z = shown();
    for (const QString& caption : OptionsPanel::Captions()) {
        SCOPED_TRACE(caption.toStdString());
        QWidget* page = open(z, caption);
        ASSERT_TRUE(z.options().tabShown(caption));
        const QList<QWidget*> controls = Controls(page);
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget* w : controls) {
            const QString name = Name(w);
            EXPECT_TRUE(page->rect().contains(On(page, w))) << name.toStdString();
            // Wrapping labels are left out of the width check because they break their text over
            // lines instead of clipping it. Buttons and other labels must be at least as wide as
            // their size hint, or the caption is cut.
            const bool wraps = qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap();
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) && !wraps) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << "clipped: " << name.toStdString();
            }
            // Every pair is compared in both directions, so one overlap is reported twice.
            for (QWidget* other : controls) {
                if (other != w && On(page, w).intersects(On(page, other)))
                    ADD_FAILURE() << name.toStdString() << " overlaps "
                                  << Name(other).toStdString();
            }
        }
    }
}

// A left click in the middle of a tab, as the user's mouse gives it.
void ClickTab(TabRows* tabs, int index) {
    // Press and release go to the tab bar itself at the tab's centre, so the tab bar's own mouse
    // handling selects the tab.
    const QPointF at = tabs->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    QApplication::sendEvent(tabs, &release);
}

TEST_F(OptionsLayoutTest, EveryTabIsOneClickAwayAtTheDefaultSizeAndAt1024By768) {
    THarbexZoDi& z = shown();
    TabRows* tabs = z.options().tabs();
    for (const QSize size : {QSize(860, 560), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        z.resize(size);
        z.showOptionsPanel(P("Misc"));
        QApplication::processEvents();
        // The geometry checks mean something only if the window actually took the requested size.
        ASSERT_EQ(z.size(), size);
        EXPECT_GE(tabs->rowCount(), 1);
        QList<QRect> drawn;
        for (int i = 0; i < OptionsPanel::Captions().size(); ++i) {
            const QString caption = OptionsPanel::Captions()[i];
            SCOPED_TRACE(caption.toStdString());
            ASSERT_TRUE(z.options().tabShown(caption));
            const QRect rect = tabs->tabRect(i);
            ASSERT_FALSE(rect.isEmpty());
            // Drawn whole, inside the window, caption uncut and clear of the other tabs.
            EXPECT_TRUE(tabs->rect().contains(rect));
            EXPECT_TRUE(z.rect().contains(QRect(tabs->mapTo(&z, rect.topLeft()), rect.size())));
            // The tab must be at least as wide as its caption's text advance in the tab bar's
            // font.
            EXPECT_GE(rect.width(), tabs->fontMetrics().horizontalAdvance(caption));
            for (const QRect& other : drawn) EXPECT_FALSE(rect.intersects(other));
            drawn << rect;
            ClickTab(tabs, i);
            EXPECT_EQ(z.options().currentCaption(), caption);
            EXPECT_TRUE(z.options().page(caption)->isVisible());
        }
    }
}

TEST_F(OptionsLayoutTest, TheTabsTakeMoreRowsOnlyWhenTheWindowIsNarrower) {
    THarbexZoDi& z = shown();
    TabRows* tabs = z.options().tabs();
    int rowsBefore = 0;
    // Widths go from widest to narrowest, so the row count must never drop. The height check shows
    // the tab bar was given all the height its rows need. By 600 pixels there must be more than
    // one row.
    for (const int width : {2400, 1024, 860, 600}) {
        SCOPED_TRACE(width);
        z.resize(width, 700);
        QApplication::processEvents();
        const int rows = tabs->rowCount();
        EXPECT_GE(rows, rowsBefore);
        EXPECT_EQ(tabs->height(), tabs->heightForWidth(tabs->width())) << "every row is in sight";
        rowsBefore = rows;
    }
    EXPECT_GT(rowsBefore, 1);
}

TEST_F(OptionsLayoutTest, EveryButtonHasALetterOfItsOwnOnItsPage) {
    THarbexZoDi& z = shown();
    QSet<QChar> menuLetters;
    // Menu bar letters are collected first because no page may reuse them.
    for (QAction* menu : z.menuBar()->actions()) menuLetters << Mnemonic(menu->text());
    for (const QString& caption : OptionsPanel::Captions()) {
        SCOPED_TRACE(caption.toStdString());
        QWidget* page = z.options().page(caption);
        // taken starts fresh for each page, so the same letter may appear on different pages.
        QHash<QChar, QString> taken;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(w);
            // Only buttons and labels with a buddy have letters that act. Push buttons must have
            // one; check boxes and radio buttons may go without.
            if (!qobject_cast<QAbstractButton*>(w) && !(label && label->buddy())) continue;
            const QString text = Name(w);
            const QChar letter = Mnemonic(text);
            if (qobject_cast<QPushButton*>(w)) {
                EXPECT_FALSE(letter.isNull()) << "no letter: " << text.toStdString();
            }
            if (letter.isNull()) continue;
            EXPECT_FALSE(menuLetters.contains(letter)) << "the menu bar has " << text.toStdString();
            EXPECT_FALSE(taken.contains(letter))
                << text.toStdString() << " and " << taken.value(letter).toStdString();
            taken.insert(letter, text);
        }
    }
}

TEST_F(OptionsLayoutTest, TabMovesThroughEveryPageInTheOrderItIsRead) {
    THarbexZoDi& z = shown();
    for (const QString& caption : OptionsPanel::Captions()) {
        SCOPED_TRACE(caption.toStdString());
        QWidget* page = open(z, caption);
        QList<QWidget*> chain;
        // Walks the focus chain once round, from the page back to itself. It keeps each enabled,
        // visible descendant that takes Tab focus, each only once.
        for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisibleTo(page) && !chain.contains(w))
                chain << w;
        ASSERT_GE(chain.size(), 2);
        for (qsizetype i = 1; i < chain.size(); ++i) {
            const QRect before = On(page, chain[i - 1]);
            const QRect next = On(page, chain[i]);
            // Down the page, along a row, or up again only into the next column to the right.
            EXPECT_TRUE(next.top() >= before.top() - 2 || next.left() >= before.right())
                << Name(chain[i - 1]).toStdString() << " -> " << Name(chain[i]).toStdString();
        }
        EXPECT_EQ(Name(chain.last()), QStringLiteral("&Help")) << "the page ends with its help";
    }
}

}  // namespace
}  // namespace harbex::test
