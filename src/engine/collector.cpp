#include "engine/collector.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>

#include "app/harbexzodi.h"
#include "engine/runproblems.h"
#include "engine/temporaryfiles.h"
#include "log/runlogbook.h"
#include "platform/platform.h"
#include "platform/wildcard.h"
#include "sets/setcommands.h"
#include "util/stringutils.h"
#include "util/utils.h"

namespace harbex {
namespace {

// Folder and file names compare without regard to case, as on the system the paths come from.
QString NameKey(const QString& name) {
    return name.toCaseFolded();
}

// The name part of a path, after its last separator.
QStringView FileNameView(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return QStringView(path).mid(slash + 1);
}

QString FolderCountText(qsizetype folders, qsizetype levels) {
    return QString::number(folders) + QStringLiteral(" Folders ") + QString::number(levels) +
           QStringLiteral(" Levels ");
}

// Appends the folders not yet present, compared as whole paths without regard to case; a
// trailing backslash (as a set file written by hand may have) does not make another folder.
void AppendDistinct(const QStringList& folders, QSet<QString>& present, QStringList& target) {
    for (const QString& folder : folders) {
        const QString key = NameKey(RemoveBackslash(folder));
        if (present.contains(key)) continue;
        present.insert(key);
        target << folder;
    }
}

}  // namespace

CollectResult Collector::CollectClick() {
    const THarbexZoDi::RunScope running(z_);
    BackupSetModel& m = z_.model;
    z_.sets().RefreshOptions();
    const bool quiet = z_.settings.SequencingMode;
    if (m.FilterList.isEmpty()) {
        if (!quiet) Prompts().message(QStringLiteral("Aborting Collect, No filters are specified"));
        return CollectResult::NothingToCollect;
    }
    if (m.DirSource.isEmpty()) {
        if (!quiet) Prompts().message(QStringLiteral("Aborting Collect, No Folders are specified"));
        return CollectResult::NothingToCollect;
    }
    z_.collectset.clear();
    collecting_ = true;
    const auto listingsEnd = qScopeGuard([this] {
        collecting_ = false;
        listings_.clear();
    });
    if (m.Zipped && m.RecurseZip) {
        // The engine searches the sub-folders itself, so a pre-scan would pack them twice.
        m.Recurse = false;
        z_.sets().RefreshOptions();
    }
    if (m.Recurse) ExpandSubfolders();
    const CollectResult collected = z_.StopRequested ? CollectResult::Stopped : collectAllFilters();
    if (collected != CollectResult::Collected) {
        // BackupSet is only replaced below, so it still holds the previous result.
        z_.collectset.clear();
        if (collected == CollectResult::Stopped)
            z_.log().add(QStringLiteral("Collection stopped: Harbex is closing"));
        return collected;
    }
    z_.panels.set(4, QStringLiteral("Collect Finished ") + QString::number(z_.collectset.size()) +
                         QStringLiteral(" Files"));
    z_.panels.repaint();
    z_.BackupSet.clear();
    const int handled = BuildBackupList();
    z_.view.tobackup = QString::number(handled) + QStringLiteral(" Files to backup");
    if (!z_.StopRequested) WaitSeconds(1);
    z_.collectset.clear();
    return z_.StopRequested ? CollectResult::Stopped : CollectResult::Collected;
}

// Both loops run backwards because BuildBackupList reads collectset from its end: the backup
// list then comes out by filter, by folder and by name, each ascending.
CollectResult Collector::collectAllFilters() {
    for (qsizetype f = z_.model.FilterList.size() - 1; f >= 0; --f)
        for (qsizetype d = z_.model.DirSource.size() - 1; d >= 0; --d) {
            if (z_.StopRequested) return CollectResult::Stopped;
            if (!CollectFilterInFolder(static_cast<int>(f), static_cast<int>(d)))
                return CollectResult::FolderUnreadable;
        }
    return CollectResult::Collected;
}

bool Collector::CollectFilterInFolder(int filter, int folder) {
    const BackupSetModel& m = z_.model;
    // The waits below let other commands run, and one of them may load another set meanwhile.
    if (filter < 0 || filter >= m.FilterList.size() || folder < 0 || folder >= m.DirSource.size())
        return true;
    const QString filterText = m.FilterList[filter];
    const QString folderPath = m.DirSource[folder];
    BackupListing found;
    QString error;
    if (!listing(folderPath, &found, &error)) {
        // A folder the set names must be there; one the scan found may have gone meanwhile.
        if (isOwnFolder(folder)) {
            reportUnreadableFolder(folderPath, error);
            return false;
        }
        problems_.notBackedUp(folderPath, QStringLiteral("the folder could not be read: ") + error);
        return true;
    }
    z_.panels.set(
        4, QStringLiteral("Collecting ") + filterText + QStringLiteral(" From ") + folderPath);
    advanceCheckBar();
    const QString prefix = AddBackslash(folderPath);
    if (m.RecurseZip && m.Zipped) {
        z_.collectset << prefix + filterText;
    } else {
        const PatternSet wanted(filterText);
        for (qsizetype i = found.files.size() - 1; i >= 0; --i)
            if (wanted.matches(found.files[i])) z_.collectset << prefix + found.files[i];
    }
    // No pause per folder: the window is kept alive and the status shown at most every 200 ms,
    // so that a set of many folders is not made slower by the pauses than by the work.
    pacer_.step();
    return true;
}

bool Collector::listing(const QString& folder, BackupListing* result, QString* error) {
    if (collecting_) {
        const auto known = listings_.constFind(folder);
        if (known != listings_.constEnd()) {
            *result = *known;
            return true;
        }
    }
    const ListingRules rules{z_.settings.SkipHidden};
    if (!ListForBackup(folder, rules, result, error)) return false;
    accountFor(folder, *result);
    if (collecting_) listings_.insert(folder, *result);
    return true;
}

// Only what the set would have taken counts: files its filters match, and folders when it looks
// into sub-folders.
void Collector::accountFor(const QString& folder, const BackupListing& found) {
    // An engine that searches the folders itself accounts for what it finds there.
    if (z_.model.RecurseZip && z_.model.Zipped) return;
    if (counted_.contains(folder)) return;
    counted_.insert(folder);
    const PatternSet wanted(z_.model.FilterList.join(u';'));
    const bool folders = z_.model.Recurse;
    const QString prefix = AddBackslash(folder);
    for (const QString& name : found.special)
        if (wanted.matches(name)) problems_.countSpecialSkipped();
    for (const QString& name : found.hiddenFiles)
        if (wanted.matches(name)) problems_.countHiddenSkipped();
    // A dot-folder's contents are not looked at, so the folder counts once.
    if (folders) problems_.countHiddenSkipped(found.hiddenFolders.size());
    for (const BackupListing::Unusable& entry : found.unusable)
        if (entry.folder ? folders : wanted.matches(entry.name))
            problems_.notBackedUp(prefix + entry.name, entry.reason);
}

void Collector::advanceCheckBar() {
    constexpr int kStep = 10;
    constexpr int kMax = 30;
    const int next = z_.view.CheckBar + kStep;
    z_.view.CheckBar = next > kMax ? 0 : next;
}

void Collector::reportUnreadableFolder(const QString& folder, const QString& error) {
    problems_.notBackedUp(folder, QStringLiteral("the folder could not be read, so the run "
                                                 "stopped before copying: ") +
                                      error);
    // Unattended, the report names the folder: a box would only repeat it.
    if (!z_.settings.SequencingMode && !Prompts().unattended())
        Prompts().message(QStringLiteral("Aborting Collect, unable to read the folder ") + folder +
                          QStringLiteral(" (") + error + u')');
}

bool Collector::isOwnFolder(int folder) const {
    return folder < ownFolderCount();
}

int Collector::ownFolderCount() const {
    const qsizetype count = z_.UserFolderCount;
    const qsizetype entries = z_.model.DirSource.size();
    // More entries than the recorded count means an earlier expansion's sub-folders are still
    // there; counting them again would make them the set's own and save them with the set.
    if (count > 0 && entries > count) return static_cast<int>(count);
    return static_cast<int>(entries);
}

void Collector::ExpandSubfolders() {
    BackupSetModel& m = z_.model;
    z_.panels.set(4, QStringLiteral("Collecting Folders"));
    const QStringList own = m.DirSource.mid(0, ownFolderCount());
    m.DirSource.clear();
    QSet<QString> present;
    AppendDistinct(own, present, m.DirSource);
    // A folder the set lists twice is kept once, so only the distinct ones are its own.
    z_.UserFolderCount = static_cast<int>(m.DirSource.size());
    Visits visits;
    FolderIdentity identity;
    for (const QString& folder : m.DirSource)
        if (Files().folderIdentity(folder, &identity)) visits.seen.insert(identity);
    QList<QStringList> levels{m.DirSource};
    do {
        z_.handleMessages();
        const QStringList above = levels.last();
        QStringList level;
        const bool ownFolders = levels.size() == 1;
        for (qsizetype i = above.size() - 1; i >= 0 && !z_.StopRequested; --i)
            level << newSubfolders(above[i], ownFolders, visits);
        levels << level;
    } while (!levels.last().isEmpty() && !z_.StopRequested);
    for (qsizetype k = 1; k < levels.size(); ++k) AppendDistinct(levels[k], present, m.DirSource);
    // The count includes the last level, the one that found nothing.
    z_.view.FolderCount = FolderCountText(m.DirSource.size(), levels.size() - 1);
}

QStringList Collector::newSubfolders(const QString& folder, bool ownFolder, Visits& visits) {
    // Every folder found is listed once, here; each one keeps the window alive and can be the
    // point where a closing program stops the scan.
    z_.handleMessages();
    BackupListing found;
    QString error;
    if (!listing(folder, &found, &error)) {
        // A folder of the set's own ends the collection with its message later on.
        if (!ownFolder)
            problems_.notBackedUp(folder, QStringLiteral("the folder could not be read: ") + error);
        return {};
    }
    QStringList folders;
    const QString prefix = AddBackslash(folder);
    for (const QString& name : found.folders) {
        const QString path = prefix + name;
        FolderIdentity identity;
        QString reason;
        if (!Files().folderIdentity(path, &identity, &reason)) {
            problems_.notBackedUp(path, QStringLiteral("the folder could not be read: ") + reason);
            continue;
        }
        // A link to a folder already reached (a loop, or a second way to it) adds nothing.
        if (visits.seen.contains(identity)) continue;
        visits.seen.insert(identity);
        folders << path;
    }
    return folders;
}

QStringList Collector::ListSubfolders(const QString& folder) {
    BackupListing found;
    if (!ListForBackup(folder, ListingRules{z_.settings.SkipHidden}, &found)) return {};
    const QString prefix = AddBackslash(folder);
    for (QString& name : found.folders) name.prepend(prefix);
    return found.folders;
}

int Collector::BuildBackupList() {
    if (!z_.DuplicateCopies) z_.DuplicateCopies = std::make_unique<QStringList>();
    z_.DuplicateCopies->clear();
    // The list as it is now: handlers that run between two copies may change collectset.
    const QStringList entries = z_.collectset;
    QStringList order;
    const QList<RenamedCopy> copies = nameRenamedCopies(entries, &order);
    if (!copies.isEmpty() && beforeTemporaryFiles && !beforeTemporaryFiles()) return 0;
    QString error;
    if (!copies.isEmpty()) {
        QStringList names;
        for (const RenamedCopy& copy : copies) names << FileNameOf(copy.copyPath);
        // A record that cannot be written means a folder the copies cannot be made in either;
        // each failed copy is named below.
        RecordOwnFiles(RemoveBackslash(z_.settings.ZipTemp), names, &error);
    }
    z_.BackupSet.reserve(z_.BackupSet.size() + order.size());
    qsizetype nextCopy = 0;
    for (qsizetype i = 0; i < order.size() && !z_.StopRequested; ++i) {
        const QString& entry = order[i];
        if (nextCopy < copies.size() && copies[nextCopy].position == i) {
            if (makeRenamedCopy(copies[nextCopy])) z_.BackupSet << copies[nextCopy].copyPath;
            ++nextCopy;
            // A copy can take a while; the window stays alive between two of them.
            z_.handleMessages();
            continue;
        }
        z_.BackupSet << entry;
    }
    return static_cast<int>(entries.size());
}

QList<Collector::RenamedCopy> Collector::nameRenamedCopies(const QStringList& entries,
                                                           QStringList* order) {
    QList<RenamedCopy> copies;
    // Entries are taken from the end, so that the list comes out by filter, folder and name.
    order->reserve(entries.size());
    for (qsizetype i = entries.size() - 1; i >= 0; --i) *order << entries[i];
    // An engine that searches sub-folders stores each file with its path, so equal names do
    // not collide there; everywhere else files arrive without their folders.
    if (!z_.settings.Duplicates || (z_.model.RecurseZip && z_.model.Zipped)) return copies;
    QSet<NoCaseKey> names;
    names.reserve(order->size());
    for (const QString& entry : *order) names.insert(NoCaseKey{FileNameView(entry)});
    QSet<NoCaseKey> seen;
    QStringList copyNames;  // owns the text the keys of taken copy names view
    QSet<NoCaseKey> taken;
    int counter = 0;
    for (qsizetype i = 0; i < order->size(); ++i) {
        const QString& entry = order->at(i);
        const QStringView name = FileNameView(entry);
        const qsizetype before = seen.size();
        seen.insert(NoCaseKey{name});
        if (seen.size() != before) continue;
        // The number whose name no file of the run has, so that the copy replaces nothing at a
        // destination that receives files without their folders.
        QString copyName;
        do {
            copyName = QString::number(counter++) + name.toString();
        } while (names.contains(NoCaseKey{copyName}) || taken.contains(NoCaseKey{copyName}));
        copyNames << copyName;
        taken.insert(NoCaseKey{copyNames.last()});
        copies << RenamedCopy{i, entry, AddBackslash(z_.settings.ZipTemp) + copyName};
    }
    return copies;
}

bool Collector::makeRenamedCopy(const RenamedCopy& copy) {
    QString error;
    if (!Files().copyFile(copy.source, copy.copyPath, &error)) {
        // Backing the file up under its own name would overwrite its namesake at a destination
        // that receives files without their folders, so it is left out and named instead.
        problems_.notBackedUp(copy.source, QStringLiteral("its renamed copy ") + copy.copyPath +
                                               QStringLiteral(" could not be made: ") + error);
        return false;
    }
    z_.DuplicateCopies->append(copy.copyPath);
    return true;
}

}  // namespace harbex
