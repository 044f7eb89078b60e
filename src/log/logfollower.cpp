/*
 * Follows one file by comparing whether it exists, its size and its modification time with the
 * last look, and rereading it when they differ. The poll timer checks without forcing; file-system
 * notices force a reread. Each check renews the watches.
 */
#include "log/logfollower.h"

#include "platform/platform.h"
#include "sets/backupsetmodel.h"

namespace harbex {

LogFollower::LogFollower(QObject* parent) : QObject(parent) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { check(); });
    // A notice says something changed; what exactly is read from the file itself.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { check(true); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { check(true); });
}

void LogFollower::follow(const QString& programPath) {
    // The reset state matches what check finds for a missing file, so a file absent at the start
    // emits no changed.
    file_ = programPath;
    text_.clear();
    error_.clear();
    exists_ = false;
    size_ = -1;
    modified_ = QDateTime();
    // Watches on the previous file are dropped so its notices stop reaching this follower.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    check(true);
    poll_.start();
}

void LogFollower::watch() {
    FileSystem& files = Files();
    const QString host = files.toHost(file_);
    // The folder tells when the file appears or is replaced; the file tells when it grows.
    QString folderPath = FolderOf(file_);
    if (folderPath.endsWith(u':')) folderPath += u'\\';  // a drive root
    const QString folder = files.toHost(folderPath);
    if (!folder.isEmpty() && !watcher_.directories().contains(folder)) watcher_.addPath(folder);
    // Renewed on every check, so a replaced file is watched again; contains keeps a path from
    // being added twice.
    if (exists_ && !host.isEmpty() && !watcher_.files().contains(host)) watcher_.addPath(host);
}

void LogFollower::check(bool force) {
    if (file_.isEmpty()) return;
    FileSystem& files = Files();
    const bool exists = files.fileExists(file_);
    const qint64 size = exists ? files.fileSize(file_) : -1;
    const QDateTime modified = exists ? files.lastModified(file_) : QDateTime();
    const bool same = exists == exists_ && size == size_ && modified == modified_;
    if (same && !force) return;
    QString text;
    QString error;
    if (exists) {
        const TextReadResult read = files.readLines(file_);
        if (read.ok)
            text = read.lines.join(u'\n');
        else
            error = read.error;
    }
    exists_ = exists;
    size_ = size;
    modified_ = modified;
    watch();
    // A forced check emits only when text or error differs; a changed size, time or existence
    // emits even with the same text.
    if (text == text_ && error == error_ && same) return;
    text_ = text;
    error_ = error;
    emit changed();
}

}  // namespace harbex
