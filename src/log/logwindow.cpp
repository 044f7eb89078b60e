/*
 * A top-level window built around a LogFollower: showFile points the follower at a file, and each
 * changed signal updates the text view and the status line. showText appends what a growing log
 * added, otherwise replaces the whole text, and keeps either the end or the reader's place. The
 * find row searches forward or backward round the end, and the editor button hands the file to the
 * configured editor.
 */
#include "log/logwindow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "log/runlogbook.h"
#include "platform/platform.h"
#include "sets/backupsetmodel.h"

namespace harbex {

// Qt::Window makes this a separate window even when it has a parent.
LogWindow::LogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("LogWindow"));
    resize(760, 480);
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("LogText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The view keeps the text it shows selectable for copying, never editable.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("LogStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFindRow());
    layout->addWidget(text_, 1);
    layout->addWidget(status_);
    connect(&follower_, &LogFollower::changed, this, [this] {
        showText();
        showStatus();
    });
}

QWidget* LogWindow::buildFindRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    find_ = new QLineEdit;
    find_->setObjectName(QStringLiteral("FindText"));
    find_->setPlaceholderText(QStringLiteral("Text to find in the log"));
    find_->setClearButtonEnabled(true);
    auto* label = new QLabel(QStringLiteral("&Find:"));
    label->setBuddy(find_);
    auto* next = new QPushButton(QStringLiteral("&Next"));
    next->setObjectName(QStringLiteral("FindNext"));
    auto* previous = new QPushButton(QStringLiteral("&Previous"));
    previous->setObjectName(QStringLiteral("FindPrevious"));
    found_ = new QLabel;
    found_->setObjectName(QStringLiteral("FindResult"));
    editorButton_ = new QPushButton(QStringLiteral("Open in &editor"));
    editorButton_->setObjectName(QStringLiteral("OpenInEditor"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    layout->addWidget(label);
    layout->addWidget(find_, 1);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addWidget(found_);
    layout->addStretch(0);
    layout->addWidget(editorButton_);
    layout->addWidget(close);
    // Enter in the field and Next search forward; Previous searches backward.
    connect(find_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(editorButton_, &QPushButton::clicked, this, [this] { openInEditor(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The keys a reader of text files expects.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    // Focuses the field with its text selected, so typing replaces the last search.
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* nextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(nextKey, &QShortcut::activated, this, [this] { findNext(); });
    auto* previousKey = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previousKey, &QShortcut::activated, this, [this] { findNext(true); });
    return row;
}

void LogWindow::showFile(const QString& programPath, const QString& editor) {
    editor_ = editor;
    editorButton_->setVisible(!editor.isEmpty());
    setWindowTitle(QStringLiteral("Harbex Log - ") + FileNameOf(programPath));
    // Cleared first so the next showText replaces the previous file's text rather than appending
    // to it.
    text_->clear();
    follower_.follow(programPath);
    // Called here as well as from changed, since follow emits nothing when the new file is missing
    // and unchanged from the reset state.
    showText();
    showStatus();
    // A new file opens at its end, where the newest lines are.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void LogWindow::showText() {
    const QString& now = follower_.text();
    const QString shown = text_->toPlainText();
    if (now == shown) return;
    QScrollBar* bar = text_->verticalScrollBar();
    // Read before the text changes: a view at its last line counts as at the end and is kept
    // there.
    const bool atEnd = bar->value() >= bar->maximum();
    const int position = bar->value();
    // Lines added at the end are appended, so a selection or a found place stays as it is.
    if (!shown.isEmpty() && now.startsWith(shown) && now.at(shown.size()) == u'\n') {
        QTextCursor end(text_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(now.mid(shown.size()));
    } else {
        text_->setPlainText(now);
    }
    // Otherwise the old scroll value is restored, keeping the reader's place.
    bar->setValue(atEnd ? bar->maximum() : position);
}

void LogWindow::showStatus() {
    const QString& file = follower_.file();
    if (!follower_.exists()) {
        status_->setText(QStringLiteral("Not written yet: %1. It shows here as soon as a run "
                                        "writes it.")
                             .arg(file));
    } else if (!follower_.error().isEmpty()) {
        status_->setText(follower_.error());
    } else {
        // An empty document still has one block, so empty text is counted as 0 lines.
        const int lines = follower_.text().isEmpty() ? 0 : text_->document()->blockCount();
        status_->setText(QStringLiteral("%1: %2 lines, read at %3")
                             .arg(file)
                             .arg(lines)
                             .arg(Now().now().time().toString(QStringLiteral("HH:mm:ss"))));
    }
}

bool LogWindow::findNext(bool backwards) {
    const QString wanted = find_->text();
    found_->clear();
    // An empty field searches nothing and shows no message.
    if (wanted.isEmpty()) return false;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The search starts at the current cursor, so repeated calls step through the matches.
    if (text_->find(wanted, flags)) return true;
    // Round the end: from the other end once more.
    QTextCursor from(text_->document());
    from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    const QTextCursor kept = text_->textCursor();
    // Moving the cursor to the far end lets the second search cover the part the first one
    // skipped.
    text_->setTextCursor(from);
    if (text_->find(wanted, flags)) return true;
    // Restored so the old selection stays when the text is nowhere in the log.
    text_->setTextCursor(kept);
    found_->setText(QStringLiteral("Not found"));
    return false;
}

void LogWindow::openInEditor() {
    // Does nothing when showFile was given no editor.
    if (!editor_.isEmpty()) ShellOpen(editor_, follower_.file(), QString(), 5);
}

}  // namespace harbex
