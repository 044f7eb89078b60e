/*
 * Tells Harbex's own working files apart from the user's, keeps each folder's record of those
 * names, removes stale archives, and locks the temporary folder against a second run.
 * RecordOwnFiles appends names before files are made, ForgetOwnFiles drops them afterwards, and
 * OwnFiles::Of reads the record back; names are compared case-folded. The lock is a flock on a
 * file whose text names the holder, which a blocked run reads back.
 */
#include "engine/temporaryfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>

#include "platform/platform.h"
#include "util/listfile.h"
#include "util/stringutils.h"

namespace harbex {
namespace {

QString RecordPath(const QString& folder) {
    return AddBackslash(folder) + QString::fromLatin1(kOwnFilesRecordName);
}

// An archive while it is made ("Monday.$$$", "Monday.$$$~"), libzip's file while it writes one
// ("Monday.$$$.Xb3kq9"), and a copy on its way to its name (".hbx1k2j3.tmp").
bool IsWorkingFileName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(.*\.\$\$\$~?(\.[A-Za-z0-9]{6})?|\.hbx[0-9a-z]+\.tmp)$)"));
    return pattern.match(name).hasMatch();
}

QString DescribeHolder(int fd) {
    QByteArray text(512, '\0');
    // Reads at most 512 bytes from the start, where tryLock writes its description; a failed read
    // or an empty file gives the generic holder.
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    const QString holder = n > 0 ? QString::fromUtf8(text.left(n)).trimmed() : QString();
    return holder.isEmpty() ? QStringLiteral("another Harbex run") : holder;
}

}  // namespace

bool IsOwnWorkingName(const QString& name, bool harbexWorksHere) {
    // Checked before worksHere, so the record, the lock and other ".harbex" names count even where
    // Harbex does not work.
    if (name.startsWith(QStringLiteral(".harbex"))) return true;
    return harbexWorksHere && IsWorkingFileName(name);
}

OwnFiles OwnFiles::Of(const QString& hostFolder, bool recordListed) {
    OwnFiles own;
    // Without the record in the listing, worksHere_ stays false and working-file names such as
    // archives in progress are treated as the user's.
    if (!recordListed) return own;
    own.worksHere_ = true;
    QFile record(hostFolder + u'/' + QString::fromLatin1(kOwnFilesRecordName));
    // An unreadable or undecodable record still leaves worksHere_ set, so working-file names count
    // though the recorded names are lost.
    if (!record.open(QIODevice::ReadOnly)) return own;
    QString text;
    if (!DecodeText(record.readAll(), &text)) return own;
    for (const QString& line : SplitTextLines(text))
        if (!line.isEmpty()) own.names_.insert(line.toCaseFolded());
    return own;
}

bool OwnFiles::contains(const QString& name) const {
    return IsOwnWorkingName(name, worksHere_) || names_.contains(name.toCaseFolded());
}

bool RecordOwnFiles(const QString& folder, const QStringList& names, QString* error) {
    if (names.isEmpty()) return true;
    const QString record = RecordPath(folder);
    QStringList known;
    if (Files().fileExists(record)) {
        const TextReadResult read = Files().readLines(record);
        // A record that cannot be read counts as empty, so names already in it are appended again.
        if (read.ok) known = read.lines;
    }
    QSet<QString> present;
    for (const QString& name : known) present.insert(name.toCaseFolded());
    QStringList added;
    for (const QString& name : names)
        if (!present.contains(name.toCaseFolded())) {
            present.insert(name.toCaseFolded());
            added << name;
        }
    if (added.isEmpty()) return true;
    return Files().appendText(record, JoinLinesCrLf(added) + QStringLiteral("\r\n"), error);
}

void ForgetOwnFiles(const QString& folder, const QStringList& names) {
    const QString record = RecordPath(folder);
    const TextReadResult read = Files().readLines(record);
    if (!read.ok) return;
    QSet<QString> gone;
    for (const QString& name : names) gone.insert(name.toCaseFolded());
    QStringList kept;
    for (const QString& line : read.lines)
        if (!line.isEmpty() && !gone.contains(line.toCaseFolded())) kept << line;
    // Nothing was removed, so the record is not rewritten.
    if (kept.size() == read.lines.size()) return;
    // When every name is gone the record is emptied, not deleted.
    Files().writeText(record, kept.isEmpty() ? QString() : JoinLinesCrLf(kept) + "\r\n");
}

QStringList RemoveStaleWorkingFiles(const QString& folder) {
    QStringList removed;
    std::vector<DirEntry> entries;
    if (!Files().findEntries(folder, QStringLiteral("*"), &entries)) return removed;
    for (const DirEntry& entry : entries) {
        // Folders are skipped even when named like an archive; a file that cannot be deleted is
        // left out of the returned list.
        if (entry.directory || !IsWorkingFileName(entry.name)) continue;
        const QString path = AddBackslash(folder) + entry.name;
        if (Files().deleteFile(path)) removed << path;
    }
    return removed;
}

TemporaryFolderLock::TemporaryFolderLock() = default;

TemporaryFolderLock::~TemporaryFolderLock() {
    unlock();
}

TemporaryFolderLock::Result TemporaryFolderLock::tryLock(const QString& folder,
                                                         const QString& holder, QString* detail) {
    // Any lock already held is released first, so one object never holds two lock files.
    unlock();
    const QString host =
        Files().toHost(AddBackslash(folder) + QString::fromLatin1(kTemporaryLockName));
    if (host.isEmpty()) {
        *detail = QStringLiteral("the folder is on no drive");
        return Result::Failed;
    }
    const int fd = ::open(QFile::encodeName(host).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *detail = QString::fromLocal8Bit(strerror(errno));
        return Result::Failed;
    }
    // Non-blocking: a lock held elsewhere returns at once as Busy instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        *detail =
            error == EWOULDBLOCK ? DescribeHolder(fd) : QString::fromLocal8Bit(strerror(error));
        ::close(fd);
        return error == EWOULDBLOCK ? Result::Busy : Result::Failed;
    }
    const QByteArray text = (QStringLiteral("the backup of ") + holder +
                             QStringLiteral(" (process ") + QString::number(::getpid()) + u')')
                                .toUtf8();
    // Truncating first drops any longer description left by an earlier holder.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), text.size(), 0) < 0) {
        // The lock holds without its description; a waiting run then names no set.
    }
    fd_ = fd;
    folder_ = folder;
    return Result::Locked;
}

void TemporaryFolderLock::unlock() {
    if (fd_ < 0) return;
    // The file stays: removing it would let a waiting run lock a file nobody else can see.
    ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

}  // namespace harbex
