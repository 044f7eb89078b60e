#pragma once

#include <QWidget>

#include "log/logfollower.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace harbex {

// The program's own window for a log file: read-only, in a fixed-width font, with a find field,
// and it keeps up with the file while a run writes it. When the view was at the end it stays at
// the end, so the newest lines are always in sight; when the user has scrolled up to read, it
// stays where it is. "Open in editor" hands the file to the desktop's opener or a text editor,
// and is there only when this machine has one.
class LogWindow : public QWidget {
    Q_OBJECT
  public:
    explicit LogWindow(QWidget* parent = nullptr);

    // Shows a log file (a program path), following it from now on. `editor` is the program
    // (a program path) that "Open in editor" starts, or empty when there is none.
    void showFile(const QString& programPath, const QString& editor);
    QString file() const { return follower_.file(); }

    // The next (or previous) place of the find field's text, round the end; false when the text
    // is nowhere in the log.
    bool findNext(bool backwards = false);

    QPlainTextEdit* textView() const { return text_; }
    QLineEdit* findField() const { return find_; }
    QPushButton* editorButton() const { return editorButton_; }
    QLabel* statusLine() const { return status_; }
    LogFollower& follower() { return follower_; }

  private:
    QWidget* buildFindRow();
    void showText();
    void showStatus();
    void openInEditor();
    LogFollower follower_;
    QPlainTextEdit* text_ = nullptr;
    QLineEdit* find_ = nullptr;
    QPushButton* editorButton_ = nullptr;
    QLabel* found_ = nullptr;
    QLabel* status_ = nullptr;
    QString editor_;
};

}  // namespace harbex
