/*
 * Shared helpers for padding text, running an external program and turning the outcome into a
 * status text, waiting, listing folder entries, walking the network's containers and testing a
 * drive. Most of the work is passed to the platform layer through Files() and CurrentPlatform().
 * These functions add the checks, filtering and message texts around it.
 */
#include "util/utils.h"

#include "platform/commandline.h"
#include "platform/network.h"
#include "platform/platform.h"
#include "util/errors.h"

namespace harbex {

// PadLeft("7", 3, '0') gives "007". Text as long as the width or longer is returned unchanged,
// never cut.
QString PadLeft(const QString& text, int width, QChar fill) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), fill) + text;
}

// Keeps only RunProgram's status text and passes no stop condition.
QString RunAndWait(const QString& programPath, const QString& parameters, quint32 timeoutMs,
                   quint16 showWindow) {
    return RunProgram(programPath, parameters, timeoutMs, showWindow).status;
}

ProgramRun RunProgram(const QString& programPath, const QString& parameters, quint32 timeoutMs,
                      quint16 showWindow, const std::function<bool()>& stopWhen) {
    FileSystem& files = Files();
    const QString hostProgram = files.programFileHost(programPath);
    // When programFileHost yields an empty string, the run goes ahead only if parameters names an
    // existing file, and programPath is then passed on unchanged.
    if (hostProgram.isEmpty() && !files.fileExists(parameters))
        return {QStringLiteral("Process file does not exist"), 0, {}};
    // The parameter string is split into separate arguments by Windows command-line rules.
    const ProcessRun run = CurrentPlatform().processes->runAndWait(
        hostProgram.isEmpty() ? programPath : hostProgram, SplitWindowsCommandLine(parameters),
        timeoutMs, showWindow, stopWhen);
    // Every status other than Finished returns exit code 0 and no error output, so callers must
    // read the status text. That text is "OK" only for a finished process.
    switch (run.status) {
        case ProcessRun::Status::FailedToStart:
            return {QStringLiteral("Create Proccess failed ") + programPath + u' ' + parameters +
                        QStringLiteral(" Error: ") + QString::number(run.errorNumber),
                    0,
                    {}};
        case ProcessRun::Status::TimedOut:
            return {
                QStringLiteral("Timeout has occured in waiting for result from compiler."), 0, {}};
        case ProcessRun::Status::Stopped:
            return {QStringLiteral("Stopped before it finished"), 0, {}};
        case ProcessRun::Status::Finished:
            break;
    }
    // A finished process gives "OK" even with a non-zero exit code, which callers find in the
    // second field.
    return {QStringLiteral("OK"), run.exitCode, run.errorOutput};
}

void WaitSeconds(unsigned n) {
    // n is widened to 64 bits before multiplying, so 5000000 seconds gives 5000000000 ms without
    // overflowing.
    CurrentPlatform().waits->waitMilliseconds(static_cast<quint64>(n) * 1000);
}

void WaitMilliseconds(unsigned n) {
    CurrentPlatform().waits->waitMilliseconds(n);
}

bool IsSubfolderEntry(const DirEntry& entry) {
    // "." and ".." are directory entries but are not counted as subfolders.
    return entry.directory && entry.name != u"." && entry.name != u"..";
}

// Lists entries with the pattern *.* and then drops the hidden and system ones. On failure it
// returns false and leaves the entries as the platform left them.
bool SearchFolder(const QString& folder, std::vector<DirEntry>* entries, QString* error) {
    if (!Files().findEntries(folder, QStringLiteral("*.*"), entries, error)) return false;
    std::erase_if(*entries, [](const DirEntry& entry) { return entry.hidden || entry.system; });
    return true;
}

// A folder that cannot be listed counts as having no subfolders.
bool HasSubfolders(const QString& folder) {
    std::vector<DirEntry> entries;
    if (!SearchFolder(folder, &entries)) return false;
    for (const DirEntry& entry : entries)
        if (IsSubfolderEntry(entry)) return true;
    return false;
}

void ReleaseList(std::unique_ptr<QStringList>& list) {
    list.reset();
}

// The listed codes get a fixed text, and any other code is shown as its number: 5 gives "5".
QString NetworkErrorText(int error) {
    switch (error) {
        case 50:
            return QStringLiteral("Network request not supported");
        case 87:
            return QStringLiteral("Bad dwScope or dwType parameter.");
        case 1207:
            return QStringLiteral("The lpNetResource parameter does not point to a container.");
        case 1208:
            return QStringLiteral("A network-specific error occurred");
        case 1222:
            return QStringLiteral("No network is present.");
        default:
            return QString::number(error);
    }
}

// A recursive, depth-first walk that starts at the top when resource is null. The top's children
// are descended into but not listed. Below the top, each child's remote name is added before its
// own children. An enumeration error adds one error line and ends only that branch. Children whose
// usage is 1 or 5 are neither listed nor descended into.
void EnumNetworkContainers(const NetResource* resource, QStringList& list) {
    QList<NetResource> children;
    const int error = CurrentPlatform().network->enumerate(resource, &children);
    if (error != 0) {
        list << QStringLiteral("Open resource error ") + NetworkErrorText(error);
        return;
    }
    for (const NetResource& child : children) {
        if (child.usage == 1 || child.usage == 5) continue;  // shares are never listed
        if (resource) list << child.remoteName;
        EnumNetworkContainers(&child, list);
    }
}

bool DriveIsReady(QChar drive) {
    const QChar letter = drive.toUpper();
    // Lower-case letters are accepted. Anything outside A to Z throws HarbexError, which
    // SourceFolderDriveChange catches and treats as not ready.
    if (letter < u'A' || letter > u'Z') throw HarbexError(QStringLiteral("Not a valid drive ID"));
    // Asking for the size never brings up a system dialog here, so there is no error mode to
    // switch.
    return Files().driveSizeReadable(letter);
}

}  // namespace harbex
