/*
 * Tells whether a folder is the root of a mounted file system: IsMountPoint asks statx for the
 * kernel's mount-root attribute, and falls back to comparing device numbers with the parent folder
 * when that attribute is not reported.
 */
#include "platform/mountpoint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>

// Kernels from 5.8 on mark a mount's root; older headers do not name the flag yet.
#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace harbex {

bool IsMountPointByDevice(const QString& hostFolder) {
    const QByteArray path = QFile::encodeName(hostFolder);
    struct stat self {};
    struct stat parent {};
    if (::stat(path.constData(), &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    if (::stat((path + "/..").constData(), &parent) != 0) return false;
    // Another device than ".." marks a mount; the same inode happens only at "/", whose ".." is
    // itself.
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

bool IsMountPoint(const QString& hostFolder) {
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(hostFolder).constData(), 0, STATX_TYPE, &info) != 0)
        return false;
    if (!S_ISDIR(info.stx_mode)) return false;
    // The mask says whether the kernel reports the flag at all; only then does its bit decide.
    if (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return IsMountPointByDevice(hostFolder);
}

}  // namespace harbex
