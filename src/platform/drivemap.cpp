#include "platform/drivemap.h"

#include <QDir>
#include <QFileInfo>

#include "platform/mountpoint.h"
#include "platform/platform.h"

namespace harbex {
namespace {

bool IsFolder(const QString& hostFolder) {
    return QFileInfo(hostFolder).isAbsolute() && QFileInfo(hostFolder).isDir();
}

// Notes whether the letter's folder is a mount point now (a disk of its own), so that the drive
// is ready only while that disk is there. A record for this same folder stays while nothing is
// mounted: mapping the letter again, or changing only the network folder, while the disk is
// unplugged must not turn the empty mount folder into a drive.
bool RecordMount(Registry& registry, QChar letter, const QString& folder) {
    const QString key = HostPaths::DriveMapKey();
    const QString name = HostPaths::MountValueName(letter);
    if (IsMountPoint(folder))
        return registry.writeText(RegistryRoot::CurrentUser, key, name, folder);
    const auto recorded = registry.readText(RegistryRoot::CurrentUser, key, name);
    if (recorded && QDir::cleanPath(*recorded) == folder) return true;
    registry.deleteValue(RegistryRoot::CurrentUser, key, name);
    return true;
}

}  // namespace

int MapNetworkDrive(Platform& platform, const DriveMapChoice& choice) {
    const QChar letter = choice.letter.toUpper();
    if (letter < u'A' || letter > u'Z') return kMapBadDevice;
    const QString folder = choice.hostFolder.trimmed();
    const QString root = choice.networkRoot.trimmed();
    if ((!folder.isEmpty() && !IsFolder(folder)) || (!root.isEmpty() && !IsFolder(root)))
        return kMapPathNotFound;
    Registry& registry = *platform.registry;
    const QString key = HostPaths::DriveMapKey();
    bool stored = true;
    if (folder.isEmpty()) {
        registry.deleteValue(RegistryRoot::CurrentUser, key, QString(letter));
        registry.deleteValue(RegistryRoot::CurrentUser, key, HostPaths::MountValueName(letter));
    } else {
        const QString cleaned = QDir::cleanPath(folder);
        stored = registry.writeText(RegistryRoot::CurrentUser, key, QString(letter), cleaned) &&
                 RecordMount(registry, letter, cleaned);
    }
    if (stored && !root.isEmpty())
        stored = registry.writeText(RegistryRoot::CurrentUser, key, QStringLiteral("Network"),
                                    QDir::cleanPath(root));
    platform.reloadDriveMap();
    return stored ? 0 : kMapExtendedError;
}

}  // namespace harbex
