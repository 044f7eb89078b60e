/*
 * Lays out and draws a set of tab captions on as many rows as the widget's width needs, and
 * reports clicks and arrow keys as tabClicked without changing the current tab itself. setTabs
 * measures every caption once. Each change of visibility, width, font or style recomputes the
 * rectangles through fill and arrange, and paintEvent and mousePressEvent both work from those
 * cached rectangles. The owner decides what a click means and calls setCurrent to move the
 * highlight. Because hasHeightForWidth is true, the layout asks heightForWidth how tall the rows
 * are at a given width.
 */
#include "app/options/tabrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>

namespace harbex {

TabRows::TabRows(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OptionsTabRows"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// All tabs start visible and the first is current; an empty list leaves no current tab (-1).
void TabRows::setTabs(const QStringList& captions) {
    captions_ = captions;
    visible_ = QList<bool>(captions.size(), true);
    current_ = captions.isEmpty() ? -1 : 0;
    measure();
    relayout();
}

void TabRows::setTabVisible(int index, bool visible) {
    // Indexes out of range and calls that change nothing are ignored, so no relayout is done for
    // them.
    if (index < 0 || index >= visible_.size() || visible_[index] == visible) return;
    visible_[index] = visible;
    relayout();
}

void TabRows::setCurrent(int index) {
    // Only the highlight changes; no signal is sent, so a caller can set the tab it is given
    // without a loop.
    if (index == current_) return;
    current_ = index;
    update();
}

QSize TabRows::tabSize(int index) const {
    return sizes_.value(index);
}

void TabRows::measure() {
    sizes_.clear();
    for (int i = 0; i < captions_.size(); ++i) sizes_ << measureTab(i);
}

// The caption's text size plus the style's tab spacing is passed through sizeFromContents, so the
// style can add its own frame around the tab.
QSize TabRows::measureTab(int index) const {
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = captions_[index];
    const QFontMetrics metrics(font());
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize text(metrics.horizontalAdvance(captions_[index]), metrics.height());
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                     QSize(text.width() + hframe, text.height() + vframe), this);
}

// Greedy filling: a tab goes on the current row while the running width stays within the limit.
// For example, widths 50, 60, 40 at 100 give [[0], [1, 2]]. A tab wider than the limit still gets
// a row of its own, so no shown tab is ever dropped.
QList<QList<int>> TabRows::fill(int width) const {
    QList<QList<int>> lines;
    int used = 0;
    for (int i = 0; i < captions_.size(); ++i) {
        if (!visible_[i]) continue;
        const int w = tabSize(i).width();
        // The check that the last row is not empty keeps an oversized tab from leaving an empty
        // row behind.
        if (lines.isEmpty() || (used + w > width && !lines.last().isEmpty())) {
            lines.append(QList<int>());
            used = 0;
        }
        lines.last().append(i);
        used += w;
    }
    return lines;
}

QList<QRect> TabRows::arrange(int width, int* rows) const {
    // As few rows as the width allows, and the tabs shared out evenly over them: the narrowest
    // width that still needs no more rows, so a last row never holds one or two lonely tabs.
    const qsizetype needed = fill(width).size();
    int narrowest = width;
    // Binary search over 1..width for the smallest width that still needs no more rows than the
    // full width does. Fewer rows are never possible at a narrower width, so the test is monotone.
    // A width below 1 skips the loop and is used as it is.
    for (int low = 1, high = width; low <= high;) {
        const int middle = (low + high) / 2;
        if (fill(middle).size() <= needed) {
            narrowest = middle;
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    const QList<QList<int>> lines = fill(narrowest);
    // Hidden tabs keep a default, empty rectangle, which paintEvent skips and mousePressEvent
    // cannot hit.
    QList<QRect> rects(captions_.size());
    int y = 0;
    for (const QList<int>& line : lines) {
        int natural = 0;
        int height = 0;
        for (int i : line) {
            natural += tabSize(i).width();
            height = std::max(height, tabSize(i).height());
        }
        // The row's spare width is shared out, so each row reaches the right edge.
        const qsizetype count = line.size();
        const int spare = std::max(0, width - natural);
        int x = 0;
        for (qsizetype k = 0; k < count; ++k) {
            // Spare width is split by cumulative rounding, so the pieces always add up to the
            // whole. For example, a spare of 10 over 3 tabs gives 3, 3 and 4.
            const int extra = static_cast<int>(spare * (k + 1) / count - spare * k / count);
            const int w = tabSize(line[k]).width() + extra;
            rects[line[k]] = QRect(x, y, w, height);
            x += w;
        }
        y += height;
    }
    // rows may be null when only the rectangles are wanted.
    if (rows) *rows = static_cast<int>(lines.size());
    return rects;
}

int TabRows::heightForWidth(int width) const {
    int height = 0;
    // An empty rectangle's bottom is -1, so hidden tabs add nothing to the height, and no tabs at
    // all give 0.
    for (const QRect& rect : arrange(width, nullptr)) height = std::max(height, rect.bottom() + 1);
    return height;
}

QSize TabRows::sizeHint() const {
    // The preferred width puts every shown tab on a single row.
    int width = 0;
    for (int i = 0; i < captions_.size(); ++i)
        if (visible_[i]) width += tabSize(i).width();
    return QSize(width, heightForWidth(width));
}

QSize TabRows::minimumSizeHint() const {
    // The minimum width is the widest shown tab, one tab per row at worst, so a caption is never
    // cut.
    int width = 0;
    for (int i = 0; i < captions_.size(); ++i)
        if (visible_[i]) width = std::max(width, tabSize(i).width());
    return QSize(width, heightForWidth(width));
}

void TabRows::relayout() {
    // updateGeometry lets the layout ask heightForWidth again, because a visibility change can
    // change the row count.
    rects_ = arrange(width(), &rows_);
    updateGeometry();
    update();
}

void TabRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int rowsBefore = rows_;
    // The rectangles are always recomputed at the new width, but the layout is told only when the
    // height has to change.
    rects_ = arrange(width(), &rows_);
    // Another number of rows needs another height from the layout.
    if (rows_ != rowsBefore) updateGeometry();
}

bool TabRows::event(QEvent* event) {
    // A new font or style changes how the captions fit, so the rows are arranged again before the
    // base class handles the event.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) relayout();
    return QWidget::event(event);
}

void TabRows::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < rects_.size(); ++i) {
        if (rects_[i].isEmpty()) continue;
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = captions_[i];
        option.rect = rects_[i];
        // Every tab is drawn as a middle tab, since a row has no single first or last tab that the
        // style could round off.
        option.position = QStyleOptionTab::Middle;
        // initFrom copies the widget's focus into the state; the focus frame is cleared here and
        // given back only to the current tab.
        option.state &= ~QStyle::State_HasFocus;
        if (i == current_) {
            option.state |= QStyle::State_Selected;
            if (hasFocus()) option.state |= QStyle::State_HasFocus;
        }
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    // Only the left button picks; the tab under the point is reported, and a point outside every
    // tab does nothing.
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < rects_.size(); ++i)
        if (rects_[i].contains(event->position().toPoint())) emit tabClicked(i);
}

// Steps from from in the direction of step to the nearest visible tab. If there is none, from
// comes back unchanged, so the keys stop at the ends instead of wrapping.
int TabRows::neighbour(int from, int step) const {
    for (int i = from + step; i >= 0 && i < visible_.size(); i += step)
        if (visible_[i]) return i;
    return from;
}

void TabRows::keyPressEvent(QKeyEvent* event) {
    int to = current_;
    switch (event->key()) {
        case Qt::Key_Left:
            to = neighbour(current_, -1);
            break;
        case Qt::Key_Right:
            to = neighbour(current_, 1);
            break;
        case Qt::Key_Home:
            // Starting one before the first index or one past the last lets neighbour find the
            // first or last visible tab.
            to = neighbour(-1, 1);
            break;
        case Qt::Key_End:
            to = neighbour(static_cast<int>(visible_.size()), -1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Left, Right, Home and End only ask the owner to switch; setCurrent moves the highlight once
    // the owner has chosen.
    if (to != current_) emit tabClicked(to);
}

}  // namespace harbex
