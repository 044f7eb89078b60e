/*
 * Builds the program's main window and owns its parts: each helper is made in the constructor with
 * a reference back to the window, and the ones that record a run's troubles share one RunProblems.
 * Named commands are registered in buildCommands and then placed by name into the menus and the
 * tool bar. The middle of the window is a stack of the title text, the Options panel and the
 * wizard view. refreshOptionsPanel chooses among them, updates the set text view and copies the
 * settings into the checkable menu items. Start-up work is queued until after the window is first
 * shown.
 */
#include "app/harbexzodi.h"

#include "app/options/optionspanel.h"

#include "app/countdownpanel.h"
#include "app/desktopnotices.h"
#include "app/toolbaricons.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "browser/filebrowser.h"
#include "commonfiles/commonfiles.h"
#include "drives/dailyfolders.h"
#include "drives/drivediscovery.h"
#include "drives/drivelists.h"
#include "engine/archivenames.h"
#include "engine/archivenaming.h"
#include "engine/backuprun.h"
#include "engine/collector.h"
#include "engine/compressor.h"
#include "engine/engines.h"
#include "engine/exporter.h"
#include "engine/runproblems.h"
#include "log/runlogbook.h"
#include "platform/platform.h"
#include "schedule/autoruns.h"
#include "schedule/sequencelist.h"
#include "schedule/sequencer.h"
#include "sets/setcommands.h"
#include "sets/setreaderwriter.h"
#include "sets/setsummary.h"
#include "tools/launchatstartup.h"
#include "tools/rizivezur.h"
#include "ui/archivesform.h"
#include "ui/helppages.h"
#include "wizard/sourcepages.h"
#include "wizard/wizard.h"
#include "wizard/wizardpages.h"
#include "wizard/wizardview.h"

namespace harbex {

// Members are built in their declaration order in the class; problems_ comes first here because
// several later parts take a reference to it.
THarbexZoDi::THarbexZoDi(QWidget* parent)
    : QMainWindow(parent),
      problems_(std::make_unique<RunProblems>()),
      setFile_(std::make_unique<SetReaderWriter>(*this)),
      sets_(std::make_unique<SetCommands>(*this)),
      summary_(std::make_unique<SetSummary>(*this)),
      log_(std::make_unique<RunLogBook>(*this)),
      collector_(std::make_unique<Collector>(*this, *problems_)),
      sequence_(std::make_unique<SequenceList>(*this)),
      sequencer_(std::make_unique<Sequencer>(*this)),
      autoRuns_(std::make_unique<AutoRuns>(*this)),
      engines_(std::make_unique<Engines>(*this, *problems_)),
      naming_(std::make_unique<ArchiveNaming>(*this)),
      archiveNames_(std::make_unique<ArchiveNamesList>(*this)),
      compressor_(std::make_unique<Compressor>(*this, *problems_)),
      discovery_(std::make_unique<DriveDiscovery>(*this)),
      driveLists_(std::make_unique<DriveLists>(*this)),
      dailyFolders_(std::make_unique<DailyFolders>(*this)),
      monitor_(std::make_unique<RizIvezur>(*this)),
      exporter_(std::make_unique<Exporter>(*this, *problems_)),
      backupRun_(std::make_unique<BackupRun>(*this, *problems_)),
      wizard_(std::make_unique<Wizard>(*this)),
      commonFiles_(std::make_unique<CommonFiles>(*this)),
      fileBrowser_(std::make_unique<FileBrowser>(*this)),
      launcher_(std::make_unique<LaunchAtStartUp>(*this)),
      notices_(std::make_unique<DesktopNotices>(*this)) {
    setWindowTitle(QStringLiteral("Harbex"));
    resize(860, 560);
    // Defaults come first so every part finds usable settings before LoadSettings replaces them
    // with the stored ones.
    settings = AppSettings::Defaults(programFolder(), CurrentPlatform().defaults);
    // Until the settings are read, status panel 1 shows its design text.
    settings.BusFile = QStringLiteral("BUSFILE");
    NetworkList = std::make_unique<QStringList>();
    // Known from the start: Local Mode switched on early in start-up already writes the file.
    NetworkListFile =
        DriveDiscovery::NetworkListFileFor(programFolder(), CurrentPlatform().programFile);
    // Sets Timer and Delay from the default TimerInterval; LoadSettings does this again once the
    // stored value is known.
    applyCountdownInterval();
    // Intervals in milliseconds: one minute, one second and five seconds.
    ShedTimer.setInterval(60000);
    MidnightTimer.setInterval(1000);
    ShutDown.setInterval(5000);
    connect(&ShutDown, &QTimer::timeout, this, &THarbexZoDi::ShutDownTimer);
    // Whatever a command changed, the window shows it afterwards.
    commands.setAfterEach([this] { refreshOptionsPanel(); });
    // Order matters: buildMenus and buildToolBar look commands up by name, so every command must
    // exist first, and buildCentralArea ends with refreshOptionsPanel, which sets the check marks
    // of actions made here.
    buildCommands();
    buildMenus();
    buildToolBar();
    buildCentralArea();
    panels.attach(statusBar());
    // F1 opens the help page of what the window shows.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // The help topic is asked for when F1 is pressed, so it follows whatever the window shows at
    // that moment.
    connect(help, &QShortcut::activated, this, [this] { Prompts().showHelp(helpContextShown()); });
    // Coming back to the program shows the wizard's page again, with its background.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) wizard_->ApplicationActivated();
            });
    // Made after the parts above because it takes the archive names list; the window is its
    // parent.
    archivesForm_ = std::make_unique<TArchivesForm>(*archiveNames_, this);
    // The set's path has one owner, the "Bus File" setting; status panel 1 shows it.
    panels.bind(
        1, [this] { return settings.BusFile; },
        [this](const QString& path) { settings.BusFile = path; });
}

