#pragma once

#include <QString>

namespace harbex {

// Whether a file system is mounted on the folder itself (the folder is the root of a mount),
// links followed. An unplugged disk leaves its mount folder behind as a plain folder of the
// disk that held it; this tells the two apart. One or two stat calls, cheap enough to ask for
// every path on a drive. False when the folder cannot be looked at.
bool IsMountPoint(const QString& hostFolder);

// The same answer from the device numbers alone: the folder lies on another device than its
// parent, or is the root of the whole tree. Used where the kernel does not say whether a folder
// is a mount's root; it misses a folder bound onto another folder of the same file system.
bool IsMountPointByDevice(const QString& hostFolder);

}  // namespace harbex
