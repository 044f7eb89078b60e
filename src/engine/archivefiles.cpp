/*
 * The caller makes the temporary name with TemporaryArchiveName, seeds it with
 * PrepareTemporaryArchive and writes into it; then CommitTemporaryArchive renames it over the
 * archive, or DiscardTemporaryArchive removes it when the run fails.
 */
#include "engine/archivefiles.h"

#include "platform/platform.h"

namespace harbex {

QString TemporaryArchiveName(const QString& archive) {
    // Only a dot after the last backslash starts an extension: "D:\a.b\Monday" becomes
    // "D:\a.b\Monday.$$$", while "D:\Sets\Monday.zip" also becomes "D:\Sets\Monday.$$$".
    const qsizetype slash = archive.lastIndexOf(u'\\');
    const qsizetype dot = archive.lastIndexOf(u'.');
    const QString base = dot > slash ? archive.left(dot) : archive;
    const QString temporary = base + QStringLiteral(".$$$");
    // An archive already named "x.$$$" would match its own temporary name, so "~" keeps the two
    // apart.
    return temporary.compare(archive, Qt::CaseInsensitive) == 0 ? temporary + u'~' : temporary;
}

QString DamagedArchiveName(const QString& archive, const QDateTime& when) {
    const qsizetype slash = archive.lastIndexOf(u'\\');
    const qsizetype dot = archive.lastIndexOf(u'.');
    // Without an extension the moment goes at the end of the name.
    const qsizetype end = dot > slash ? dot : archive.size();
    return archive.left(end) + QStringLiteral(".damaged-") +
           when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + archive.mid(end);
}

bool PrepareTemporaryArchive(const QString& archive, const QString& temporary, bool mayLink,
                             QString* error) {
    DiscardTemporaryArchive(temporary);
    // With no archive there is nothing to seed, and the engine starts a new one.
    if (!Files().fileExists(archive)) return true;
    return mayLink ? Files().linkOrCopyFile(archive, temporary, error)
                   : Files().copyFile(archive, temporary, error);
}

bool CommitTemporaryArchive(const QString& temporary, const QString& archive, QString* error) {
    if (Files().renameFile(temporary, archive, error, FileSystem::ExistingFile::Replace))
        return true;
    // A failed rename leaves no temporary file beside the archive.
    DiscardTemporaryArchive(temporary);
    return false;
}

void DiscardTemporaryArchive(const QString& temporary) {
    if (Files().exists(temporary)) Files().deleteFile(temporary);
}

}  // namespace harbex