THarbexZoDi::~THarbexZoDi() = default;

// Clears the problem list and starts the collector's run record, but only when no run is going on.
void THarbexZoDi::startRunProblems() {
    // A command started during a run's pauses must not forget what that run found.
    if (RunInProgress()) return;
    problems_->clear();
    collector_->startRun();
}

QString THarbexZoDi::programFolder() const {
    return CurrentPlatform().programFolder;
}

void THarbexZoDi::showEvent(QShowEvent* event) {
    // As long as Activated is false, each show queues FormActivate, which then runs after the show
    // event has been handled.
    QMainWindow::showEvent(event);
    // Start-up runs once the window is on screen, as at its first activation.
    if (!Activated)
        QMetaObject::invokeMethod(this, &THarbexZoDi::FormActivate, Qt::QueuedConnection);
}

bool THarbexZoDi::event(QEvent* event) {
    // A hint of a menu item or tool button shows as its tooltip; shown in the status bar it would
    // hide the eight panels while the pointer rests there.
    if (event->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(event);
}

void THarbexZoDi::buildCommands() {
    SetCommands& s = *sets_;
    SetReaderWriter& f = *setFile_;
    SetSummary& summary = *summary_;
    RunLogBook& l = *log_;
    Collector& c = *collector_;
    DriveLists& d = *driveLists_;
    // Registers one command by name with its menu text, hint and handler, through the window's
    // command list.
    auto add = [this](const char* name, const char* text, const char* hint,
                      std::function<void()> handler, bool built = true) {
        commands.add(QString::fromLatin1(name), QString::fromLatin1(text),
                     QString::fromLatin1(hint), std::move(handler), built);
    };
    // Files
    add("LoadSet", "&Load Backup Set", "Load Backup Set",
        [&f] { f.LoadbackupsetClick(LoadSender::Command); });
    add("SavebackupSet2", "&Save backup Set", "Save the backup set",
        [&s] { s.SavebackupSet2Click(); });
    add("Savebkset", "Save Backup Set &As", "Save Backup Set", [&s] { s.Savedlg(); });
    add("CreateBackupSet", "&Create Backup set", "Create a new backup set",
        [&s] { s.CreateBackupSetClick(); });
    add("ExitNB", "&Quit Harbex", "Quit Harbex", [this] { Exit1Click(); });
    // Backup
    // Collect and Compress by themselves begin what a later Export reports on.
    const auto collect = [this, &c] {
        startRunProblems();
        c.CollectClick();
    };
    // Two names share one handler here: CollectFiles is placed in the Backup menu, Collect is a
    // second name for the same work; the compress and export pairs below follow the same pattern.
    add("CollectFiles", "Collect Files", "Collect the files to back up", collect);
    add("Collect", "Collect Files", "Collect the files to back up", collect);
    Compressor& zip = *compressor_;
    const auto compress = [this, &zip] {
        startRunProblems();
        zip.ZipupClick();
    };
    add("CreateZipFiles", "Create Zip Files", "Create Zip Files", compress);
    add("Zipup", "Create Zip Files", "Create Zip Files", compress);
    add("FileBrowserBtn", "File Browser", "Build your backup from randomly selected files",
        [this] { fileBrowser_->FileBrowserBtnClick(); });
    add("ArchiveBtn", "Named Archive Editor", "Opens the Named Archive Editor",
        [this] { archiveNames_->ArchiveClick(); });
    add("ExportFiles", "Export Files", "Copy the collected files to their destinations",
        [this] { exporter_->ExportFiles(RunSender::ExportCommand); });
    add("StartExport", "Export Files", "Copy the collected files to their destinations",
        [this] { exporter_->ExportFiles(RunSender::ExportCommand); });
    // StartBackup and DoAll both run DoAllClick and differ only in the sender they pass.
    add("StartBackup", "Start Backup", "Start Backup",
        [this] { backupRun_->DoAllClick(RunSender::StartBackup); });
    add("DoAll", "Backup All", "Collect, compress and copy the backup set",
        [this] { backupRun_->DoAllClick(RunSender::BackupAll); });
    add("ViewBackupOperation", "View Backup Operation", "View Backup Operation",
        [&summary] { summary.ViewBackupOperation1Click(); });
    add("ViewLogFile", "&View Log File", "View Log File", [&l] { l.ViewLogFile1Click(); });
    add("ClearLog", "Clear Log", "Clear Log", [&l] { l.ClearLog1Click(); });
    add("StopSheduledbackups", "Stop Sheduled backups", "Stop Sheduled backups",
        [this] { autoRuns_->StopSheduledbackups1Click(); });
    add("CreateDailys", "Create Dailys", "Create Daily Folders",
        [this] { dailyFolders_->SetUpDirsClick(); });
    add("Network", "Test Network Connections", "Test Network Connections", [&d] { d.mapnet(); });
    // Wizard
    add("NewBackupset", "New Backup set", "New Backup set", [&s] { s.NewBackupset1Click(); });
    add("EditExisting", "Edit Existing", "Edit Existing", [&s] { s.EditExisting1Click(); });
    add("WizardBtn", "Wizard", "Start the set-up wizard", [this] { WizardBtnClick(); });
    // Options
    add("Summary", "Summary", "Show Backup summary", [&summary] { summary.SummaryClick(); });
    add("SummaryBtn", "Summary", "Show Backup summary", [&summary] { summary.SummaryClick(); });
    add("Showoptions", "&Options", "Show Options", [this] { options_->OptionsClick(); });
    add("OptionsBtn", "Options", "Show Options", [this] { options_->OptionsClick(); });
    add("SetDefaults", "Set Defaults", "Set Defaults", [&s] { s.DefsbtnClick(); });
    add("CommonFiles1", "Common Files", "Common Files",
        [this] { commonFiles_->Documents1Click(); });
    // These three get no handler because they are checkable; their work is connected to triggered
    // further down, so the new checked state reaches the setter.
    add("DisplayBUSFile", "Show BUS file", "Show BUS file", nullptr);
    add("EnabLog", "Enable Log File", "Enable Log File", nullptr);
    add("FindMappedDrives1", "Build &Network Drives List", "Build Network Drives List",
        [this] { discovery_->FindMappedDrives1Click(); });
    add("LocalMode", "Local Mode", "Local drives instead of network drives", nullptr);
    // Standard key sequences, so the keys follow the desktop's usual bindings for open, save and
    // quit.
    commands.action(QStringLiteral("LoadSet"))->setShortcut(QKeySequence::Open);
    commands.action(QStringLiteral("SavebackupSet2"))->setShortcut(QKeySequence::Save);
    commands.action(QStringLiteral("ExitNB"))->setShortcut(QKeySequence::Quit);
    // Menu items that show a value: the same setter as the value's box on the Options panel.
    QAction* showBus = commands.action(QStringLiteral("DisplayBUSFile"));
    showBus->setCheckable(true);
    // ShowBus receives the action's new checked state directly.
    connect(showBus, &QAction::triggered, this,
            [this](bool checked) { summary_->ShowBus(checked); });
    QAction* enabLog = commands.action(QStringLiteral("EnabLog"));
    enabLog->setCheckable(true);
    // EnabLogExecute takes no state; refreshOptionsPanel afterwards sets the item's check from
    // settings.EnabLog through showSettingsInActions.
    connect(enabLog, &QAction::triggered, this, [this] {
        log_->EnabLogExecute();
        refreshOptionsPanel();
    });
    QAction* localMode = commands.action(QStringLiteral("LocalMode"));
    localMode->setCheckable(true);
    connect(localMode, &QAction::triggered, this, [this](bool checked) {
        setLocalMode(checked);
        refreshOptionsPanel();
    });
}

void THarbexZoDi::buildMenus() {
    // An empty name stands for a separator and every other name must be a registered command, so
    // the Files menu gets four items, a separator and then Quit.
    auto menu = [this](const char* title, std::initializer_list<const char*> names) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(title));
        for (const char* name : names) {
            if (QString::fromLatin1(name).isEmpty())
                m->addSeparator();
            else
                m->addAction(commands.action(QString::fromLatin1(name)));
        }
        return m;
    };
    menu("&Files", {"LoadSet", "SavebackupSet2", "Savebkset", "CreateBackupSet", "", "ExitNB"});
    menu("&Backup",
         {"CollectFiles", "CreateZipFiles", "ExportFiles", "StartBackup", "", "ViewBackupOperation",
          "", "ViewLogFile", "ClearLog", "", "StopSheduledbackups"});
    menu("Backup &Wizard", {"NewBackupset", "EditExisting"});
    menu("&Options",
         {"Summary", "SetDefaults", "Showoptions", "CommonFiles1", "", "EnabLog", "DisplayBUSFile",
          "", "FindMappedDrives1", "LocalMode", "Network", "CreateDailys"});
}

