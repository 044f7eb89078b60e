/*
 * Shows messages and questions as modal boxes parented to DialogOwner's window. message uses a
 * stock QMessageBox titled with the application name, while question builds a QuestionBox with an
 * icon, the text as plain text and one push button per entry in the given order. The Help button
 * and F1 open the help topic and leave the box open; any other button records its answer and
 * accepts. When the box closes with no recorded answer, question turns that into the first escape
 * answer the button list offers.
 */
#include "platform/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/helpwindow.h"

namespace harbex {
namespace {

// The CR LF pair is replaced before lone CRs so that it gives one line break, not two: "a\r\nb"
// becomes "a\nb", whereas the other order would give "a\n\nb".
QString DisplayText(QString text) {
    // Texts use a lone CR as a line break, as the original message boxes did.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QStyle::StandardPixmap PixmapFor(IconKind icon) {
    switch (icon) {
        case IconKind::Warning:
            return QStyle::SP_MessageBoxWarning;
        case IconKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case IconKind::Information:
            return QStyle::SP_MessageBoxInformation;
        case IconKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
    }
    // Reached only for a value outside the named IconKind values; such a value gets the
    // information icon.
    return QStyle::SP_MessageBoxInformation;
}

QString TitleFor(IconKind icon) {
    switch (icon) {
        case IconKind::Warning:
            return QStringLiteral("Warning");
        case IconKind::Error:
            return QStringLiteral("Error");
        case IconKind::Information:
            return QStringLiteral("Information");
        case IconKind::Confirmation:
            return QStringLiteral("Confirm");
    }
    return QString();
}

// QMessageBox closes on every button, Help included; this box keeps itself open for Help.
class QuestionBox : public QDialog {
  public:
    QuestionBox(const QString& text, IconKind icon, const Buttons& buttons, int helpContext)
        : QDialog(DialogOwner()) {
        setWindowTitle(TitleFor(icon));
        auto* iconLabel = new QLabel;
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        iconLabel->setPixmap(style()->standardIcon(PixmapFor(icon)).pixmap(size, size));
        auto* textLabel = new QLabel(DisplayText(text));
        // Plain text, so a text containing "<" or "&" is shown as written rather than taken as
        // rich text.
        textLabel->setTextFormat(Qt::PlainText);
        auto* top = new QHBoxLayout;
        top->addWidget(iconLabel, 0, Qt::AlignTop);
        top->addWidget(textLabel, 1);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (Button button : buttons) {
            auto* push = new QPushButton(ButtonCaption(button));
            // The first button in the list becomes the default one, pressed by Enter.
            if (button == buttons.first()) push->setDefault(true);
            connect(push, &QPushButton::clicked, this, [this, button, helpContext] {
                // Help returns without accept(), so the box stays open and answer_ keeps its
                // earlier value.
                if (button == Button::Help) {
                    ShowHelpTopic(helpContext);
                    return;
                }
                answer_ = button;
                accept();
            });
            row->addWidget(push);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(row);
        // F1 shows the question's help as its Help button does, with or without the button.
        auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
        connect(f1, &QShortcut::activated, this, [helpContext] { ShowHelpTopic(helpContext); });
    }
    Button answer() const { return answer_; }

  private:
    // Stays None when the box closes without a non-Help button, as by Escape or the window frame.
    Button answer_ = Button::None;
};

}  // namespace

// The active window comes first; otherwise it is the first visible QMainWindow among the top-level
// widgets; with neither, the result is nullptr and the box has no parent.
QWidget* DialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

QString ButtonCaption(Button button) {
    switch (button) {
        case Button::Yes:
            return QStringLiteral("&Yes");
        case Button::No:
            return QStringLiteral("&No");
        case Button::Ok:
            // OK and Cancel carry no "&" mnemonic, unlike the other captions.
            return QStringLiteral("OK");
        case Button::Cancel:
            return QStringLiteral("Cancel");
        case Button::Abort:
            return QStringLiteral("&Abort");
        case Button::Ignore:
            return QStringLiteral("&Ignore");
        case Button::Retry:
            return QStringLiteral("&Retry");
        case Button::Help:
            return QStringLiteral("&Help");
        case Button::None:
            break;
    }
    // None, and any value outside the enum, get an empty caption.
    return QString();
}

void WidgetPrompter::showHelp(int helpContext) {
    ShowHelpTopic(helpContext);
}

void WidgetPrompter::message(const QString& text) {
    QMessageBox box(DialogOwner());
    box.setWindowTitle(QApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    box.exec();
}

Button WidgetPrompter::question(const QString& text, IconKind icon, const Buttons& buttons,
                                int helpContext) {
    QuestionBox box(text, icon, buttons, helpContext);
    box.exec();
    // Closing by the window frame counts as the escape answer: Cancel, No or Abort if offered.
    if (box.answer() == Button::None) {
        for (Button escape : {Button::Cancel, Button::No, Button::Abort})
            if (buttons.contains(escape)) return escape;
    }
    return box.answer();
}

}  // namespace harbex
