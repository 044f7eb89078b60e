#include "support/tmpfsmount.h"

#include <sys/mount.h>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace harbex::test {

TmpfsMount::TmpfsMount(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    if (::mount("harbex-test", QFile::encodeName(folder_).constData(), "tmpfs", 0, "size=1m") == 0)
        mounted_ = true;
    else
        reason_ =
            QStringLiteral("cannot mount a tmpfs on %1: %2").arg(folder_, qt_error_string(errno));
}

TmpfsMount::~TmpfsMount() {
    unmount();
}

bool TmpfsMount::unmount() {
    if (!mounted_) return false;
    // Detached: a file a failed test left open must not keep the mount, and the temp folder,
    // alive.
    mounted_ = ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH) != 0;
    return !mounted_;
}

}  // namespace harbex::test