void THarbexZoDi::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    // Each tool names a command from buildCommands; the button and the menu item share one
    // QAction, so text, enabled state and check mark stay the same in both.
    for (const ToolIcon& tool : ToolbarIcons()) {
        QAction* action = commands.action(QString::fromLatin1(tool.command));
        action->setIcon(IconOf(tool, style()));
        bar->addAction(action);
    }
}

void THarbexZoDi::buildCentralArea() {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    // The middle shows the program's name, or the Options panel over it while that is in use.
    middle_ = new QStackedWidget;
    centralText_ = new QLabel;
    centralText_->setAlignment(Qt::AlignCenter);
    centralText_->setTextFormat(Qt::RichText);
    middle_->addWidget(centralText_);
    options_ = new OptionsPanel(*this);
    middle_->addWidget(options_);
    // The wizard lies over both while it is in use.
    wizardView_ = new WizardView(*this);
    middle_->addWidget(wizardView_);
    layout->addWidget(middle_, 1);
    // The set text as last read or composed ("Show BUS file"), at the bottom of the window.
    netsaveView_ = new QPlainTextEdit;
    netsaveView_->setObjectName(QStringLiteral("Netsave"));
    netsaveView_->setReadOnly(true);
    netsaveView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    netsaveView_->setMaximumHeight(160);
    layout->addWidget(netsaveView_);
    setCentralWidget(area);
    countdown_ = new CountdownPanel(*this);
    // Both refreshes run here so the first view is complete before any settings are read.
    refreshCentralArea();
    refreshOptionsPanel();
}

