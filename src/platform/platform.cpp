#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/privatefolder.h"

namespace harbex {
namespace {

Platform* g_platform = nullptr;

QString WithBackslash(const QString& path) {
    return path.endsWith(u'\\') ? path : path + u'\\';
}

// The desktop's opener first, then text editors that show a file given on their command line.
constexpr const char* kLogViewers[] = {
    "xdg-open", "gnome-text-editor", "gedit",   "mousepad", "kate", "kwrite", "xed",
    "pluma",    "featherpad",        "leafpad", "geany",    "xedit"};

QString FindLogViewer(const HostPaths& paths) {
    for (const char* candidate : kLogViewers) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        const QString program = found.isEmpty() ? QString() : paths.toProgram(found);
        if (!program.isEmpty()) return program;
    }
    // None here: the viewer command asks the user to locate one.
    return paths.toProgram(QStringLiteral("/usr/bin/xdg-open"));
}

// A base directory from the environment; a relative one is invalid and ignored, as the base
// directory rules say.
QString BaseFolder(const char* variable, const QString& fallbackBelowHome) {
    const QString named = qEnvironmentVariable(variable);
    if (named.isEmpty() || QDir::isRelativePath(named))
        return QDir::homePath() + u'/' + fallbackBelowHome;
    return named;
}

// The default temporary folder: the user's private cache folder, or the data folder where that
// cannot be made or has no program path. Not in use unless the settings say so, so it never
// stops the program.
QString DefaultTemporaryFolder(const HostPaths& paths, const QString& programFolder) {
    const QString host = Platform::TemporaryFolderFromEnvironment();
    const QString program = MakePrivateFolder(host) ? paths.toProgram(host) : QString();
    return program.isEmpty() ? programFolder : WithBackslash(program);
}

// A folder that must have a program path: the message says how to give it one.
QString ProgramFolderOf(const HostPaths& paths, const QString& hostFolder,
                        const QString& driveMapFile, QString* problem) {
    const QString program = paths.toProgram(hostFolder);
    if (program.isEmpty() && problem->isEmpty())
        *problem = NoDriveMessage(hostFolder, driveMapFile);
    return program.isEmpty() ? QString() : WithBackslash(program);
}

}  // namespace

bool IsAutomaticLogViewer(const QString& viewer, const PlatformDefaults& defaults) {
    if (viewer.trimmed().isEmpty() || viewer.compare(defaults.logViewer, Qt::CaseInsensitive) == 0)
        return true;
    // Found on the PATH: a program folder named bin (/usr/bin, /usr/local/bin, ~/.local/bin).
    const qsizetype slash = viewer.lastIndexOf(u'\\');
    if (!viewer.left(slash).endsWith(QStringLiteral("\\bin"), Qt::CaseInsensitive)) return false;
    const QString name = viewer.mid(slash + 1);
    for (const char* candidate : kLogViewers)
        if (name == QLatin1String(candidate)) return true;
    return false;
}

QString ZipEngineModuleName() {
    return QStringLiteral("libharbexzipdll.so");
}
QString UnzipEngineModuleName() {
    return QStringLiteral("libharbexunzdll.so");
}
QString StandInZipUtilityName() {
    return QStringLiteral("harbexzip");
}

PlatformDefaults PlatformDefaults::Original() {
    return {QStringLiteral("C:\\"), QStringLiteral("C:\\utils\\pkzip.exe"),
            QStringLiteral("C:\\windows\\notepad.exe"), QStringLiteral("C:\\Windows")};
}

Platform& CurrentPlatform() {
    Q_ASSERT(g_platform);
    return *g_platform;
}

void InstallPlatform(Platform* platform) {
    g_platform = platform;
}

void Platform::reloadDriveMap() {
    *paths = HostPaths::FromRegistry(*registry);
}

QString Platform::DataFolderFromEnvironment() {
    const QString named = qEnvironmentVariable("HARBEX_HOME");
    if (!named.isEmpty()) return QDir::cleanPath(QDir(named).absolutePath());
    return QDir::cleanPath(BaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) +
                           QStringLiteral("/Harbex"));
}

QString Platform::TemporaryFolderFromEnvironment() {
    return QDir::cleanPath(BaseFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) +
                           QStringLiteral("/Harbex"));
}

QString Platform::installedFile(const QString& name) const {
    if (executableHostFolder.isEmpty()) return QString();
    const QString path = executableHostFolder + u'/' + name;
    return QFileInfo(path).isFile() ? path : QString();
}

std::unique_ptr<Platform> Platform::CreateReal() {
    auto platform = std::make_unique<Platform>();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = QDir::homePath() + QStringLiteral("/.config");
    platform->registry = std::make_unique<Registry>(configHome, QStringLiteral("/etc/xdg"));
    platform->paths = std::make_unique<HostPaths>(HostPaths::FromRegistry(*platform->registry));
    const QString driveMapFile =
        platform->registry->fileOf(RegistryRoot::CurrentUser, HostPaths::DriveMapKey());
    platform->files = std::make_unique<FileSystem>(*platform->paths);
    platform->clock = std::make_unique<Clock>();
    platform->waits = std::make_unique<Waits>();
    platform->prompter = std::make_unique<WidgetPrompter>();
    platform->dialogs =
        std::make_unique<WidgetDialogs>(*platform->paths, *platform->prompter, driveMapFile);
    platform->processes = std::make_unique<Processes>();
    platform->network = std::make_unique<Network>(*platform->paths);
    platform->startList = std::make_unique<StartList>(QStringLiteral("/etc/xdg/autostart"));
    const HostPaths& paths = *platform->paths;
    QString& problem = platform->startupProblem;

    const QString dataFolder = DataFolderFromEnvironment();
    if (!QDir().mkpath(dataFolder))
        problem = QStringLiteral("Unable to create the folder ") + dataFolder +
                  QStringLiteral(" for Harbex's backup sets and logs.");
    platform->programFolder = ProgramFolderOf(paths, dataFolder, driveMapFile, &problem);
    platform->defaults.zipTemp = DefaultTemporaryFolder(paths, platform->programFolder);
    // The engine modules may be missing without stopping the program; the engine checks say so.
    platform->executableHostFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString executable = paths.toProgram(platform->executableHostFolder);
    platform->executableFolder = executable.isEmpty() ? QString() : WithBackslash(executable);
    platform->programFile =
        platform->executableFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    platform->defaults.extUtil =
        platform->executableFolder.isEmpty()
            ? platform->executableHostFolder + u'/' + StandInZipUtilityName()
            : platform->executableFolder + StandInZipUtilityName();
    platform->defaults.logViewer = FindLogViewer(paths);
    platform->defaults.viewerFolder = paths.toProgram(QStringLiteral("/usr/bin"));
    return platform;
}

}  // namespace harbex
