/*
 * Finds, sets up and runs the two compression engines: the internal one driven through the
 * ZipMaster object, and the external command-line utility at ExtUtilPath. Availability is judged
 * from files alone, the installed modules or a resolvable utility path. The setup functions may,
 * after a prompt, flip settings.internal and report that with result 1. Both archive paths first
 * call prepareFolder, which records the archive's name as Harbex's own and moves an unreadable
 * archive aside. The external path then works on a temporary copy that replaces the archive only
 * after a clean run. Files left out and failures go to the run's problems.
 */
#include "engine/engines.h"

#include "app/harbexzodi.h"
#include "archivewriter.h"
#include "engine/archivefiles.h"
#include "engine/collector.h"
#include "engine/runproblems.h"
#include "engine/temporaryfiles.h"
#include "log/runlogbook.h"
#include "platform/commandline.h"
#include "platform/platform.h"
#include "util/errors.h"
#include "util/listfile.h"
#include "util/stringutils.h"
#include "util/utils.h"

#include <QFile>

namespace harbex {
namespace {

// Info-ZIP's zip and PKZIP both end with 12 when nothing matched what they were given.
constexpr int kNothingToDo = 12;

// Every early exit of the external path uses this: a failed attempt carrying only its reason, with
// no skipped files.
ArchiveAttempt Failed(const QString& reason) {
    return {ArchiveOutcome::Failed, reason, {}};
}

// The utility's last line of error output, which usually says why it gave up ("File too
// large"), for the log after its exit code.
QString ReasonGiven(const QString& errorOutput) {
    // Skipping empty parts drops the trailing newline, so "x\nFile too large\n" gives ": File too
    // large". No output gives an empty string, and the log line then ends at the exit code.
    const QStringList lines = errorOutput.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return QString();
    return QStringLiteral(": ") + lines.last().trimmed();
}

// Where the engine's modules are loaded from: the program's folder, by its host path when it
// lies on no drive.
QString ModuleFolder() {
    // executableFolder is empty when the program lies on no drive; the host folder is used then.
    const Platform& platform = CurrentPlatform();
    return platform.executableFolder.isEmpty() ? platform.executableHostFolder
                                               : platform.executableFolder;
}

}  // namespace

bool Engines::EngineAvailable(Kind kind) const {
    if (kind == Kind::Zipmaster) {
        // The modules are part of the installed program, not of the user's data: they are found
        // beside the executable whatever the drive map says.
        const Platform& platform = CurrentPlatform();
        // Both modules must be found; one without the other counts as no internal engine.
        return !platform.installedFile(ZipEngineModuleName()).isEmpty() &&
               !platform.installedFile(UnzipEngineModuleName()).isEmpty();
    }
    // The external engine counts as available when the configured path resolves to a program on
    // the host.
    return !Files().programFileHost(z_.settings.ExtUtilPath).isEmpty();
}

bool Engines::AnyEngineAvailable() const {
    return EngineAvailable(Kind::Zipmaster) || EngineAvailable(Kind::External);
}

int Engines::SetupInternalEngine(bool quiet) {
    if (EngineAvailable(Kind::Zipmaster)) {
        // The module folder is set before either library is loaded. The result stays 0 even when a
        // load fails.
        ZipMaster.setDLLDirectory(ModuleFolder());
        z_.view.ZipUtil = QStringLiteral(" Zipmaster");
        // A module that does not load is reported when an archive is made with it.
        ZipMaster.LoadZipLibrary();
        ZipMaster.LoadUnzipLibrary();
        return 0;
    }
    if (quiet) return 0;
    const Button answer = Prompts().question(
        QStringLiteral(
            "Error: Internal compression System file missing, Click Ignore to use "
            "external compression\rYou must have a suitable Compression engine installed"),
        IconKind::Error, {Button::Abort, Button::Ignore, Button::Help}, 67);
    // Ignore switches to the external engine, clearing the setting and disabling its check box,
    // and returns 1. Abort and Help both return 2.
    if (answer == Button::Ignore) {
        z_.settings.internal = false;
        z_.view.internalEnabled = false;
        return 1;
    }
    return 2;
}

int Engines::SetupExternalUtility(bool quiet) {
    const QString path = z_.settings.ExtUtilPath;
    if (EngineAvailable(Kind::External)) {
        z_.view.ZipUtil = FileNameOf(path);
        return 0;
    }
    if (quiet) return 0;
    const Button answer = Prompts().question(
        QStringLiteral("Error, Cannot locate External Compression utility ") + FileNameOf(path) +
            QStringLiteral(" in ") + RemoveBackslash(FolderOf(path)) +
            QStringLiteral(" Click Yes to Re-Install, No to set internal copression"),
        IconKind::Error, {Button::Yes, Button::No}, 67);
    // No switches to the internal engine and returns 1. Yes returns 2 and leaves the settings as
    // they were.
    if (answer == Button::No) {
        z_.settings.internal = true;
        return 1;
    }
    return 2;
}

void Engines::internalClick() {
    // Until the handler is attached, a change of the check box does nothing, so no prompt appears.
    if (!internalClickAttached) return;
    // Zipup is switched off first and on again only when setup returns 0, so a switch (1) or a
    // failure (2) leaves it off.
    z_.commands.setEnabled(QStringLiteral("Zipup"), false);
    if (z_.settings.internal) {
        z_.view.SelZipUtilityVisible = false;
        if (SetupInternalEngine(false) == 0) z_.commands.setEnabled(QStringLiteral("Zipup"), true);
    } else {
        z_.view.SelZipUtilityVisible = true;
        if (SetupExternalUtility(false) == 0) z_.commands.setEnabled(QStringLiteral("Zipup"), true);
    }
}

void Engines::SelZipUtilityClick() {
    // Programs here have no ".exe": the filter shows every file and no extension is added.
    const auto chosen = CurrentPlatform().dialogs->openFile(
        {QStringLiteral("Select Zip Utility"), QStringLiteral("Executable|*"), QString(), QString(),
         QStringLiteral("PKZIP")});
    // A cancelled dialog leaves both the path and the shown name as they were.
    if (!chosen) return;
    z_.view.ZipUtil = FileNameOf(*chosen);
    z_.settings.ExtUtilPath = *chosen;
}

void Engines::SelectLocal() {
    z_.view.LocalPanVisible = true;
}

void Engines::ZipTempSelChange(const QString& folder) {
    // A folder that does not exist leaves ZipTemp unchanged. Otherwise ZipTemp takes the
    // selector's normalized text: "D:\Temp\" becomes "D:\Temp", while "D:\" stays as it is.
    if (!PointZipTempSel(folder)) return;
    z_.settings.ZipTemp = z_.view.ZipTempSel;
}

void Engines::ZipTempSelDblClick() {
    z_.view.LocalPanVisible = false;
}

bool Engines::PointZipTempSel(const QString& folder) {
    if (!Files().folderExists(folder)) return false;
    // The folder list names a folder without its trailing backslash, a drive root with it.
    z_.view.ZipTempSel = folder.endsWith(QStringLiteral(":\\")) ? folder : RemoveBackslash(folder);
    return true;
}

ArchiveAttempt Engines::MakeInternal(const QStringList& specs, const QString& archive) {
    ArchiveAttempt attempt;
    // When prepareFolder fails, the attempt keeps its default outcome Failed, with the reason
    // prepareFolder wrote.
    if (!prepareFolder(archive, &attempt.reason)) return attempt;
    ZipMaster.ZipFilename = archive;
    ZipMaster.FSpecArgs = specs;
    ZipMaster.SkipHidden = z_.settings.SkipHidden;
    try {
        ZipMaster.AddFiles();
        // NothingAdded means the engine found nothing to add; this is not counted as a failure.
        attempt.outcome =
            ZipMaster.NothingAdded ? ArchiveOutcome::NothingToDo : ArchiveOutcome::Made;
    } catch (const HarbexError& error) {
        // After an exception the outcome stays Failed, and the error's message becomes the reason.
        attempt.reason = error.message();
    } catch (const std::exception& error) {
        attempt.reason = QString::fromLocal8Bit(error.what());
    }
    // This is read after the try, so a failed attempt still names the files it left out and counts
    // its hidden and special skips.
    attempt.skipped = ZipMaster.Skipped;
    nameSkipped(attempt.skipped);
    problems_.countHiddenSkipped(ZipMaster.HiddenSkipped);
    problems_.countSpecialSkipped(ZipMaster.SpecialSkipped);
    return attempt;
}

ArchiveAttempt Engines::InternalZip(const QStringList& list, const QString& archive) {
    // An empty list returns before prepareFolder. Nothing is reported and the check bar does not
    // move.
    if (list.isEmpty()) return {ArchiveOutcome::NothingToDo, QString(), {}};
    const ArchiveAttempt attempt = MakeInternal(list, archive);
    // Only this path reports a failure, with quiet false. MakeInternal alone does not report.
    if (attempt.outcome == ArchiveOutcome::Failed) ReportFailure(archive, attempt, false);
    // The check bar advances once per non-empty list, whatever the outcome.
    z_.collector().advanceCheckBar();
    return attempt;
}

ArchiveAttempt Engines::ExternalZip(const QString& archive, ExternalForm form,
                                    const QStringList& entries, const QString& listFile) {
    const QString temporary = TemporaryArchiveName(archive);
    QString error;
    if (!prepareFolder(archive, &error)) return Failed(error);
    // The utility may change the file in place, so it gets a copy of the previous archive.
    if (!PrepareTemporaryArchive(archive, temporary, false, &error)) return Failed(error);
    ArchiveAttempt attempt = runExternal(temporary, form, entries, listFile);
    // On NothingToDo or Failed the temporary file is discarded, so the previous archive stays
    // untouched.
    if (attempt.outcome != ArchiveOutcome::Made) {
        DiscardTemporaryArchive(temporary);
        return attempt;
    }
    // A commit that fails turns a made archive into a failure. Otherwise the Made attempt is
    // returned.
    if (!CommitTemporaryArchive(temporary, archive, &error)) return Failed(error);
    return attempt;
}

ArchiveAttempt Engines::runExternal(const QString& temporary, ExternalForm form,
                                    const QStringList& entries, const QString& listFile) {
    QString error;
    // The Spec form passes its entries without a list file. The other forms record the list file's
    // name as Harbex's own, then write the entries to it. The error comes from whichever of these
    // steps failed.
    if (form != ExternalForm::Spec &&
        (!RecordOwnFiles(FolderOf(listFile), {FileNameOf(listFile)}, &error) ||
         !Files().writeText(listFile, ListFileText(entries), &error)))
        return Failed(error);
    const quint16 show = z_.settings.ShowZipping ? 5 : 0;
    // The utility searches sub-folders itself when the set lets the engine do so; it then keeps
    // the folder names, as the internal engine does.
    const QString parameters =
        UtilityParameterText(temporary, form, entries, listFile, z_.model.RecurseZip);
    const ProgramRun run = RunProgram(z_.settings.ExtUtilPath, parameters, ExternalTimeoutMs, show,
                                      [this] { return z_.StopRequested; });
    // Any status other than "OK" becomes the failure reason as it stands, before the exit code is
    // looked at.
    if (run.status != QStringLiteral("OK")) return Failed(run.status);
    // Exit code 12 is tested before the non-zero check, so "nothing matched" is not reported as a
    // failure.
    if (run.exitCode == kNothingToDo) return {ArchiveOutcome::NothingToDo, QString(), {}};
    if (run.exitCode != 0)
        return Failed(FileNameOf(z_.settings.ExtUtilPath) + QStringLiteral(" ended with code ") +
                      QString::number(run.exitCode) + ReasonGiven(run.errorOutput));
    // Exit code 0 without a file at the temporary name still counts as a failure, so nothing is
    // committed.
    if (!Files().fileExists(temporary))
        return Failed(FileNameOf(z_.settings.ExtUtilPath) +
                      QStringLiteral(" ended without making the archive"));
    return {ArchiveOutcome::Made, QString(), {}};
}

void Engines::ReportFailure(const QString& archive, const ArchiveAttempt& attempt, bool quiet,
                            qsizetype files) {
    QString reason = QStringLiteral("File compression Error: ") + attempt.reason;
    // files defaults to -1, and only a positive count is added. For example, 3 gives "; the 3
    // files it was to hold are not backed up", while 1 gives "file".
    if (files > 0)
        reason += QStringLiteral("; the ") + QString::number(files) +
                  (files == 1 ? QStringLiteral(" file") : QStringLiteral(" files")) +
                  QStringLiteral(" it was to hold are not backed up");
    problems_.notBackedUp(archive, reason);
    // The box is generic; the archive and the full reason go only to the run's problems.
    if (!quiet) Prompts().message(QStringLiteral("File compression Error"));
}

void Engines::nameSkipped(const QStringList& skipped) {
    // Each line is "path (reason)", as the engine gives it.
    for (const QString& line : skipped) {
        // lastIndexOf finds the final " (", so brackets inside a path survive. "C:\a (1)\b.txt
        // (locked)" gives the path "C:\a (1)\b.txt" and the reason "locked", since mid skips " ("
        // and chopped drops ")".
        const qsizetype open = line.lastIndexOf(QStringLiteral(" ("));
        // A line that is not in "path (reason)" form is named whole, with a general reason.
        if (open < 0 || !line.endsWith(u')')) {
            problems_.notBackedUp(line, QStringLiteral("not put into the archive"));
            continue;
        }
        problems_.notBackedUp(line.left(open), QStringLiteral("not put into the archive: ") +
                                                   line.mid(open + 2).chopped(1));
    }
}

bool Engines::prepareFolder(const QString& archive, QString* error) {
    const QString folder = FolderOf(archive);
    const QString name = FileNameOf(archive);
    // The name is recorded before anything is written. A failure to record it stops the step
    // before the archive is touched.
    if (!RecordOwnFiles(folder, {name}, error)) return false;
    setAsideIfDamaged(archive);
    return true;
}

void Engines::setAsideIfDamaged(const QString& archive) {
    const QString host = Files().toHost(archive);
    // Without a host path or an existing file there is nothing to check.
    if (host.isEmpty() || !Files().fileExists(archive)) return;
    std::string reason;
    // An archive that opens is kept, so the engines add to it.
    if (zipcore::OpensAsArchive(QFile::encodeName(host).toStdString(), &reason)) return;
    const QString aside = DamagedArchiveName(archive, Now().now());
    QString error;
    // The aside name, which is built from the current time, is recorded as Harbex's own before the
    // rename.
    RecordOwnFiles(FolderOf(archive), {FileNameOf(aside)});
    // When the rename fails, only a note is left. The damaged archive stays in place and
    // prepareFolder still returns true.
    if (!Files().renameFile(archive, aside, &error)) {
        problems_.note(QStringLiteral("The archive ") + archive +
                       QStringLiteral(" cannot be read (") + QString::fromStdString(reason) +
                       QStringLiteral(") and could not be moved aside: ") + error);
        return;
    }
    problems_.note(QStringLiteral("The archive ") + archive +
                   QStringLiteral(" could not be read (") + QString::fromStdString(reason) +
                   QStringLiteral("); it was moved aside to ") + aside +
                   QStringLiteral(" and made anew"));
}

}  // namespace harbex