void THarbexZoDi::refreshCentralArea() {
    // Does nothing when called before buildCentralArea has made the label.
    if (!centralText_) return;
    centralText_->setText(
        QStringLiteral("<div style='color:#1f4e79'><p style='font-size:28pt; font-weight:bold'>"
                       "Harbex</p><p style='font-size:11pt'>Configurable backup solutions for "
                       "small to medium networks</p></div>"));
}

int THarbexZoDi::helpContextShown() const {
    // The wizard wins, then the Options panel, else the contents topic, the same precedence
    // refreshOptionsPanel uses to choose the page.
    if (wizard_->visible()) return PageInfo(wizard_->activePage()).helpTopic;
    if (view.OptionsVisible) return options_->helpContext();
    return kHelpContents;
}

void THarbexZoDi::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void THarbexZoDi::handleMessages() {
    // Lets the platform's waits handle pending messages, so long work in the parts can keep the
    // window responsive.
    CurrentPlatform().waits->processPendingMessages();
}

void THarbexZoDi::LoadSettings() {
    // Replaces every setting, including the placeholder BusFile from the constructor; panel 1 is
    // shown again so it displays the stored path.
    settings =
        ReadSettings(*CurrentPlatform().registry, programFolder(), CurrentPlatform().defaults);
    panels.show(1);
    // Timer intervals then follow the stored TimerInterval, and the menu checks follow the stored
    // flags.
    applyCountdownInterval();
    showSettingsInActions();
    // A stored "StartUp" runs its handling, as checking the box does.
    if (settings.StartUp) launcher_->StartUpClick();
}

