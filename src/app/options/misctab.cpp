/*
 * Builds the Options panel's page of general and network settings. It is a two-column grid of
 * check boxes, followed by a row of buttons and a box that shows the set file. Every box is made
 * through OptionsBinder from a getter and a click handler. Plain settings write their AppSettings
 * field directly, while boxes with handling of their own go through the controller's setters.
 * Action boxes show a state and run an action on click, leaving the new state to that action.
 * Captured references to the controller mean it must outlive the page.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/harbexzodi.h"
#include "app/options/optionsbinder.h"
#include "app/options/optionstabs.h"
#include "engine/compressor.h"
#include "log/runlogbook.h"
#include "sets/setcommands.h"
#include "sets/setsummary.h"

namespace harbex {
namespace {

// The general and network settings, in the page's order: most are program settings, three are
// the set's or the program's actions (a click executes the action).
QList<QCheckBox*> SettingBoxes(THarbexZoDi& z, OptionsBinder& b) {
    // One helper serves each plain boolean setting through a pointer to its AppSettings member.
    // The getter reads the field and the click writes the box's new state into it, with no further
    // handling.
    auto setting = [&z, &b](const char* name, const char* caption, bool AppSettings::*field) {
        return b.check(
            QString::fromLatin1(name), QString::fromLatin1(caption),
            [&z, field] { return z.settings.*field; },
            [&z, field](bool checked) { z.settings.*field = checked; });
    };
    // An action box: it shows whether the set is zipped, and a click runs ZippedExecute, which
    // decides the new state. It is enabled only while the model's ZippedEnabled holds.
    QCheckBox* zipped = b.action(
        QStringLiteral("ZipFiles1"), QStringLiteral("&Store files in compressed format"),
        [&z] { return z.model.Zipped; }, [&z] { z.compressor().ZippedExecute(); });
    b.enabledWhen(zipped, [&z] { return z.model.ZippedEnabled; });
    // StartUp goes through setStartUp so that its handling runs after the setting changes.
    QCheckBox* startUp = b.check(
        QStringLiteral("StartUp"), QStringLiteral("Launch Harbex when Windows starts"),
        [&z] { return z.settings.StartUp; }, [&z](bool checked) { z.setStartUp(checked); });
    // The list order is the page order, and BuildMiscTab lays it out down the columns.
    return {
        setting("AbortBox", "&Abort Backups on Network Errors", &AppSettings::AbortBox),
        setting("MoveDrives", "&Move Disconnected Drives to List (Don't Delete)",
                &AppSettings::MoveDrives),
        setting("RestoreDrives", "&Restore Files to Active List on Save",
                &AppSettings::RestoreDrives),
        setting("QuitAfterAuto", "&Close Harbex After Automatic Actions",
                &AppSettings::QuitAfterAuto),
        setting("AlwaysBuildNet", "Always build Network List", &AppSettings::AlwaysBuildNet),
        setting("Showneterrors", "Displa&y Network Connection errors", &AppSettings::Showneterrors),
        zipped,
        b.action(
            QStringLiteral("EnableLog"), QStringLiteral("&Enable Log File"),
            [&z] { return z.settings.EnabLog; }, [&z] { z.log().EnabLogExecute(); }),
        b.action(
            QStringLiteral("DelTemp"), QStringLiteral("Delete &Temporary files after backup"),
            [&z] { return z.settings.DelTemps; }, [&z] { z.compressor().DelTempsExecute(); }),
        setting("ShowSplash", "Show splash screen at startup", &AppSettings::ShowSplash),
        setting("Duplicates", "Handle Duplicates", &AppSettings::Duplicates),
        setting("SaveOnExit", "Sa&ve Backup Set on Exit", &AppSettings::SaveOnExit),
        setting("SearchErrors", "&Notify me if errors occur in common file search",
                &AppSettings::SearchErrors),
        startUp,
        b.check(
            QStringLiteral("LocalMode"), QStringLiteral("&Local Mode"),
            [&z] { return z.settings.LocalMode; }, [&z](bool checked) { z.setLocalMode(checked); }),
        setting("NoAB", "&Ignore A and B Drives", &AppSettings::NoAB),
        setting("LogNetSearch", "Log Networ&k search output", &AppSettings::LogNetSearch),
        setting("VerifyContent", "Verify copies by content", &AppSettings::VerifyContent),
        setting("SkipHidden", "Skip hidden files and folders (names beginning with a dot)",
                &AppSettings::SkipHidden),
    };
}

}  // namespace

QWidget* BuildMiscTab(THarbexZoDi& z, OptionsBinder& b) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    const QList<QCheckBox*> boxes = SettingBoxes(z, b);
    // Two columns, read top to bottom, left column first.
    const int rows = static_cast<int>((boxes.size() + 1) / 2);
    // With the 19 boxes listed, rows is (19+1)/2 = 10. Box 9 lands at row 9 of column 0, and box
    // 10 at row 0 of column 1. The left column holds 10 boxes and the right 9.
    for (int i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], i % rows, i / rows);
    // The stretch below the last row keeps the boxes packed at the top of the group.
    grid->setRowStretch(rows, 1);
    layout->addWidget(group);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(WizardButton(z, b, QStringLiteral("SpeedButton15"),
                                    QStringLiteral("Start-up O&ptions"), 11,
                                    QStringLiteral("Scheduling 1")));
    QPushButton* logging =
        WizardButton(z, b, QStringLiteral("LogOptionsBtn"), QStringLiteral("Lo&gging Options"), 13,
                     QStringLiteral("Log Options"));
    // The logging options button is enabled only while the log's LogOptionsBtnEnabled says so.
    b.enabledWhen(logging, [&z] { return z.log().LogOptionsBtnEnabled; });
    buttons->addWidget(logging);
    buttons->addWidget(b.button(QStringLiteral("Defsbtn"), QStringLiteral("&Defaults"),
                                [&z] { z.sets().DefsbtnClick(); }));
    // The box shows the summary's DisplayBUSFile state, and a click passes the new state to
    // ShowBus.
    buttons->addWidget(b.check(
        QStringLiteral("DisplayBUSFile"), QStringLiteral("Show B&US file"),
        [&z] { return z.summary().DisplayBUSFile; },
        [&z](bool checked) { z.summary().ShowBus(checked); }));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    AddExitAndHelp(layout, z, b, 59);
    return page;
}

}  // namespace harbex
