#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "engine/exporter.h"
#include "engine/temporaryfiles.h"

namespace harbex {

class THarbexZoDi;
class RunProblems;
class RunLock;
struct BackupSetModel;

// A backup run: builds the backup list the way the set chooses its files (folders and filters,
// the files picked in the browser, or the common file types) and exports it. One run of a set
// at a time, whichever process starts it, and one run at a time in a temporary folder.
class BackupRun {
  public:
    BackupRun(THarbexZoDi& z, RunProblems& problems) : z_(z), problems_(problems) {}

    // "Backup All", "Start Backup" and the end of a countdown (no sender).
    void DoAllClick(RunSender sender);

    // Why the last run did not start at all (the set or its temporary folder was busy with
    // another run); empty when it started.
    QString NotStartedReason;
    // How long a run waits for another run to leave the temporary folder before it gives up.
    int TemporaryFolderWaitSeconds = 30 * 60;
    // Told once when a run has to wait for the temporary folder (the command line prints it).
    std::function<void(const QString&)> onWaiting;

  private:
    void run(RunSender sender);
    bool lockSet(RunLock& lock);
    // The run needs the temporary folder (for renamed copies or archives): it takes the folder's
    // lock, waiting for another run to leave it. False when the run was refused.
    bool useTemporaryFolder();
    void clearStaleWorkingFiles();
    // The run does not start: the log and the user (when there is one) are told why.
    void refuse(const QString& reason);
    // False when the run must not go on (a folder of the set could not be read, or the program
    // is closing).
    bool buildBackupList();
    // The lines of the set's side file with that extension become the backup list; a missing
    // file leaves the list as it was.
    void useSideFile(const QString& extension);
    // Searches the roots again for the checked common file types.
    bool searchCommonFiles();

    THarbexZoDi& z_;
    RunProblems& problems_;
    bool running_ = false;
    std::unique_ptr<TemporaryFolderLock> temporaryLock_;
};

// Whether the set copies nothing today: its daily folders are used but today is not one of its
// days, and it has no specific folder to copy to.
bool NothingToCopyOn(const BackupSetModel& model, const QDate& day);

}  // namespace harbex
