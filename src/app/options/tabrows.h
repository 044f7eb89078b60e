#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace harbex {

// The tabs of the Options panel on as many rows as the panel's width needs, so that every tab
// shown is one click away at any window size: a single row of a dozen tabs does not fit a small
// window, and tabs hidden behind scroll arrows are tabs the user does not find. The tabs keep
// their order, left to right and row by row, shared evenly over the rows, and each row is spread
// over the whole width. Rows never change places, so a tab stays where the user saw it.
class TabRows : public QWidget {
    Q_OBJECT
  public:
    explicit TabRows(QWidget* parent = nullptr);

    void setTabs(const QStringList& captions);
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const { return visible_.value(index, false); }
    void setCurrent(int index);
    int current() const { return current_; }
    // Where a tab is drawn now; empty for a hidden tab.
    QRect tabRect(int index) const { return rects_.value(index); }
    int rowCount() const { return rows_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void tabClicked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QSize tabSize(int index) const;
    // The tabs' sizes, measured again when the font or the style changes.
    void measure();
    QSize measureTab(int index) const;
    // The shown tabs' indexes, row by row, filling rows of this width in order.
    QList<QList<int>> fill(int width) const;
    // The rectangles of all tabs (empty for hidden ones) at a width, and the number of rows.
    QList<QRect> arrange(int width, int* rows) const;
    void relayout();
    int neighbour(int from, int step) const;
    QStringList captions_;
    QList<bool> visible_;
    QList<QSize> sizes_;
    QList<QRect> rects_;
    int rows_ = 0;
    int current_ = -1;
};

}  // namespace harbex
