/*
 * Drives the real WidgetPrompter question box inside the event loop and checks three things. Help
 * or F1 opens the help window on the question's page while the question stays open. A question
 * asked while no window is active is parented to the main window. Closing by the frame answers
 * Cancel. Each test queues zero-delay timers before calling question(), because question() runs a
 * modal loop; those timers fire inside it, find the box through activeModalWidget and play the
 * user.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "platform/prompter.h"
#include "ui/helpwindow.h"

namespace harbex {
namespace {

// Searches every descendant for an exact caption match and returns the first one found in
// findChildren order, or nullptr when no button has that caption.
QPushButton* ButtonNamed(QWidget* window, const QString& caption) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

// The real question box on the offscreen display: Help (and F1) shows the help window on the
// question's page, on top of the question, and leaves the question open; the answer is the
// button pressed after it.
TEST(WidgetPrompter, HelpShowsTheTopicsPageAndNeverClosesTheQuestion) {
    // The same scenario runs twice, once pressing the Help button and once firing the F1 shortcut,
    // with identical expectations.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F1" : "Help button");
        QString pageShown;
        bool questionStayedOpen = false;
        // Fires once question() has entered its modal loop, so the active modal widget is the
        // question box.
        QTimer::singleShot(0, [&] {
            QWidget* question = QApplication::activeModalWidget();
            ASSERT_NE(question, nullptr);
            // The help window is modal too, so this nested timer fires inside the help window's
            // own loop, where it can read the page it shows.
            QTimer::singleShot(0, [&, question] {
                auto* help = qobject_cast<HelpWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(help, nullptr);
                pageShown = help->pageShown();
                // Queued before help->accept(), so it runs after the help window closes and
                // control is back in the question's loop; only then is the question's visibility
                // meaningful.
                QTimer::singleShot(0, [&, question] {
                    questionStayedOpen = question->isVisible();
                    ButtonNamed(question, ButtonCaption(Button::No))->click();
                });
                help->accept();
            });
            // F1 is reached by emitting activated() on the question's HelpContents shortcut rather
            // than by delivering a key press to the offscreen display.
            if (byKey) {
                for (QShortcut* key : question->findChildren<QShortcut*>())
                    if (key->key() == QKeySequence(QKeySequence::HelpContents))
                        emit key->activated();
            } else {
                ButtonNamed(question, ButtonCaption(Button::Help))->click();
            }
        });
        WidgetPrompter prompter;
        // Help context 77 must reach the help window as the page name "77".
        const Button answer = prompter.question(QStringLiteral("Save it?"), IconKind::Warning,
                                                {Button::Yes, Button::No, Button::Help}, 77);
        EXPECT_EQ(answer, Button::No);
        EXPECT_TRUE(questionStayedOpen);
        EXPECT_EQ(pageShown, QStringLiteral("77"));
    }
}

TEST(WidgetPrompter, AQuestionAskedWhileNoWindowIsActiveBelongsToTheMainWindow) {
    QMainWindow main;
    main.show();
    // Clearing the active window means the prompter cannot take its parent from the active window;
    // the assertion below checks that it falls back to the main window.
    QApplication::setActiveWindow(nullptr);  // as at start-up, before the window is activated
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* question = QApplication::activeModalWidget();
        owner = question->parentWidget();
        ButtonNamed(question, ButtonCaption(Button::Yes))->click();
    });
    WidgetPrompter prompter;
    EXPECT_EQ(prompter.question(QStringLiteral("Go?"), IconKind::Confirmation,
                                {Button::Yes, Button::No}, 1),
              Button::Yes);
    EXPECT_EQ(owner, &main) << "so that it opens centred on the main window";
}

TEST(WidgetPrompter, ClosingByTheFrameAnswersCancel) {
    // Closing the modal box as if through its frame must map to Cancel, even though Ok and Help
    // are also offered.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    WidgetPrompter prompter;
    EXPECT_EQ(prompter.question(QStringLiteral("Go?"), IconKind::Error,
                                {Button::Ok, Button::Cancel, Button::Help}, 40),
              Button::Cancel);
}

}  // namespace
}  // namespace harbex
