/*
 * Builds the texts of a finished automatic run's notice and sends them to the notification service
 * on a D-Bus connection. When no service takes the notice, the same texts go to a tray icon's
 * message instead. A click on the notice or on that message opens today's log. The constructor
 * hooks status panels 4 and 7, so that a change there queues one refresh of the tray icon. That
 * refresh shows the icon while the scheduling timer runs and hides it otherwise, unless a run's
 * message is still on it; the destructor removes the hook again.
 */
#include "app/desktopnotices.h"

#include <QApplication>
#include <QDBusConnection>
#include <QStyle>
#include <QSystemTrayIcon>

#include "app/harbexzodi.h"
#include "engine/exporter.h"
#include "log/runlogbook.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "util/utils.h"

namespace harbex {

// The checks go in order of precedence: a day with nothing due wins over everything, then a run
// that stopped before copying, and only an exported run is judged by allCopiesGood().
QString NoticeSummary(const ExportOutcome& outcome) {
    if (outcome.notDueToday) return QStringLiteral("Harbex: no backup due today");
    if (!outcome.exported) return QStringLiteral("Harbex: the backup stopped before copying");
    return outcome.allCopiesGood() ? QStringLiteral("Harbex: backup finished")
                                   : QStringLiteral("Harbex: backup finished with problems");
}

QString NoticeBody(const ExportOutcome& outcome, const QString& setName, const QString& logFile) {
    QString body = setName + QStringLiteral(": ");
    // Built once because two of the branches below end with it; it is empty when notBackedUp is
    // zero, and notBackedUp 3 gives ", 3 not backed up".
    const QString notBackedUp = outcome.notBackedUp > 0
                                    ? QStringLiteral(", ") + QString::number(outcome.notBackedUp) +
                                          QStringLiteral(" not backed up")
                                    : QString();
    // For an exported run with done 120, failed 2, notFound 0 and notBackedUp 0, the last branch
    // gives "<setName>: 120 files backed up, 2 failed." before the log line.
    if (outcome.notDueToday)
        body += QStringLiteral("today is not one of the set's backup days, nothing was due.");
    else if (!outcome.exported)
        body += QStringLiteral("nothing was copied") + notBackedUp + u'.';
    else if (outcome.nothingCollected)
        body += QStringLiteral("no files were collected, nothing was backed up.");
    else if (outcome.aborted)
        body += QStringLiteral("the drives could not be reached, nothing was backed up.");
    else
        body += QString::number(outcome.done) + QStringLiteral(" files backed up, ") +
                QString::number(outcome.failed) + QStringLiteral(" failed") +
                (outcome.notFound > 0 ? QStringLiteral(", ") + QString::number(outcome.notFound) +
                                            QStringLiteral(" not found")
                                      : QString()) +
                notBackedUp + u'.';
    // The log's host path ends every body, whichever branch ran.
    return body + QStringLiteral("\nClick to open the log ") + logFile;
}

DesktopNotices::DesktopNotices(THarbexZoDi& z)
    : z_(z), notifier_(std::make_unique<DesktopNotifier>(QDBusConnection::sessionBus())) {
    // The status bar says when a scheduled wait starts or ends; the timer itself is looked at
    // once the handler that wrote the status has finished arming or stopping it.
    z_.panels.setOnChange([this](int panel) {
        // Changes to any other panel leave the tray alone.
        if (panel == 4 || panel == 7) scheduleTrayRefresh();
    });
}

DesktopNotices::~DesktopNotices() {
    // Emptied so the panels can no longer call a handler that captures this object once it is
    // gone.
    z_.panels.setOnChange({});
}

void DesktopNotices::useBus(const QDBusConnection& bus) {
    // The assignment destroys the previous notifier; later notices go through the new one.
    notifier_ = std::make_unique<DesktopNotifier>(bus);
}

void DesktopNotices::AutomaticRunFinished(const ExportOutcome& outcome) {
    // When disabled nothing is built, so lastSummary and lastBody keep the previous run's texts.
    if (!enabled) return;
    const QString logFile = Files().toHost(z_.settings.LogFileName);
    lastSummary = NoticeSummary(outcome);
    // Both texts are stored before notify, because the fallback below shows them from these
    // fields.
    lastBody = NoticeBody(outcome, FileNameOf(z_.busFile()), logFile);
    // The last callback runs when no notification service takes the notice: it counts the miss and
    // puts the same texts on the tray icon.
    notifier_->notify(
        lastSummary, lastBody, QStringLiteral("Open log"), [this] { openLog(); },
        [this] {
            ++undelivered;
            showTrayMessage();
        });
}

void DesktopNotices::openLog() {
    z_.log().ViewTodaysLog();
}

void DesktopNotices::showTrayMessage() {
    // Without a tray the notice is not shown at all, though the caller has already counted it in
    // undelivered.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    QSystemTrayIcon& icon = tray();
    icon.show();
    icon.showMessage(lastSummary, lastBody);
    // Remembered so that refreshTray leaves the icon up while its message may still be clicked.
    messageShown_ = true;
}

QSystemTrayIcon& DesktopNotices::tray() {
    // The icon is made on first use and has this object as its Qt parent; the theme's "harbex"
    // icon is used when there is one, otherwise a standard drive icon.
    if (!tray_) {
        const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
        tray_ = new QSystemTrayIcon(QIcon::fromTheme(QStringLiteral("harbex"), fallback), this);
        connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] { openLog(); });
        connect(tray_, &QSystemTrayIcon::activated, this, [this] { z_.restoreWindow(); });
    }
    return *tray_;
}

void DesktopNotices::scheduleTrayRefresh() {
    // Several panel changes in one handler make only one refresh, because the flag stays set until
    // the queued call runs.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before refreshing, so a panel change made during the refresh queues another
            // one.
            refreshQueued_ = false;
            refreshTray();
        },
        Qt::QueuedConnection);
}

void DesktopNotices::refreshTray() {
    // Worked out before the tray check, so trayWanted() answers the same whether or not a tray
    // exists.
    trayWanted_ = enabled && z_.ShedTimer.isActive();
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!trayWanted_) {
        // After a run's message the icon stays, so that the message can still be clicked.
        if (tray_ && !messageShown_) tray_->hide();
        return;
    }
    QSystemTrayIcon& icon = tray();
    // The tooltip repeats status panel 4's text.
    icon.setToolTip(QStringLiteral("Harbex: ") + z_.panels.text(4));
    icon.show();
}

}  // namespace harbex
