#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace harbex {

// Files Harbex makes for itself beside the user's files: renamed copies of duplicates, archives
// and the utility's list file in the temporary folder, and archives in the folders the archive
// names list points at. Each such folder keeps a small record of those names, so that a folder
// that is also a source is backed up without them (a run would otherwise pack last run's
// archive into this run's, or back up last run's renamed copy as the user's own file).

// The record of a folder's own files, and the lock of the temporary folder.
inline constexpr char kOwnFilesRecordName[] = ".harbex-temporary-files";
inline constexpr char kTemporaryLockName[] = ".harbex-temporary.lock";

// Whether a name is one of Harbex's own whatever the record says: names beginning with
// ".harbex" (the record, the lock, the backup index) and, in a folder where Harbex works, the
// names archives have while they are being made ("Monday.$$$", "Monday.$$$.Xb3kq9").
bool IsOwnWorkingName(const QString& name, bool harbexWorksHere);

// The own files of one folder (host path), as its record and the names above tell.
class OwnFiles {
  public:
    // Reads the record when the folder's listing holds it; the names are those of the listing.
    static OwnFiles Of(const QString& hostFolder, bool recordListed);
    bool contains(const QString& name) const;

  private:
    bool worksHere_ = false;
    QSet<QString> names_;
};

// Adds names to a folder's record (program path of the folder), before the files are made, so
// that a run that dies half way still leaves them recognisable. False with the reason.
bool RecordOwnFiles(const QString& folder, const QStringList& names, QString* error = nullptr);
// Takes names out of the record once their files are gone.
void ForgetOwnFiles(const QString& folder, const QStringList& names);

// Removes what a run killed half way left in a folder where Harbex works: archives that were
// being made. Only called while the folder's lock is held, so no other run is making them now.
// Returns the program paths removed.
QStringList RemoveStaleWorkingFiles(const QString& folder);

// The lock a run holds on its temporary folder, so that two runs never mix their renamed copies,
// list files and archives. An advisory lock on a file in the folder: the system lets it go when
// the process ends, however it ends. The file names the holder (its process and set).
class TemporaryFolderLock {
  public:
    TemporaryFolderLock();
    ~TemporaryFolderLock();
    TemporaryFolderLock(const TemporaryFolderLock&) = delete;
    TemporaryFolderLock& operator=(const TemporaryFolderLock&) = delete;

    enum class Result { Locked, Busy, Failed };
    // One attempt. Busy: another process holds it, `detail` says which; Failed: the lock file
    // cannot be made, `detail` says why.
    Result tryLock(const QString& folder, const QString& holder, QString* detail);
    bool locked() const { return fd_ >= 0; }
    QString folder() const { return folder_; }
    void unlock();

  private:
    int fd_ = -1;
    QString folder_;
};

}  // namespace harbex
