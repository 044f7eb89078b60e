#include "engine/backuprun.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <optional>

#include "app/harbexzodi.h"
#include "commonfiles/filetypegroups.h"
#include "commonfiles/search.h"
#include "engine/collector.h"
#include "engine/compressor.h"
#include "engine/exporter.h"
#include "engine/runproblems.h"
#include "engine/temporaryfiles.h"
#include "log/runlogbook.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "util/datetimetext.h"
#include "util/listfile.h"
#include "util/stringutils.h"
#include "util/utils.h"
#include "util/weekdays.h"

namespace harbex {

void BackupRun::DoAllClick(RunSender sender) {
    // A run started from inside a run (a click or a countdown during a copy) would replace the
    // lists the first one is working through.
    if (running_ || z_.exporter().running()) return;
    const QScopedValueRollback<bool> running(running_, true);
    NotStartedReason.clear();
    problems_.clear();
    z_.collector().startRun();
    z_.exporter().forgetOutcome();
    const THarbexZoDi::RunScope scope(z_);
    const QString setHost = Files().toHost(z_.busFile());
    // A set that has no file yet cannot be run by another process.
    std::optional<RunLock> setLock;
    if (!setHost.isEmpty()) setLock.emplace(Files().toHost(z_.programFolder()), setHost);
    if (setLock && !lockSet(*setLock)) return;
    if (NothingToCopyOn(z_.model, Now().today())) {
        z_.exporter().NothingDueToday();
        return;
    }
    // Only a run that makes files in the temporary folder waits for it: a set with nothing
    // to rename runs beside another set.
    Collector& collector = z_.collector();
    collector.beforeTemporaryFiles = [this] { return useTemporaryFolder(); };
    const auto release = qScopeGuard([this, &collector] {
        collector.beforeTemporaryFiles = nullptr;
        temporaryLock_.reset();
    });
    if (z_.model.Zipped && !useTemporaryFolder()) return;
    run(sender);
}

void BackupRun::run(RunSender sender) {
    z_.TempArchives.clear();
    const bool listed = buildBackupList();
    // Refused while it waited for the temporary folder: it ends as a run that never started.
    if (!NotStartedReason.isEmpty()) return;
    if (!listed) {
        z_.exporter().EndWithoutExport(z_.StopRequested
                                           ? QStringLiteral("Backup stopped: Harbex is closing")
                                           : QStringLiteral("Backup aborted before copying"));
        return;
    }
    if (!z_.model.Zipped) {
        z_.exporter().ExportFiles(sender);
        return;
    }
    const QString compressionFailed = QStringLiteral("File Compression error, Backup aborted");
    if (!z_.compressor().CompressFiles()) {
        // Shown in every mode where someone can see it; an unattended run has it in its report.
        if (!z_.StopRequested && !Prompts().unattended()) Prompts().message(compressionFailed);
        z_.exporter().EndWithoutExport(z_.StopRequested
                                           ? QStringLiteral("Backup stopped: Harbex is closing")
                                           : compressionFailed);
        return;
    }
    // The backup list now holds the archives this run made in the temporary folder: the only
    // archives that deleting temporary files after the export may remove.
    z_.TempArchives = z_.BackupSet;
    WaitSeconds(1);
    z_.exporter().ExportFiles(sender);
}

bool BackupRun::lockSet(RunLock& lock) {
    QString holder;
    if (lock.tryLock(&holder)) return true;
    refuse(QStringLiteral("The set ") + z_.busFile() +
           QStringLiteral(" is being backed up already by ") + holder +
           QStringLiteral("; this run was not started."));
    return false;
}

// Two runs in one temporary folder would mix their renamed copies, list files and archives, so
// the second one waits, saying for whom, and gives up after a while.
bool BackupRun::useTemporaryFolder() {
    if (temporaryLock_ && temporaryLock_->locked()) return true;
    if (!NotStartedReason.isEmpty()) return false;
    temporaryLock_ = std::make_unique<TemporaryFolderLock>();
    TemporaryFolderLock& lock = *temporaryLock_;
    const QString folder = RemoveBackslash(z_.settings.ZipTemp);
    const QDateTime giveUp = Now().now().addSecs(TemporaryFolderWaitSeconds);
    bool told = false;
    for (;;) {
        QString detail;
        switch (lock.tryLock(folder, z_.busFile(), &detail)) {
            case TemporaryFolderLock::Result::Locked:
                clearStaleWorkingFiles();
                return true;
            case TemporaryFolderLock::Result::Failed:
                // Without a usable temporary folder the run can still copy; whatever needs the
                // folder fails later and is named.
                problems_.note(QStringLiteral("The temporary folder ") + folder +
                               QStringLiteral(" could not be locked (") + detail + u')');
                return true;
            case TemporaryFolderLock::Result::Busy:
                break;
        }
        if (z_.StopRequested || Now().now() >= giveUp) {
            const int waited = TemporaryFolderWaitSeconds;
            refuse(QStringLiteral("The temporary folder ") + folder +
                   QStringLiteral(" is in use by ") + detail +
                   QStringLiteral("; this run gave up after waiting ") +
                   (waited >= 60 ? QString::number(waited / 60) + QStringLiteral(" minutes")
                                 : QString::number(waited) + QStringLiteral(" seconds")) +
                   QStringLiteral(", nothing was backed up."));
            return false;
        }
        const QString waiting = QStringLiteral("Waiting for the temporary folder ") + folder +
                                QStringLiteral(", in use by ") + detail;
        z_.panels.set(4, waiting);
        z_.panels.repaint();
        if (!told && onWaiting) onWaiting(waiting);
        told = true;
        WaitMilliseconds(500);
    }
}

void BackupRun::clearStaleWorkingFiles() {
    const QStringList removed = RemoveStaleWorkingFiles(RemoveBackslash(z_.settings.ZipTemp));
    if (!removed.isEmpty())
        problems_.note(QStringLiteral("Removed what a stopped run left half made: ") +
                       removed.join(QStringLiteral(", ")));
}

void BackupRun::refuse(const QString& reason) {
    NotStartedReason = reason;
    const QDateTime now = Now().now();
    z_.log().add(z_.busFile() + u' ' + WeekdayName(WeekdayNumber(now.date())) + u' ' +
                 DateText(now.date()) + QStringLiteral(": ") + TimeText(now.time()) + u' ' +
                 reason);
    z_.panels.set(4, reason);
    QString error;
    if (!z_.log().SaveRunLog(&error)) z_.log().add(error);
    if (!Prompts().unattended()) Prompts().message(reason);
}

bool NothingToCopyOn(const BackupSetModel& model, const QDate& day) {
    const bool specific = model.UseSpecificFolders && !model.DestList.isEmpty();
    return model.UseDailyFolders && !model.Days[WeekdayNumber(day) - 1] && !specific;
}

bool BackupRun::buildBackupList() {
    switch (z_.model.Extensions) {
        case 0: {
            const CollectResult result = z_.collector().CollectClick();
            return result == CollectResult::Collected || result == CollectResult::NothingToCollect;
        }
        case 1:
            useSideFile(QStringLiteral(".brw"));
            return true;
        case 2:
            if (z_.model.ReCheck) return searchCommonFiles();
            useSideFile(QStringLiteral(".dlf"));
            return true;
        default:
            return true;
    }
}

void BackupRun::useSideFile(const QString& extension) {
    const QString path = CompanionFileName(z_.busFile(), extension, z_.programFolder());
    if (!Files().fileExists(path)) return;
    const TextReadResult read = Files().readLines(path);
    if (!read.ok) {
        // The earlier list is exported; the report says why it was not this file's.
        problems_.notBackedUp(path, QStringLiteral("the list of files to back up could not be "
                                                   "read: ") +
                                        read.error);
        if (!z_.settings.SequencingMode) Prompts().message(read.error);
        return;
    }
    const QStringList lines = ListFileEntries(read.lines);
    if (!z_.settings.Duplicates) {
        z_.BackupSet = lines;
        return;
    }
    z_.collectset = lines;
    z_.BackupSet.clear();
    z_.collector().BuildBackupList();
}

bool BackupRun::searchCommonFiles() {
    const BackupSetModel& m = z_.model;
    z_.panels.set(4, QStringLiteral("SEARCHING: PLEASE WAIT"));
    z_.panels.repaint();
    z_.collectset.clear();
    const auto keepAlive = [this] {
        z_.handleMessages();
        return !z_.StopRequested;
    };
    const QStringList extensions = CheckedExtensions(m.FileTypes);
    QStringList errors;
    const bool completed = SearchCommonFiles(
        QStringList(m.RootList), extensions, z_.collectset, errors, keepAlive, nullptr,
        [this, &extensions](const QString& folder) {
            z_.panels.set(4, QStringLiteral("SEARCHING: ") + AddBackslash(folder) +
                                 QStringLiteral("*.") + extensions.join(QStringLiteral(";*.")));
            z_.panels.repaint();
        });
    if (!completed) return false;
    const qsizetype count = z_.collectset.size();
    // Folders that could not be searched are no secret: their files are not backed up.
    for (const QString& error : errors)
        problems_.notBackedUp(error, QStringLiteral("the folder could not be searched"));
    z_.view.tobackup = QString::number(count);
    z_.BackupSet.clear();
    z_.collector().BuildBackupList();
    return true;
}

}  // namespace harbex
