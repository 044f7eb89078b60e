/*
 * Turns program paths into host paths through the drive map and carries out file work on the host,
 * with each failure put into a sentence. Nearly every method first calls toHost; an empty host
 * path means the drive has no host folder, and that is reported before any system call.
 * findEntries reads a folder raw with opendir and readdir, and list filters and sorts those raw
 * entries. Text is read through DecodeText and written through EncodeText, and whole files are
 * written through QSaveFile. Checks that could hang on a dead mount run on a worker thread with a
 * deadline.
 */
#include "platform/filesystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/filecopy.h"
#include "platform/hostpaths.h"
#include "platform/mountpoint.h"
#include "platform/wildcard.h"

namespace harbex {
namespace {

bool IsHiddenName(const QString& name) {
    // "." and ".." start with a dot but are the folder's own entries, so only names like
    // ".profile" count as hidden.
    return name.startsWith(u'.') && name != u"." && name != u"..";
}

// Whether a name read from the disk comes back to the same bytes: only names with bytes beyond
// ASCII can fail, and only those pay for the check.
bool DecodesWhole(const char* bytes, const QString& name) {
    // A pure ASCII name such as "a.txt" returns true without encoding anything; for other names,
    // bytes that decoding had to change encode back to different bytes, and the check fails.
    for (const char* c = bytes; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return QFile::encodeName(name) == QByteArrayView(bytes);
    return true;
}

// Used both for a file that is missing and for a path whose drive has no host folder.
QString NoSuchFile(const QString& path) {
    return QStringLiteral("The system cannot find the path specified: %1").arg(path);
}

}  // namespace

// paths_ is only a reference, so the HostPaths must outlive this object; withinLimit copies the
// map for that reason before handing work to a worker.
FileSystem::FileSystem(const HostPaths& paths) : paths_(paths) {}

QString FileSystem::toHost(const QString& programPath) const {
    return paths_.toHost(programPath);
}

QString FileSystem::noHostReason(const QString& programPath) const {
    const QChar drive = SplitProgramPath(programPath).drive;
    // Only a drive that is mapped and needs a mount gets the mount sentence; a path with no drive
    // letter, or an unmapped drive, gets the second sentence.
    if (!drive.isNull() && paths_.isMapped(drive) && paths_.mountRequired(drive))
        return QStringLiteral("Nothing is mounted on the drive's folder %1")
            .arg(paths_.driveFolder(drive));
    return QStringLiteral("The drive is not mapped to a folder");
}

QString FileSystem::programFileHost(const QString& path) const {
    // The name is tried as a program path first; only when that finds no file is it taken as an
    // absolute host path, cleaned, and accepted only if it is a regular file.
    if (fileExists(path)) return toHost(path);
    if (!IsAbsoluteHostPath(path)) return QString();
    const QString host = QDir::cleanPath(path);
    return QFileInfo(host).isFile() ? host : QString();
}

bool FileSystem::exists(const QString& path) const {
    const QString host = toHost(path);
    // A blank path is refused whatever toHost made of it, so "  " never counts as existing.
    return !host.isEmpty() && !path.trimmed().isEmpty() && QFileInfo::exists(host);
}

bool FileSystem::fileExists(const QString& path) const {
    const QString host = toHost(path);
    return !host.isEmpty() && !path.trimmed().isEmpty() && QFileInfo(host).isFile();
}

bool FileSystem::folderExists(const QString& path) const {
    const QString host = toHost(path);
    return !host.isEmpty() && !path.trimmed().isEmpty() && QFileInfo(host).isDir();
}

QDateTime FileSystem::lastModified(const QString& path) const {
    // An unmapped path gives an empty QFileInfo, so the result is an invalid QDateTime, as it is
    // for a missing file.
    return QFileInfo(toHost(path)).lastModified();
}

bool FileSystem::folderIdentity(const QString& path, FolderIdentity* identity,
                                QString* error) const {
    const QString host = toHost(path);
    struct stat info {};
    // The comma expression sets errno to ENOENT, so an unmapped path is reported as "it no longer
    // exists", the same as a missing folder. stat follows links, so the identity is that of the
    // link's target.
    const int result =
        host.isEmpty() ? (errno = ENOENT, -1) : ::stat(QFile::encodeName(host).constData(), &info);
    if (result == 0 && S_ISDIR(info.st_mode)) {
        *identity = {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
        return true;
    }
    if (error) {
        // A result of 0 here means stat succeeded but found something other than a folder.
        if (result == 0)
            *error = QStringLiteral("it is not a folder");
        else if (errno == ENOENT || errno == ENOTDIR)
            *error = QStringLiteral("it no longer exists");
        else if (errno == ENAMETOOLONG)
            *error = QStringLiteral("its path is longer than this system allows");
        else if (errno == EACCES)
            *error = QStringLiteral("access is denied");
        else if (errno == ELOOP)
            *error = QStringLiteral("its links lead round in a circle");
        else
            *error = QString::fromLocal8Bit(strerror(errno));
    }
    return false;
}

bool FileSystem::renameFile(const QString& from, const QString& to, QString* error,
                            ExistingFile existing) const {
    const QString source = toHost(from);
    const QString target = toHost(to);
    // The source must be a regular file, so a folder is refused as if it were missing. The message
    // names `to` only when the source mapped and the target did not.
    if (source.isEmpty() || !QFileInfo(source).isFile() || target.isEmpty()) {
        if (error)
            *error = target.isEmpty() && !source.isEmpty() ? NoSuchFile(to) : NoSuchFile(from);
        return false;
    }
    if (existing == ExistingFile::Keep) {
        // The explicit check gives its own message; QFile::rename would also refuse an existing
        // target, but with a less specific error.
        if (QFileInfo::exists(target)) {
            if (error)
                *error = QStringLiteral("Cannot create a file when that file already exists: %1")
                             .arg(to);
            return false;
        }
        QFile file(source);
        if (file.rename(target)) return true;
        if (error) *error = file.errorString();
        return false;
    }
    // POSIX rename replaces an existing target in one step. It fails between file systems (EXDEV),
    // which is why only the same drive is supported.
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData())) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(to, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
}

qint64 FileSystem::fileSize(const QString& path) const {
    return QFileInfo(toHost(path)).size();
}

bool FileSystem::createFolder(const QString& path, QString* error) const {
    const QString host = toHost(path);
    if (host.isEmpty()) {
        if (error) *error = noHostReason(path);
        return false;
    }
    // The mode 0777 is reduced by the process umask; mkdir makes one level, so a missing parent
    // fails with ENOENT.
    if (::mkdir(QFile::encodeName(host).constData(), 0777) != 0) {
        if (error) *error = qt_error_string(errno);
        return false;
    }
    return true;
}

FolderProbe FileSystem::listFolder(const QString& path) const {
    // A drive entry is a drive or a network path; anything else would be looked for in the
    // working folder.
    if (path.trimmed().isEmpty()) return {false, qt_error_string(ENOENT)};
    if (SplitProgramPath(path).isRelative())
        return {false, QStringLiteral("Not a drive or network path")};
    const QString host = toHost(path);
    if (host.isEmpty()) return {false, noHostReason(path)};
    DIR* dir = ::opendir(QFile::encodeName(host).constData());
    if (!dir) return {false, qt_error_string(errno)};
    // Reading the first entry is what a listing needs; a dead mount can fail only here.
    errno = 0;
    // readdir returns null both at the end and on an error. errno was cleared just before, so null
    // with errno still 0 is an ordinary end and counts as readable.
    const bool readable = ::readdir(dir) != nullptr || errno == 0;
    const QString reason = readable ? QString() : qt_error_string(errno);
    ::closedir(dir);
    return {readable, reason};
}

FolderProbe FileSystem::probeFolder(const QString& path, int limitMs) const {
    // The path is captured by value because the worker may still run after this call returns. On a
    // timeout, value_or reports the folder as unreachable with NoAnswerReason.
    const auto probe = withinLimit<FolderProbe>(
        [path](const FileSystem& files) { return files.listFolder(path); }, limitMs);
    return probe.value_or(FolderProbe{false, NoAnswerReason(limitMs)});
}

bool FileSystem::copyFile(const QString& source, const QString& destination, QString* error) const {
    const QString from = toHost(source);
    const QString to = toHost(destination);
    if (from.isEmpty() || !QFileInfo(from).isFile()) {
        if (error) *error = NoSuchFile(source);
        return false;
    }
    if (to.isEmpty()) {
        if (error) *error = NoSuchFile(destination);
        return false;
    }
    const HostCopyResult copied = CopyHostFile(from, to);
    if (!copied.ok && error) *error = copied.error;
    return copied.ok;
}

bool FileSystem::deleteFile(const QString& path, QString* error) const {
    const QString host = toHost(path);
    QFile file(host);
    // Short-circuit evaluation means remove is never called with an empty name.
    if (host.isEmpty() || !file.remove()) {
        if (error) *error = host.isEmpty() ? NoSuchFile(path) : file.errorString();
        return false;
    }
    return true;
}

bool FileSystem::linkOrCopyFile(const QString& source, const QString& destination,
                                QString* error) const {
    const QString from = toHost(source);
    const QString to = toHost(destination);
    // link fails if the target exists, across file systems, and where hard links are not
    // supported; all of these fall through to copyFile, which replaces the target and reports any
    // error.
    if (!from.isEmpty() && !to.isEmpty() && !QFileInfo::exists(to) &&
        ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return copyFile(source, destination, error);
}

bool FileSystem::list(const QString& folder, const QString& patterns, ListKind kind,
                      QStringList* names, QString* error) const {
    std::vector<DirEntry> entries;
    // All entries are fetched with "*" and filtered here, so that the several ";"-separated
    // patterns apply.
    if (!findEntries(folder, QStringLiteral("*"), &entries, error)) return false;
    names->clear();
    const PatternSet wanted(patterns);
    for (const DirEntry& entry : entries) {
        if (entry.hidden || entry.system || entry.name == u"." || entry.name == u"..") continue;
        // Entries whose kind could not be found are already marked system and dropped above.
        if (entry.directory != (kind == ListKind::Folders)) continue;
        if (wanted.matches(entry.name)) names->append(entry.name);
    }
    // stable_sort keeps the host's order among names that differ only in case, such as "A.txt" and
    // "a.txt".
    std::stable_sort(names->begin(), names->end(), NoCaseLess());
    return true;
}

bool FileSystem::findEntries(const QString& folder, const QString& pattern,
                             std::vector<DirEntry>* entries, QString* error) const {
    const QString host = toHost(folder);
    entries->clear();
    // errno is read only when the host path is not empty, because only then did opendir run and
    // set it.
    DIR* dir = host.isEmpty() ? nullptr : ::opendir(QFile::encodeName(host).constData());
    if (!dir) {
        if (error)
            *error = !host.isEmpty() && errno == EACCES
                         ? QStringLiteral("Access is denied: %1").arg(folder)
                         : NoSuchFile(folder);
        return false;
    }
    // An empty pattern matches every entry.
    const PatternSet wanted(pattern.isEmpty() ? QStringLiteral("*") : pattern);
    const int fd = ::dirfd(dir);
    // The kind of most entries comes with the listing itself; only links (followed, as the
    // original system sees the folder or file behind them) and unknown kinds need a look.
    while (const dirent* found = ::readdir(dir)) {
        const QString name = QFile::decodeName(found->d_name);
        if (!wanted.matches(name)) continue;
        DirEntry entry;
        entry.name = name;
        if (name == u"." || name == u"..") {
            entry.directory = true;
            entries->push_back(entry);
            continue;
        }
        entry.hidden = IsHiddenName(name);
        entry.undecodable = !DecodesWhole(found->d_name, name);
        // Some file systems leave d_type as DT_UNKNOWN, so it cannot be trusted alone.
        unsigned char type = found->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info {};
            // fstatat with flags 0 follows links relative to the open folder and uses the raw
            // bytes, so even undecodable names get a kind. A broken link fails here and stays
            // DT_UNKNOWN.
            type = ::fstatat(fd, found->d_name, &info, 0) != 0 ? DT_UNKNOWN
                   : S_ISDIR(info.st_mode)                     ? DT_DIR
                   : S_ISREG(info.st_mode)                     ? DT_REG
                                                               : DT_UNKNOWN;
        }
        entry.directory = type == DT_DIR;
        // A socket, a device or a broken link ends up as system.
        entry.system = type != DT_DIR && type != DT_REG;
        entries->push_back(entry);
    }
    ::closedir(dir);
    return true;
}

TextReadResult FileSystem::readLines(const QString& path) const {
    TextReadResult result;
    const QString host = toHost(path);
    // A path that exists but is not a file, such as a folder, is reported as access denied rather
    // than missing.
    if (host.isEmpty() || !QFileInfo(host).isFile()) {
        result.error = host.isEmpty() || !QFileInfo::exists(host)
                           ? QStringLiteral(
                                 "Cannot open file \"%1\". The system cannot find the "
                                 "file specified")
                                 .arg(path)
                           : QStringLiteral("Cannot open file \"%1\". Access is denied").arg(path);
        return result;
    }
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return result;
    }
    QString text;
    if (!DecodeText(file.readAll(), &text)) {
        result.error = QStringLiteral("The file \"%1\" is not a text file").arg(path);
        return result;
    }
    result.lines = SplitTextLines(text);
    result.ok = true;
    return result;
}

bool FileSystem::writeText(const QString& path, const QString& text, QString* error) const {
    return writeBytes(path, EncodeText(text), error);
}

bool FileSystem::writeBytes(const QString& path, const QByteArray& bytes, QString* error) const {
    const QString host = toHost(path);
    // QSaveFile does not create folders, so a missing parent folder is reported here with the
    // system's wording.
    if (host.isEmpty() || !QFileInfo(QFileInfo(host).absolutePath()).isDir()) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2")
                         .arg(path, QStringLiteral("The system cannot find the path "
                                                   "specified"));
        return false;
    }
    QSaveFile file(host);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    // QSaveFile writes to a temporary file and commit renames it into place; cancelWriting
    // discards the temporary file, so the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool FileSystem::appendText(const QString& path, const QString& text, QString* error) const {
    const QString host = toHost(path);
    QFile file(host);
    // Append creates the file when it does not exist; only the parent folder must exist.
    if (host.isEmpty() || !file.open(QIODevice::Append)) {
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = EncodeText(text);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool FileSystem::driveSizeReadable(QChar driveLetter) const {
    // An unmapped drive returns false without starting a worker.
    if (!paths_.isMapped(driveLetter)) return false;
    const QString folder = paths_.driveFolder(driveLetter);
    const bool mountRequired = paths_.mountRequired(driveLetter);
    // The mount is looked at on the worker too: a dead network mount blocks that call as well.
    return RunWithDeadline<bool>([folder, mountRequired] {
               struct statvfs info {};
               // The mount is checked first: on an unmounted mount point, statvfs would report the
               // sizes of the file system underneath.
               return (!mountRequired || IsMountPoint(folder)) &&
                      statvfs(QFile::encodeName(folder).constData(), &info) == 0 &&
                      QFileInfo(folder).isDir();
           })
        .value_or(false);
}

// For example, ["a","b"] gives "a\r\nb", and an empty list gives "".
QString JoinLinesCrLf(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    QString current;
    // pendingLine keeps a final break from adding an empty line: "a\n" gives ["a"], "a\n\n" gives
    // ["a",""], and "" gives [].
    bool pendingLine = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            pendingLine = false;
            // CR LF is consumed as one break, while "\n\r" is two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            current += c;
            pendingLine = true;
        }
    }
    if (pendingLine) lines << current;
    return lines;
}

bool DecodeText(const QByteArray& bytes, QString* text) {
    // Any NUL or other listed control byte refuses the whole file; bytes from 0x80 up pass and are
    // judged by the decoder.
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // Control characters other than tab, line ends, form feed and the DOS end-of-file mark
        // only occur in binary files.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A)
            return false;
    }
    // The mark at the start is dropped below, exactly once (the decoder would drop one more).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(bytes);
    // When the bytes are not valid UTF-8, each byte becomes one Latin-1 character, so a lone 0xE9
    // reads as "é".
    if (utf8.hasError()) decoded = QString::fromLatin1(bytes);
    // Bytes EF BB BF 41 decode to U+FEFF "A" and leave "A"; two marks leave one U+FEFF, matching
    // what EncodeText writes.
    if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
    *text = decoded;
    return true;
}

QByteArray EncodeText(const QString& text) {
    // Reading drops one byte order mark at the start; text that begins with that character
    // itself gets one more, so that it reads back whole.
    if (text.startsWith(QChar(0xFEFF))) return (QChar(0xFEFF) + text).toUtf8();
    return text.toUtf8();
}

}  // namespace harbex