void THarbexZoDi::DelayTimeChange(int seconds) {
    // The intervals change only when setDelayTime reports that the new value was taken.
    if (settings.setDelayTime(seconds)) applyCountdownInterval();
}

void THarbexZoDi::applyCountdownInterval() {
    Timer.setInterval(settings.TimerInterval);
    // Delay ticks fifty times as often as Timer: a TimerInterval of 5000 ms gives a Delay of 100
    // ms, and integer division turns anything under 50 ms into 0.
    Delay.setInterval(settings.TimerInterval / 50);
}

void THarbexZoDi::showSettingsInActions() {
    commands.action(QStringLiteral("EnabLog"))->setChecked(settings.EnabLog);
    commands.action(QStringLiteral("LocalMode"))->setChecked(settings.LocalMode);
    commands.action(QStringLiteral("DisplayBUSFile"))->setChecked(summary_->DisplayBUSFile);
}

void THarbexZoDi::SaveSettings() {
    QString error;
    // A failed write shows the registry's message; the settings in memory stay as they are.
    if (!WriteSettings(*CurrentPlatform().registry, settings, &error)) Prompts().message(error);
}

bool THarbexZoDi::saveSetText(const QString& path) {
    QString error;
    // Netsave is written as it stands; false tells the caller that nothing was saved after the
    // message is shown.
    if (Files().writeText(path, Netsave, &error)) return true;
    Prompts().message(error);
    return false;
}

void THarbexZoDi::showOptionsPanel(const QString& tab) {
    // The flag and tab are set before the refresh so that it shows the panel on the right page.
    view.OptionsVisible = true;
    view.OptionsTab = tab;
    refreshOptionsPanel();
    // The keyboard works on the panel at once (Ctrl+Tab moves between its pages).
    if (!options_->isAncestorOf(QApplication::focusWidget())) options_->setFocus();
}

void THarbexZoDi::refreshOptionsPanel() {
    if (!options_) return;
    options_->refresh();
    // The wizard view takes the middle whenever the wizard is visible; otherwise the
    // OptionsVisible flag picks the panel or the title text.
    if (wizardView_ && wizard_->visible()) {
        wizardView_->refresh();
        middle_->setCurrentWidget(wizardView_);
    } else {
        middle_->setCurrentWidget(view.OptionsVisible ? static_cast<QWidget*>(options_)
                                                      : centralText_);
    }
    QString text = Netsave;
    // The set text has CRLF line ends and the view gets LF ones; the view is replaced only when
    // its text differs, so an unchanged view keeps its cursor and scroll position.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (netsaveView_->toPlainText() != text) netsaveView_->setPlainText(text);
    netsaveView_->setVisible(view.NetsaveVisible);
    // Runs after each command through setAfterEach, so the menu checks follow settings changed by
    // any command.
    showSettingsInActions();
}

void THarbexZoDi::hideOptionsPanel() {
    view.OptionsVisible = false;
    refreshOptionsPanel();
}

void THarbexZoDi::setInternal(bool checked) {
    // The setting changes before the engines' click handling runs, because that handling works
    // from the new value; setStartUp follows the same order.
    settings.internal = checked;
    engines_->internalClick();
}

void THarbexZoDi::setLocalMode(bool checked) {
    // The box changes first; its click handling then asks whether to rebuild the lists.
    settings.LocalMode = checked;
    discovery_->LocalModeClick();
}

void THarbexZoDi::WizardBtnClick() {
    wizard_->WizardBtnClick();
}

void THarbexZoDi::setStartUp(bool checked) {
    settings.StartUp = checked;
    launcher_->StartUpClick();
}

void THarbexZoDi::SetFileTypeCaptions() {
    commonFiles_->SetFileTypeCaptions();
}

void THarbexZoDi::refreshCountdownPanel() {
    if (countdown_) countdown_->refresh();
}

void THarbexZoDi::restoreWindow() {
    // A maximised window stays maximised; only the minimised state is left.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    // A hidden window only has its minimised flag cleared; it is not raised or activated.
    if (!isVisible()) return;
    raise();
    activateWindow();
}

}  // namespace harbex
