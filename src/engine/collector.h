#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/progresspacer.h"
#include "engine/backuplisting.h"
#include "platform/filesystem.h"

namespace harbex {

class THarbexZoDi;
class RunProblems;

// How a collection ended. A run goes on after Collected and after NothingToCollect (the set has
// no filters or no folders, the backup list keeps its earlier content); it must stop after
// FolderUnreadable, because the list would silently miss a whole folder the set names, and after
// Stopped (the program is closing).
enum class CollectResult { Collected, NothingToCollect, FolderUnreadable, Stopped };

// Turns the set's folders and filters into the backup list, in a fixed order: by filter, then
// by folder, then by name; later files with a name seen before become numbered copies.
// Whatever it cannot take (a sub-folder that cannot be read, a name that has no path form here)
// is named in the run's problems; Harbex's own files are left out without a word.
class Collector {
  public:
    Collector(THarbexZoDi& z, RunProblems& problems) : z_(z), problems_(problems), pacer_(z) {}

    CollectResult CollectClick();
    // Widens DirSource by every sub-folder, at every depth, after the set's own folders.
    void ExpandSubfolders();
    // Appends the matches of one filter in one folder to collectset. Returns false, after
    // telling the user (or the run log in sequencing mode), when the folder cannot be read.
    bool CollectFilterInFolder(int filter, int folder);
    // Appends collectset, read from its end, to BackupSet; returns the number of entries handled.
    int BuildBackupList();
    // The immediate sub-folders of a folder, full paths, in name order.
    QStringList ListSubfolders(const QString& folder);
    // One step of the progress bar CheckBar (0 to 30 in steps of 10, then round again).
    void advanceCheckBar();
    // A new run starts: what it skips is counted afresh.
    void startRun() { counted_.clear(); }
    // During a run: asked before renamed copies are made in the temporary folder; false when
    // the run may not use it (another run held it too long), and no copy is made.
    std::function<bool()> beforeTemporaryFiles;

  private:
    // The real folders the scan has reached, so that a link back up the tree is not followed
    // round and round.
    struct Visits {
        QSet<FolderIdentity> seen;
    };
    // A later file whose name was seen before, and the name of its renamed copy.
    struct RenamedCopy {
        qsizetype position = 0;  // in the backup list's order
        QString source;
        QString copyPath;
    };
    CollectResult collectAllFilters();
    void reportUnreadableFolder(const QString& folder, const QString& error);
    // A folder read for the backup: once per collection, whatever the number of filters. What
    // it leaves out is counted or named once per run. False with the reason when unreadable.
    bool listing(const QString& folder, BackupListing* result, QString* error);
    void accountFor(const QString& folder, const BackupListing& listing);
    // The sub-folders of a folder that the scan has not reached yet, full paths.
    QStringList newSubfolders(const QString& folder, bool ownFolder, Visits& visits);
    bool isOwnFolder(int folder) const;
    // The renamed copies of later files whose name was seen before, numbered so that no copy
    // takes the name of another file of the run; recorded as Harbex's own, then made.
    QList<RenamedCopy> nameRenamedCopies(const QStringList& entries, QStringList* order);
    bool makeRenamedCopy(const RenamedCopy& copy);
    // How many leading entries of DirSource are the set's own folders, before an expansion.
    int ownFolderCount() const;

    THarbexZoDi& z_;
    RunProblems& problems_;
    ProgressPacer pacer_;
    // Folders whose skipped entries this run has counted already.
    QSet<QString> counted_;
    // While a collection runs: each folder is listed once, whatever the number of filters.
    bool collecting_ = false;
    QHash<QString, BackupListing> listings_;
};

}  // namespace harbex
