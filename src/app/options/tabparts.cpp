/*
 * Builds the pieces the option pages share: a right-aligned row with the Exit Options and Help
 * buttons, a button that jumps to one page of the set-up wizard, and a label that does not wrap.
 * Each piece is made through the page's OptionsBinder, by its button or label call.
 */
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/harbexzodi.h"
#include "app/options/optionsbinder.h"
#include "app/options/optionspanel.h"
#include "app/options/optionstabs.h"
#include "platform/platform.h"
#include "wizard/wizard.h"

namespace harbex {

void AddExitAndHelp(QBoxLayout* page, THarbexZoDi& z, OptionsBinder& b, int helpContext) {
    auto* row = new QHBoxLayout;
    // The stretch comes first, so both buttons sit at the right edge of the row.
    row->addStretch(1);
    // The same two buttons on every page, so they keep their names and letters everywhere.
    QPushButton* exit = b.button(QStringLiteral("ExitOptions"), QStringLiteral("E&xit Options"),
                                 [&z] { z.options().ExitOptionsClick(); });
    QPushButton* help = b.button(QStringLiteral("HelpBtn"), QStringLiteral("&Help"),
                                 [helpContext] { Prompts().showHelp(helpContext); });
    // OptionsPanel::helpContext finds this button by its name on the page shown and reads this
    // property, so each page reports its own help number.
    help->setProperty("tag", helpContext);
    row->addWidget(exit);
    row->addWidget(help);
    page->addLayout(row);
}

QPushButton* WizardButton(THarbexZoDi& z, OptionsBinder& b, const QString& name,
                          const QString& caption, int tag, const QString& pageTitle) {
    QPushButton* button = b.button(name, caption, [&z, tag] { z.wizard().JumpToWizardClick(tag); });
    button->setToolTip(QStringLiteral("Opens the set-up wizard's page \"%1\"").arg(pageTitle));
    // The same tag goes to the wizard jump and, as a property, onto the button itself.
    button->setProperty("tag", tag);
    return button;
}

QWidget* Text(OptionsBinder& b, const QString& text) {
    QLabel* label = b.label(text);
    label->setWordWrap(false);
    return label;
}

}  // namespace harbex
