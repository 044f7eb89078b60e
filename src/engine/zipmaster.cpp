/*
 * Drives the zip and unzip modules through their exec entry points to add files to an archive.
 * AddFiles expands FSpecArgs into items and hands their UTF-8 names to the zip module, which
 * writes a temporary archive and reports skipped and written names through callbacks into a
 * CallReport. verify then has the unzip module read the written names back, and only after that is
 * the temporary archive committed under ZipFilename. Each module is loaded on first use and stays
 * loaded until the object is destroyed.
 */
#include "engine/zipmaster.h"

#include <QHash>
#include <vector>

#include "engine/archivefiles.h"
#include "engine/zipspecs.h"
#include "platform/deadline.h"
#include "platform/platform.h"
#include "util/errors.h"
#include "zipdll.h"

namespace harbex {
namespace {

// What the zip module reports back while it works, on its own thread.
struct CallReport {
    // Lets OnSkipped report a file under the program path it was given as, not the host path the
    // module saw.
    QHash<QString, QString> programPathOf;  // host path -> program path
    QStringList skipped;
    QStringList written;
};

void OnSkipped(void* context, const char* hostPath, const char* reason) {
    auto* report = static_cast<CallReport*>(context);
    const QString host = QString::fromUtf8(hostPath);
    // A host path missing from the map is reported as it is; the "path (reason)" form matches
    // specs.problems, which it is joined to.
    report->skipped << report->programPathOf.value(host, host) + QStringLiteral(" (") +
                           QString::fromUtf8(reason) + u')';
}

void OnWritten(void* context, const char* storedName) {
    static_cast<CallReport*>(context)->written << QString::fromUtf8(storedName);
}

int32_t ModeFor(TZipMaster::AddOptionSet options) {
    // Freshen is tested first, so with both flags set the mode is freshen.
    if (options.testFlag(TZipMaster::AddFreshen)) return HarbexZipFreshen;
    if (options.testFlag(TZipMaster::AddUpdate)) return HarbexZipUpdate;
    return HarbexZipAdd;
}

QString HostPathOf(const QString& programPath) {
    // An empty host path means the program path reaches no host file; the error gives the reason
    // and the path.
    const QString host = Files().toHost(programPath);
    if (host.isEmpty())
        throw HarbexError(Files().noHostReason(programPath) + QStringLiteral(": ") + programPath);
    return host;
}

}  // namespace

TZipMaster::TZipMaster() = default;

TZipMaster::~TZipMaster() {
    for (auto* library : {zipLibrary_.get(), unzipLibrary_.get()})
        if (library && library->isLoaded()) library->unload();
}

void TZipMaster::setDLLDirectory(const QString& folder) {
    // "C:\Harbex\" becomes "C:\Harbex"; only one backslash is dropped.
    dllDirectory_ = folder.endsWith(u'\\') ? folder.chopped(1) : folder;
}

bool TZipMaster::load(std::unique_ptr<QLibrary>& library, const QString& moduleName,
                      const char* execName, const char* versionName, void** exec) {
    // A folder given by its host path (a program on no drive) joins with the host's separator.
    const QChar separator = IsAbsoluteHostPath(dllDirectory_) ? u'/' : u'\\';
    const QString host = Files().programFileHost(dllDirectory_ + separator + moduleName);
    // Without a host path, the bare module name is left to the system's library search.
    library = std::make_unique<QLibrary>(host.isEmpty() ? moduleName : host);
    void* run = library->load() ? reinterpret_cast<void*>(library->resolve(execName)) : nullptr;
    // The version entry is only looked up as a check; its address is not kept.
    void* version = run ? reinterpret_cast<void*>(library->resolve(versionName)) : nullptr;
    if (!run || !version) {
        LoadError = library->errorString();
        *exec = nullptr;
        return false;
    }
    *exec = run;
    return true;
}

bool TZipMaster::LoadZipLibrary() {
    return load(zipLibrary_, ZipEngineModuleName(), "ZipDllExec", "GetZipDllVersion", &zipExec_);
}

bool TZipMaster::LoadUnzipLibrary() {
    return load(unzipLibrary_, UnzipEngineModuleName(), "UnzDllExec", "GetUnzDllVersion",
                &unzExec_);
}

void TZipMaster::AddFiles() {
    Skipped.clear();
    NothingAdded = false;
    HiddenSkipped = 0;
    SpecialSkipped = 0;
    // The results of the previous call are reset before anything can throw.
    if (!zipExec_ && !LoadZipLibrary()) throw HarbexError(LoadError);
    const ExpandedSpecs specs = ExpandFileSpecs(FSpecArgs, AddOptions.testFlag(AddRecurseDirs),
                                                AddOptions.testFlag(AddDirNames), SkipHidden);
    HiddenSkipped = specs.hiddenSkipped;
    SpecialSkipped = specs.specialSkipped;
    CallReport report;
    std::vector<QByteArray> text;
    // Three UTF-8 strings per item; the vector is sized up front so it is not regrown while items
    // take pointers into it.
    text.reserve(static_cast<std::size_t>(specs.items.size()) * 3);
    std::vector<HarbexZipItem> items;
    for (const ZipSpecItem& item : specs.items) {
        report.programPathOf.insert(item.hostPath, item.programPath);
        for (const QString* s : {&item.hostPath, &item.storedName, &item.fallbackName})
            text.push_back(s->toUtf8());
        const std::size_t n = text.size();
        // The three pointers refer to the strings just pushed, so text must outlive the exec call.
        items.push_back(
            {text[n - 3].constData(), text[n - 2].constData(), text[n - 1].constData()});
    }
    const QString temporary = TemporaryArchiveName(ZipFilename);
    // The host path is worked out before PrepareTemporaryArchive runs, so a temporary name with no
    // host path throws first.
    const QByteArray hostTemporary = HostPathOf(temporary).toUtf8();
    QString error;
    if (!PrepareTemporaryArchive(ZipFilename, temporary, true, &error)) throw HarbexError(error);

    HarbexZipCall call{};
    call.structSize = sizeof call;
    call.archive = hostTemporary.constData();
    call.items = items.data();
    call.itemCount = items.size();
    call.mode = ModeFor(AddOptions);
    call.level = AddCompLevel;
    call.skipped = &OnSkipped;
    call.written = &OnWritten;
    call.context = &report;
    int32_t status = HarbexZipFailed;
    auto exec = reinterpret_cast<ZipDllExecFunction>(zipExec_);
    RunWhileHandlingMessages([&] { status = exec(&call); });
    // Set before the status is looked at, so Skipped is filled on nothing-to-do and on failure
    // too.
    Skipped = specs.problems + report.skipped;
    if (status != HarbexZipWritten) {
        DiscardTemporaryArchive(temporary);
        // Nothing to do is not an error: the temporary archive is dropped and the existing archive
        // keeps its contents.
        if (status == HarbexZipNothingToDo) {
            NothingAdded = true;
            return;
        }
        throw HarbexError(QString::fromUtf8(call.error));
    }
    // Only the names the module reported as written are read back, from the temporary archive's
    // host path.
    verify(QString::fromUtf8(hostTemporary), report.written);
    if (!CommitTemporaryArchive(temporary, ZipFilename, &error)) throw HarbexError(error);
}

// Reads back what this call wrote before the archive takes its final name; on failure the
// temporary archive is removed and the previous archive stays as it was.
void TZipMaster::verify(const QString& hostArchive, const QStringList& names) {
    // Derived again from ZipFilename, as in AddFiles, so the temporary archive can be discarded
    // here on failure.
    const QString temporary = TemporaryArchiveName(ZipFilename);
    if (!unzExec_ && !LoadUnzipLibrary()) {
        DiscardTemporaryArchive(temporary);
        throw HarbexError(LoadError);
    }
    const QByteArray archive = hostArchive.toUtf8();
    std::vector<QByteArray> text;
    for (const QString& name : names) text.push_back(name.toUtf8());
    std::vector<const char*> pointers;
    for (const QByteArray& name : text) pointers.push_back(name.constData());
    HarbexUnzCall call{};
    call.structSize = sizeof call;
    call.archive = archive.constData();
    call.names = pointers.data();
    call.nameCount = pointers.size();
    int32_t status = HarbexZipFailed;
    auto exec = reinterpret_cast<UnzDllExecFunction>(unzExec_);
    RunWhileHandlingMessages([&] { status = exec(&call); });
    // The unzip module reports success with the same status the zip module uses for a written
    // archive.
    if (status == HarbexZipWritten) return;
    DiscardTemporaryArchive(temporary);
    throw HarbexError(QStringLiteral("The new archive could not be read back: ") +
                      QString::fromUtf8(call.error));
}

}  // namespace harbex
