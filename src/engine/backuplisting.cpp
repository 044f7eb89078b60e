/*
 * Reads one folder once and sorts each entry into one list of the listing, then sorts files and
 * folders by name. Harbex's own files drop out first. A system entry goes to special even when it
 * is hidden or badly named. Hidden entries are tested before the name checks, so a hidden entry
 * with an unusable name lands among the hidden ones.
 */
#include "engine/backuplisting.h"

#include <algorithm>

#include "engine/temporaryfiles.h"
#include "platform/platform.h"
#include "platform/wildcard.h"

namespace harbex {
namespace {

QString UndecodableReason() {
    return QStringLiteral("its name is not valid UTF-8 text, so Harbex cannot open it by name");
}

}  // namespace

QString BackslashReason() {
    return QStringLiteral("its name holds a backslash, which Harbex reads as a folder separator");
}

bool ListForBackup(const QString& folder, const ListingRules& rules, BackupListing* listing,
                   QString* error) {
    std::vector<DirEntry> entries;
    *listing = {};
    if (!Files().findEntries(folder, QStringLiteral("*"), &entries, error)) return false;
    const QString record = QString::fromLatin1(kOwnFilesRecordName);
    // Whether the record of Harbex's own files is listed, as a plain file, is handed to
    // OwnFiles::Of with the folder's host path.
    const bool recordListed = std::any_of(entries.begin(), entries.end(), [&](const DirEntry& e) {
        return !e.directory && e.name == record;
    });
    const OwnFiles own = OwnFiles::Of(Files().toHost(folder), recordListed);
    for (const DirEntry& entry : entries) {
        // The entries "." and ".." are skipped so they never count as folders.
        if (entry.name == u"." || entry.name == u"..") continue;
        if (own.contains(entry.name)) continue;
        if (entry.system) {
            listing->special << entry.name;
        } else if (rules.skipHidden && entry.hidden) {
            (entry.directory ? listing->hiddenFolders : listing->hiddenFiles) << entry.name;
        } else if (entry.undecodable) {
            listing->unusable << BackupListing::Unusable{entry.name, UndecodableReason(),
                                                         entry.directory};
        } else if (entry.name.contains(u'\\')) {
            listing->unusable << BackupListing::Unusable{entry.name, BackslashReason(),
                                                         entry.directory};
        } else {
            (entry.directory ? listing->folders : listing->files) << entry.name;
        }
    }
    // The host returns names in no order; the backup order must not change from run to run.
    std::stable_sort(listing->files.begin(), listing->files.end(), NoCaseLess());
    // A stable sort keeps names that differ only in case, such as "a.txt" and "A.txt", in the
    // host's order.
    std::stable_sort(listing->folders.begin(), listing->folders.end(), NoCaseLess());
    return true;
}

}  // namespace harbex
