/*
 * Tests LogWindow on its own, without a controller. shown() loads kLog through showFile with an
 * optional editor path, then sizes and shows the window. The tests change the file through world
 * or Files() and wait with WaitUntil for the window to follow, since it picks up changes on its
 * own and not when the test writes. They cover the read-only fixed-pitch view, following appends
 * while at the end, keeping a reader's place, reloading a replaced or newly created file, wrapping
 * search in both directions, and the editor button.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include "log/logwindow.h"
#include "support/waitfor.h"
#include "support/world.h"

namespace harbex::test {
namespace {

const QString kLog = P("C:\\Harbex\\Monday_Harbex.log");

// CRLF lines from "line from" to "line to" inclusive; Lines(1, 3) gives three lines, which the
// view shows joined by \n with no trailing line break.
QByteArray Lines(int from, int to) {
    QByteArray text;
    for (int i = from; i <= to; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    return text;
}

class LogWindowTest : public WorldTest {
  protected:
    // At 600 by 300, 200 lines are taller than the view, which the scrolling tests rely on.
    LogWindow& shown(const QString& editor = QString()) {
        window.showFile(kLog, editor);
        window.resize(600, 300);
        window.show();
        return window;
    }
    QString text() const { return window.textView()->toPlainText(); }
    // ASSERT inside a void helper returns only from the helper, so a test goes on after a failed
    // append and then fails on its wait.
    void append(const QByteArray& bytes) {
        QString error;
        ASSERT_TRUE(Files().appendText(kLog, QString::fromUtf8(bytes), &error))
            << error.toStdString();
    }
    QScrollBar* bar() const { return window.textView()->verticalScrollBar(); }
    // A member, so the window lives through the whole test.
    LogWindow window;
};

TEST_F(LogWindowTest, ShowsTheLogReadOnlyInAFixedWidthFont) {
    world.writeFile(kLog, Lines(1, 3));
    shown();
    EXPECT_EQ(text(), P("line 1\nline 2\nline 3"));
    EXPECT_TRUE(window.textView()->isReadOnly());
    EXPECT_TRUE(QFontInfo(window.textView()->font()).fixedPitch());
    EXPECT_EQ(window.windowTitle(), P("Harbex Log - Monday_Harbex.log"));
    // Only the start of the status line is checked: the path, then the line count.
    EXPECT_TRUE(window.statusLine()->text().startsWith(kLog + P(": 3 lines")));
}

TEST_F(LogWindowTest, FollowsTheFileWhileARunWritesItAndStaysAtTheEnd) {
    world.writeFile(kLog, Lines(1, 200));
    shown();
    ASSERT_GT(bar()->maximum(), 0) << "the test needs a log longer than the window";
    EXPECT_EQ(bar()->value(), bar()->maximum()) << "a log opens at its newest lines";
    for (int round = 0; round < 3; ++round) {
        const int first = 201 + round * 10;
        append(Lines(first, first + 9));
        const QString last = P("line %1").arg(first + 9);
        ASSERT_TRUE(WaitUntil([&] { return text().endsWith(last); })) << round;
        EXPECT_EQ(bar()->value(), bar()->maximum()) << "still at the end after round " << round;
    }
    EXPECT_EQ(window.textView()->document()->blockCount(), 230);
}

TEST_F(LogWindowTest, AReaderWhoScrolledUpKeepsHisPlace) {
    world.writeFile(kLog, Lines(1, 200));
    shown();
    // Scrolling to 10 moves the reader off the end; 60 new lines must leave the bar at 10.
    bar()->setValue(10);
    append(Lines(201, 260));
    ASSERT_TRUE(WaitUntil([&] { return text().endsWith(P("line 260")); }));
    EXPECT_EQ(bar()->value(), 10);
}

TEST_F(LogWindowTest, ALogReplacedAsAWholeIsShownAnew) {
    world.writeFile(kLog, Lines(1, 5));
    shown();
    // A save writes a new file and renames it over the old one.
    QString error;
    // writeText replaces the whole file; the view must show only the two new lines, with none of
    // the old five left.
    ASSERT_TRUE(Files().writeText(kLog, P("first of a new day\r\nsecond"), &error));
    ASSERT_TRUE(WaitUntil([&] { return text() == P("first of a new day\nsecond"); }))
        << text().toStdString();
}

TEST_F(LogWindowTest, ALogNotWrittenYetShowsOnceARunWritesIt) {
    // A file not yet written gives an empty view and a "Not written yet" status until the file
    // appears.
    shown();
    EXPECT_TRUE(text().isEmpty());
    EXPECT_TRUE(window.statusLine()->text().startsWith(P("Not written yet: ") + kLog))
        << window.statusLine()->text().toStdString();
    world.writeFile(kLog, Lines(1, 2));
    ASSERT_TRUE(WaitUntil([&] { return text() == P("line 1\nline 2"); }));
    EXPECT_TRUE(window.statusLine()->text().startsWith(kLog + P(": 2 lines")));
}

TEST_F(LogWindowTest, FindGoesToEachPlaceInTurnRoundTheEndBothWays) {
    world.writeFile(kLog, "copy a OK\r\nfailed b\r\ncopy c OK\r\ncopy d FAILED\r\n");
    shown();
    const struct {
        const char* text;
        bool backwards;
        int line;  // the line the found place is on, or -1 for "Not found"
    } steps[] = {
        {"failed", false, 1}, {"failed", false, 3}, {"failed", false, 1},
        {"failed", true, 3},  {"OK", true, 2},      {"nowhere", false, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        window.findField()->setText(P(step.text));
        const bool found = window.findNext(step.backwards);
        const auto* result = window.findChild<QLabel*>(P("FindResult"));
        if (step.line < 0) {
            EXPECT_FALSE(found);
            EXPECT_EQ(result->text(), P("Not found"));
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_TRUE(result->text().isEmpty());
        const QTextCursor at = window.textView()->textCursor();
        EXPECT_EQ(at.block().blockNumber(), step.line);
        EXPECT_EQ(at.selectedText().compare(P(step.text), Qt::CaseInsensitive), 0);
    }
}

// Without an editor path the button is hidden; with one, a click runs the editor with the log's
// host path as its only argument, which the script records in call.args.
TEST_F(LogWindowTest, OpenInEditorIsThereOnlyWithAnEditorAndHandsItTheFile) {
    world.writeFile(kLog, Lines(1, 1));
    shown();
    EXPECT_TRUE(window.editorButton()->isHidden());

    const QString editor = P("C:\\Harbex\\Editor\\edit.sh");
    world.writeFile(editor,
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/call.part\"\n"
                    "mv \"$(dirname \"$0\")/call.part\" \"$(dirname \"$0\")/call.args\"\n");
    QFile::setPermissions(world.host(editor),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shown(editor);
    ASSERT_FALSE(window.editorButton()->isHidden());
    window.editorButton()->click();
    const QString calls = world.host(P("C:\\Harbex\\Editor\\call.args"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(calls); }));
    QFile file(calls);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), world.host(kLog).toUtf8());
}

}  // namespace
}  // namespace harbex::test
