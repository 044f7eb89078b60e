/*
 * Expands file specifications into the files to archive. ExpandFileSpecs feeds each non-blank
 * specification to an Expander, which treats it as a wildcard pattern, a single file or a whole
 * folder. Folders are read with ListForBackup and walked into sub-folders when recursing, each
 * file going into result once, keyed by its host path. What is not taken is counted or named in
 * result.problems.
 */
#include "engine/zipspecs.h"

#include <QHash>
#include <QSet>

#include "engine/backuplisting.h"
#include "platform/hostpaths.h"
#include "platform/platform.h"
#include "platform/wildcard.h"
#include "util/stringutils.h"

namespace harbex {
namespace {

class Expander {
  public:
    Expander(bool recurse, bool keepFolders, bool skipHidden)
        : recurse_(recurse), keepFolders_(keepFolders), rules_{skipHidden} {}

    void spec(const QString& spec) {
        if (HasWildcard(spec)) {
            // "C:\Data\*.doc" gives folder "C:\Data" and pattern "*.doc"; "*.doc" gives an empty
            // folder and the whole spec as pattern.
            const qsizetype slash = spec.lastIndexOf(u'\\');
            folder(slash < 0 ? QString() : spec.left(slash), spec.mid(slash + 1));
        } else if (Files().fileExists(spec)) {
            file(spec);
        } else if (Files().folderExists(spec)) {
            folder(RemoveBackslash(spec), QStringLiteral("*.*"));
        } else {
            result.problems << spec +
                                   QStringLiteral(" (The system cannot find the file specified)");
        }
    }

    ExpandedSpecs result;

  private:
    void folder(const QString& path, const QString& pattern) {
        // Each real folder once per pattern, so that a link back up the tree ends the walk.
        FolderIdentity real;
        // When the identity cannot be read, the folder is not recorded and is listed each time it
        // is reached.
        if (Files().folderIdentity(path, &real)) {
            QSet<QString>& patterns = visited_[real];
            if (patterns.contains(pattern)) return;
            patterns.insert(pattern);
        }
        BackupListing listing;
        QString error;
        // A folder that cannot be listed is named, and its sub-folders are not walked.
        if (!ListForBackup(path, rules_, &listing, &error)) {
            result.problems << path + QStringLiteral(" (") + error + u')';
            return;
        }
        const PatternSet wanted(pattern);
        const QString prefix = AddBackslash(path);
        for (const QString& name : listing.files)
            if (wanted.matches(name)) file(prefix + name);
        account(prefix, listing, wanted);
        if (!recurse_) return;
        // Sub-folders are walked whatever their names; the pattern applies only to the files in
        // them.
        for (const QString& sub : listing.folders) folder(prefix + sub, pattern);
    }

    // What the folder holds that is not taken: counted, or named when it should have been.
    void account(const QString& prefix, const BackupListing& listing, const PatternSet& wanted) {
        for (const QString& name : listing.special)
            if (wanted.matches(name)) ++result.specialSkipped;
        for (const QString& name : listing.hiddenFiles)
            if (wanted.matches(name)) ++result.hiddenSkipped;
        // Hidden folders are counted whatever the pattern, and only when recursing, when the walk
        // would have entered them.
        if (recurse_) result.hiddenSkipped += listing.hiddenFolders.size();
        for (const BackupListing::Unusable& entry : listing.unusable)
            if (entry.folder ? recurse_ : wanted.matches(entry.name))
                result.problems << prefix + entry.name + QStringLiteral(" (") + entry.reason + u')';
    }

    void file(const QString& path) {
        const QString host = Files().toHost(path);
        // Keyed by host path, so two program paths for one host file give one item, the first
        // found.
        if (seen_.contains(host)) return;
        seen_.insert(host);
        result.items << ZipSpecItem{path, host, StoredName(path, keepFolders_), RootedName(path)};
    }

    bool recurse_;
    bool keepFolders_;
    ListingRules rules_;
    QHash<FolderIdentity, QSet<QString>> visited_;
    QSet<QString> seen_;
};

}  // namespace

ExpandedSpecs ExpandFileSpecs(const QStringList& specs, bool recurse, bool keepFolders,
                              bool skipHidden) {
    Expander expander(recurse, keepFolders, skipHidden);
    for (const QString& spec : specs)
        if (!spec.trimmed().isEmpty()) expander.spec(spec);
    return expander.result;
}

QString StoredName(const QString& programPath, bool keepFolders) {
    const QStringList components = SplitProgramPath(programPath).components;
    if (components.isEmpty()) return QString();
    return keepFolders ? components.join(u'/') : components.last();
}

QString RootedName(const QString& programPath) {
    const ProgramPathParts parts = SplitProgramPath(programPath);
    const QString root = parts.isNetwork()
                             ? parts.server + u'/' + parts.share
                             : (parts.drive.isNull() ? QString() : QString(parts.drive));
    // With server "srv", share "pub" and components "a", "b.txt" this gives "srv/pub/a/b.txt";
    // with neither a drive nor a share only the components are joined.
    return root.isEmpty() ? parts.components.join(u'/') : root + u'/' + parts.components.join(u'/');
}

bool HasWildcard(const QString& spec) {
    // With no backslash, lastIndexOf gives -1 and the whole spec is looked at; "C:\D*\a.txt" has
    // no wildcard.
    const QString last = spec.mid(spec.lastIndexOf(u'\\') + 1);
    return last.contains(u'*') || last.contains(u'?');
}

}  // namespace harbex
