#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace harbex {
namespace {

constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;

bool Fail(QString* reason, const QString& text) {
    if (reason) *reason = text;
    return false;
}

// Creates every missing folder of the path, each with mode 700 (the base directory rules ask
// the same of a cache home that does not exist yet).
bool MakeMissingFolders(const QString& folder, QString* reason) {
    QString path;
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return Fail(reason, QStringLiteral("Unable to create the folder %1: %2")
                                    .arg(path, qt_error_string(errno)));
    }
    return true;
}

}  // namespace

bool MakePrivateFolder(const QString& hostFolder, QString* reason) {
    const QString folder = QDir::cleanPath(hostFolder);
    if (!QDir::isAbsolutePath(folder))
        return Fail(reason, QStringLiteral("%1 is not an absolute folder").arg(hostFolder));
    if (!MakeMissingFolders(folder, reason)) return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return Fail(reason, QStringLiteral("%1: %2").arg(folder, qt_error_string(errno)));
    if (!S_ISDIR(info.st_mode))
        return Fail(reason, QStringLiteral("%1 is not a folder").arg(folder));
    // Someone else's folder is not changed, and not used: its owner could read what goes in.
    if (info.st_uid != ::geteuid())
        return Fail(reason, QStringLiteral("%1 belongs to another user").arg(folder));
    if ((info.st_mode & kGroupAndOthers) == 0) return true;
    if (::chmod(path.constData(), info.st_mode & 07777 & ~kGroupAndOthers) != 0)
        return Fail(reason, QStringLiteral("Unable to close %1 to other users: %2")
                                .arg(folder, qt_error_string(errno)));
    return true;
}

}  // namespace harbex
