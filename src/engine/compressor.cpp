/*
 * Turns the set's files into archives in the temporary folder and puts each archive made on
 * BackupSet in place of the files it holds. CompressFiles refuses a second start and wraps
 * compress, which refreshes the options, checks the engine, sets its add options and lets
 * makeArchives pick one of four layouts by ZipFiles: one archive, one per folder, one per filter,
 * or one per folder-and-filter pair. The per-folder, per-filter and per-pair layouts get their
 * names from nameArchives and rowFor. Every attempt goes through afterAttempt, which sorts the
 * engine's outcome into Made and counts failures, and keep adds only real archives to the list.
 * stopped_ records a close once seen, so every later check in the same step agrees.
 */
#include "engine/compressor.h"

#include "app/harbexzodi.h"
#include "engine/archivenames.h"
#include "engine/archivenaming.h"
#include "engine/collector.h"
#include "engine/runproblems.h"
#include "log/runlogbook.h"
#include "platform/platform.h"
#include "sets/setcommands.h"
#include "util/stringutils.h"
#include "util/utils.h"

namespace harbex {
namespace {

const QString kCompressing = QStringLiteral("Compressing ");

}  // namespace

void Compressor::ZipupClick() {
    CompressFiles();
}

bool Compressor::CompressFiles() {
    // The step works on shared files (the list file, the temporary archives); a second start
    // from a command while one runs would overwrite them.
    if (running_) return false;
    // A close meanwhile lets the archive being made finish (it only takes its final name when
    // complete) and then stops the step before the next one.
    const THarbexZoDi::RunScope scope(z_);
    // Set only after the RunScope exists, and cleared right after compress, so a start refused
    // above never touches the flag.
    running_ = true;
    // A stop seen in an earlier step must not end this one, so the latch starts clear each time.
    stopped_ = false;
    const bool result = compress();
    running_ = false;
    if (stopped_) z_.log().add(QStringLiteral("Compression stopped: Harbex is closing"));
    // A stop turns even a successful result into false, so the caller does not export archives
    // made from a part of the set.
    return result && !stopped_;
}

bool Compressor::stopping() {
    // Once true it stays true for the rest of the step, even if StopRequested were cleared
    // meanwhile.
    stopped_ = stopped_ || z_.StopRequested;
    return stopped_;
}

bool Compressor::compress() {
    BackupSetModel& m = z_.model;
    Engines& engines = z_.engines();
    z_.sets().RefreshOptions();
    if (m.Recurse) z_.collector().ExpandSubfolders();
    // A scan cut short by a close has not found every folder.
    if (stopping()) return false;
    // Any non-zero answer means the chosen engine is not ready; its own message has been given, so
    // the step just ends.
    const int check = z_.settings.internal ? engines.SetupInternalEngine(true)
                                           : engines.SetupExternalUtility(true);
    if (check != 0) return false;
    // With Extensions 0 or 1 and no files picked in the browser, the list is rebuilt by
    // collecting. Files picked in the browser, or Extensions 2, keep the current list as the input
    // to compress.
    if (!z_.BrowserFilesChosen && (m.Extensions == 0 || m.Extensions == 1)) z_.BackupSet.clear();
    const QString temp = RemoveBackslash(z_.settings.ZipTemp);
    // Only the folders-and-filters way of choosing needs both lists to be non-empty.
    if (m.Extensions == 0 && !checkSource()) return false;
    z_.UsedInitials.clear();
    if (z_.settings.internal) {
        TZipMaster::AddOptionSet options;
        // ZipOptions 0 adds Freshen and 1 adds Update; any other value sets neither.
        if (m.ZipOptions == 0) options |= TZipMaster::AddFreshen;
        if (m.ZipOptions == 1) options |= TZipMaster::AddUpdate;
        // With RecurseZip the engine walks the sub-folders itself and keeps their names, which is
        // why the collector then passes folder\filter specs instead of single files.
        if (m.RecurseZip) options |= TZipMaster::AddDirNames | TZipMaster::AddRecurseDirs;
        engines.ZipMaster.AddOptions = options;
    }
    // Reset per step: lastArchive_ names the last archive tried for the status bar,
    // failedArchives_ counts the failures reported by afterAttempt.
    lastArchive_.clear();
    failedArchives_ = 0;
    if (!makeArchives(temp)) return false;
    // One archive that could not be made does not stop the others; the step fails only when
    // it made nothing at all to export.
    if (failedArchives_ > 0 && z_.BackupSet.isEmpty()) return false;
    z_.panels.set(4, QStringLiteral("Proccessed ") + lastArchive_);
    z_.panels.repaint();
    // Returns the progress bar to its start for the next step.
    z_.view.CheckBar = 0;
    return true;
}

// A failure of the step's own (no names, a command line the utility cannot take) ends it at once:
// its message stays in the status bar. A failed archive is named and the step goes on.
bool Compressor::makeArchives(const QString& temp) {
    // ZipFiles 0 to 3 choose the layout; any other value makes nothing and still counts as
    // success.
    switch (z_.model.ZipFiles) {
        case 0:
            return singleArchive(temp);
        case 1:
            return perFolder(temp);
        case 2:
            return perFilter(temp);
        case 3:
            return perPair(temp);
        default:
            return true;
    }
}

bool Compressor::checkSource() {
    // In sequencing mode the refusal gives no message box; the step only returns false.
    const bool quiet = z_.settings.SequencingMode;
    if (z_.model.FilterList.isEmpty()) {
        if (!quiet)
            Prompts().message(
                QStringLiteral("Aborting Collect & Compress, No filters are specified"));
        return false;
    }
    if (z_.model.DirSource.isEmpty()) {
        if (!quiet)
            Prompts().message(
                QStringLiteral("Aborting Collect & Compress, No Directorys are specified"));
        return false;
    }
    return true;
}

// ---- one archive for the whole list ----

bool Compressor::singleArchive(const QString& temp) {
    // A collection stopped by a close is incomplete: no archive is made of it.
    if (!z_.BrowserFilesChosen && z_.model.Extensions != 2 &&
        (z_.collector().CollectClick() == CollectResult::FolderUnreadable || stopping()))
        return false;
    // The single archive takes its name from the temporary folder and the set's core name, not
    // from the names list.
    const QString archive = SingleArchivePath(temp, z_.sets().CoreName());
    z_.panels.set(4, kCompressing + archive);
    z_.panels.repaint();
    if (!z_.settings.internal && !z_.naming().CheckExternalCommand(archive)) return false;
    // For example, a list of 12 files makes one archive. The list is then cleared, so when keep
    // succeeds BackupSet holds just that archive.
    const Made made = makeFromList(z_.BackupSet, archive, ExternalForm::List, temp);
    z_.BackupSet.clear();
    lastArchive_ = archive;
    pacer_.step();
    // Nothing (an empty list) counts as success; a failed or stopped attempt ends the step here,
    // since there is no other archive to go on with.
    return keep(made, archive) || made == Made::Nothing;
}

// ---- one archive per folder ----

bool Compressor::perFolder(const QString& temp) {
    const Names names = nameArchives(1, temp);
    // A names list with no rows is a finished step with nothing made; a naming failure ends the
    // step with false.
    if (names != Names::Ready) return names == Names::NoArchives;
    // Copied because the waits inside collecting let other commands run, and one of them may
    // change DirSource.
    const QStringList folders = z_.model.DirSource;
    int n = 0;
    // Folders are read from the end while n counts up, so with folders A, B and C row 0 names C's
    // archive, row 1 names B's and row 2 names A's.
    for (qsizetype d = folders.size() - 1; d >= 0; --d, ++n) {
        if (!collectFolder(static_cast<int>(d)) || stopping()) return false;
        QString archive;
        if (!rowFor(n, folders[d], &archive)) return false;
        z_.panels.set(4, kCompressing + archive);
        z_.panels.repaint();
        // A folder whose filters matched nothing makes no archive, and its row name goes unused.
        if (!z_.collectset.isEmpty()) {
            lastArchive_ = archive;
            const Made made = makeFromList(z_.collectset, archive, ExternalForm::List, temp);
            // Only a stop ends the loop; a failed archive has been reported and the next folder
            // goes on.
            if (made == Made::Stopped) return false;
            keep(made, archive);
        }
        pacer_.step();
    }
    return true;
}

// ---- one archive per filter ----

bool Compressor::perFilter(const QString& temp) {
    const Names names = nameArchives(2, temp);
    if (names != Names::Ready) return names == Names::NoArchives;
    const QStringList filters = z_.model.FilterList;
    int n = 0;
    for (qsizetype f = filters.size() - 1; f >= 0; --f, ++n) {
        if (!collectFilter(static_cast<int>(f)) || stopping()) return false;
        QString archive;
        if (!rowFor(n, filters[f], &archive)) return false;
        if (!z_.collectset.isEmpty()) {
            // The external utility's command line is checked for each archive in this layout.
            if (!z_.settings.internal && !z_.naming().CheckExternalCommand(archive)) return false;
            lastArchive_ = archive;
            const Made made =
                makeFromList(z_.collectset, archive, ExternalForm::ListWithPaths, temp);
            if (made == Made::Stopped) return false;
            z_.panels.set(4, kCompressing + archive);
            z_.panels.repaint();
            keep(made, archive);
            pacer_.step();
        }
    }
    return true;
}

// ---- one archive per folder and filter ----

bool Compressor::perPair(const QString& temp) {
    const Names names = nameArchives(3, temp);
    if (names != Names::Ready) return names == Names::NoArchives;
    const QStringList folders = z_.model.DirSource;
    const QStringList filters = z_.model.FilterList;
    int n = 0;
    for (qsizetype d = folders.size() - 1; d >= 0; --d) {
        for (qsizetype f = filters.size() - 1; f >= 0; --f) {
            if (stopping()) return false;
            // No collection here: the folder\filter spec itself goes to the engine, which finds
            // the files.
            const QString spec = AddBackslash(folders[d]) + filters[f];
            QString archive;
            // n counts across both loops, so rows run through every pair in the same backward
            // order.
            if (!rowFor(n++, spec, &archive)) return false;
            lastArchive_ = archive;
            const Made made = makeFromSpec(spec, archive);
            if (made == Made::Stopped) return false;
            pacer_.step();
            z_.panels.set(
                4, QStringLiteral("Check for ") + archive + u' ' + folders[d] + u'/' + filters[f]);
            z_.panels.repaint();
            // The archive is listed only when its file is there afterwards, whether the engine
            // made it now or it already existed.
            if (made != Made::Failed && Files().fileExists(archive)) {
                z_.panels.set(4, QStringLiteral("Adding ") + archive);
                z_.panels.repaint();
                z_.BackupSet << archive;
            }
            // The pacer is stepped twice for each pair, once after the attempt and once after the
            // check.
            pacer_.step();
        }
    }
    return true;
}

// ---- naming ----

Compressor::Names Compressor::nameArchives(int kind, const QString& temp) {
    ArchiveNaming& naming = z_.naming();
    int rows = 0;
    // FixedOption 0 names archives by their source, 1 numbers them, and 2 uses a named list the
    // user confirms. Other values are refused with a message outside sequencing mode.
    switch (z_.model.FixedOption) {
        case 0:
            rows = naming.NameBySource(kind, temp);
            // A negative row count from NameBySource is a naming failure of its own.
            if (rows < 0) return Names::Failed;
            if (kind == 3 && rows > 0) z_.panels.set(4, QStringLiteral("F&F Archive names OK "));
            break;
        case 1:
            rows = naming.NumberedNames(kind, temp);
            break;
        case 2:
            if (!namedArchives(kind, temp)) return Names::Failed;
            rows = static_cast<int>(z_.archiveNames().Archives.size());
            break;
        default:
            if (!z_.settings.SequencingMode)
                Prompts().message(QStringLiteral("Incompatable options Error"));
            return Names::NoArchives;
    }
    // Zero rows makes the step finish with nothing; otherwise the rows are there to be read by
    // rowFor.
    return rows > 0 ? Names::Ready : Names::NoArchives;
}

bool Compressor::namedArchives(int kind, const QString& temp) {
    const int answer = z_.naming().CheckNamedArchives(kind);
    // Answer 0 ends the step; 2 accepts the names as they are; any other answer builds the names
    // anew from the source and shows them for editing.
    if (answer == 0) return false;
    if (answer == 2) {
        if (kind == 3) {
            z_.panels.set(4, QStringLiteral("Archive Names OK "));
            WaitSeconds(2);
        }
        return true;
    }
    if (z_.naming().NameBySource(kind, temp) < 0) return false;
    ArchiveNamesList& names = z_.archiveNames();
    names.PointDialogsAtProgramFolder();
    names.ListSaved = false;
    if (!names.ShowNamesWindow()) return false;
    // The names file of the set is taken from the names window's status bar once the window is
    // accepted.
    z_.model.NamesFile = names.SBar[1];
    return true;
}

// The archive of row n. The user may have left the names window with fewer names than
// archives; making the rest under wrong names would mix them up, so the step stops.
bool Compressor::rowFor(int n, const QString& what, QString* archive) {
    const QList<ArchiveRow>& rows = z_.archiveNames().Archives;
    if (n < rows.size()) {
        *archive = rows[n].path();
        return true;
    }
    ArchiveAttempt missing;
    // The failure carries only a reason; no engine ran for it.
    missing.reason = QStringLiteral("the archive names list has no name for it");
    z_.engines().ReportFailure(what, missing, z_.settings.SequencingMode);
    return false;
}

// ---- collecting and making ----

bool Compressor::collectFolder(int folder) {
    // Cleared first, so each folder's archive holds only that folder's matches and not those of
    // the folder before.
    z_.collectset.clear();
    for (qsizetype f = z_.model.FilterList.size() - 1; f >= 0; --f)
        if (!z_.collector().CollectFilterInFolder(static_cast<int>(f), folder)) return false;
    return true;
}

bool Compressor::collectFilter(int filter) {
    z_.collectset.clear();
    for (qsizetype d = z_.model.DirSource.size() - 1; d >= 0; --d)
        if (!z_.collector().CollectFilterInFolder(filter, static_cast<int>(d))) return false;
    return true;
}

Compressor::Made Compressor::makeFromList(const QStringList& list, const QString& archive,
                                          ExternalForm form, const QString& temp) {
    // An empty list never reaches the engine.
    if (list.isEmpty()) return Made::Nothing;
    Engines& engines = z_.engines();
    // Read before the attempt: NothingToDo means success only when an archive was there already.
    const bool existed = Files().fileExists(archive);
    if (z_.settings.internal) {
        const ArchiveAttempt attempt = engines.MakeInternal(list, archive);
        z_.collector().advanceCheckBar();
        return afterAttempt(attempt, archive, existed, list.size(), false);
    }
    const ArchiveAttempt attempt =
        engines.ExternalZip(archive, form, list, AddBackslash(temp) + QStringLiteral("l.txt"));
    return afterAttempt(attempt, archive, existed, list.size(), false);
}

Compressor::Made Compressor::makeFromSpec(const QString& spec, const QString& archive) {
    Engines& engines = z_.engines();
    const bool existed = Files().fileExists(archive);
    const ArchiveAttempt attempt =
        z_.settings.internal ? engines.MakeInternal({spec}, archive)
                             : engines.ExternalZip(archive, ExternalForm::Spec, {spec}, QString());
    if (z_.settings.internal) z_.collector().advanceCheckBar();
    // A spec has no known file count, so -1 is passed; only these attempts report quietly in
    // sequencing mode.
    return afterAttempt(attempt, archive, existed, -1, z_.settings.SequencingMode);
}

Compressor::Made Compressor::afterAttempt(const ArchiveAttempt& attempt, const QString& archive,
                                          bool existed, qsizetype files, bool quiet) {
    switch (attempt.outcome) {
        case ArchiveOutcome::Made:
            return Made::Archive;
        case ArchiveOutcome::NothingToDo:
            // An existing archive the engine left alone still belongs on the backup list.
            if (existed) return Made::Archive;
            // Freshen only replaces what an archive holds already: with no archive there is
            // nothing to freshen, and the set's files would silently go nowhere.
            if (z_.model.ZipOptions == 0)
                problems_.notBackedUp(archive, QStringLiteral("not made: \"Freshen\" only "
                                                              "replaces files already in an "
                                                              "archive, and there is no archive "
                                                              "yet; choose \"Update\" or \"Add\" "
                                                              "to make it"));
            return Made::Nothing;
        case ArchiveOutcome::Failed:
            break;
    }
    // A utility ended by a close is no failure to report: its archive was only abandoned.
    if (stopping()) return Made::Stopped;
    ++failedArchives_;
    z_.engines().ReportFailure(archive, attempt, quiet, files);
    return Made::Failed;
}

bool Compressor::keep(Made made, const QString& archive) {
    // Nothing, Failed and Stopped add nothing; the result tells singleArchive whether an archive
    // was made.
    if (made != Made::Archive) return false;
    z_.BackupSet << archive;
    return true;
}

// ---- the options ----

void Compressor::ZippedExecute() {
    Engines& engines = z_.engines();
    // Without either engine the option cannot change.
    if (!engines.EngineAvailable(Engines::Kind::Zipmaster) &&
        !engines.EngineAvailable(Engines::Kind::External))
        return;
    z_.model.ZippedEnabled = true;
    z_.model.Zipped = !z_.model.Zipped;
    z_.sets().RefreshOptions();
    z_.view.ZipTabVisible = z_.model.Zipped;
}

void Compressor::RecurseZipExecute() {
    BackupSetModel& m = z_.model;
    m.RecurseZip = !m.RecurseZip;
    // The question is asked only when both options are on after the toggle; any answer but Yes
    // leaves both on.
    if (!m.RecurseZip || !m.Recurse) return;
    const Button answer = Prompts().question(
        QStringLiteral(
            "YOU ARE EDITING AN EXISTING BACK-UP SET\r\nCompressed archives are selected in this "
            "back-up set.\r\nThe option to pre-scan for files in sub folders is also "
            "\r\nselected, \r\nYou cannot use both of these options.\r\n\r\nClick No To "
            "continue to select files from sub folders prior to compression\r\nClick Yes  To "
            "allow the Compression engine to search sub folders \r\n(Recomended as you intend "
            "to Compress your archives)"),
        IconKind::Warning, {Button::Yes, Button::No, Button::Help}, 47);
    if (answer == Button::Yes) m.Recurse = false;
}

void Compressor::DelTempsExecute() {
    // Only flips the setting.
    z_.settings.DelTemps = !z_.settings.DelTemps;
}

}  // namespace harbex
