#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace harbex {

// How a folder is read for a backup (the collection and the compression engine's own search
// read folders the same way).
struct ListingRules {
    // Leave out files and folders whose names begin with a dot ("Skip Hidden").
    bool skipHidden = false;
};

// One folder's entries as a backup sees them, each list in name order without regard to case.
struct BackupListing {
    // An entry that has no usable name here, with the reason.
    struct Unusable {
        QString name;
        QString reason;
        bool folder = false;
    };
    QStringList files;
    QStringList folders;
    QList<Unusable> unusable;
    QStringList hiddenFiles;  // left out by skipHidden
    QStringList hiddenFolders;
    QStringList special;  // sockets, pipes, devices, links that lead nowhere: no data to copy
};

// Reads a folder (program path) once. Harbex's own files (see temporaryfiles.h) are left out
// without a word. False with the system's reason when the folder cannot be read.
bool ListForBackup(const QString& folder, const ListingRules& rules, BackupListing* listing,
                   QString* error = nullptr);

// The reason given for a name holding a backslash, which here would read as a folder and a name.
QString BackslashReason();

}  // namespace harbex
