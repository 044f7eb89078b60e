/*
 * Tests start-up of the real platform inside a temporary home, and path conversion and settings
 * saving in the test world. RealPlatformTest builds a temp folder whose config file maps C: to
 * root/C and points XDG_CONFIG_HOME, TMPDIR and XDG_CACHE_HOME into it. Each test sets more
 * variables through ScopedEnv, calls Platform::CreateReal and checks startupProblem, the chosen
 * folders, the defaults and the folder modes. dir_ is declared before the ScopedEnv members, so
 * root() is valid when they are built, and they restore the environment before the folder is
 * removed.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sets/appsettings.h"
#include "support/world.h"

namespace harbex::test {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    // The old state is taken before anything is changed. A null QString unsets the variable, while
    // an empty but non-null one sets it to an empty value.
    ScopedEnv(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    // Puts back the old value, or unsets the variable if it had none, so values from one loop pass
    // never reach the next.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A home with its own settings file whose drive map puts C: on a folder of the temp dir.
class RealPlatformTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the environment already points into the temp folder.
    // The file maps C: to root/C and is closed, and so flushed, when conf goes out of scope.
    RealPlatformTest() {
        QDir().mkpath(root() + QStringLiteral("/C/tmp"));
        QDir().mkpath(root() + QStringLiteral("/config/Keelwick"));
        QFile conf(root() + QStringLiteral("/config/Keelwick/Pelvor.conf"));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Drives]\nC=" + root().toLocal8Bit() + "/C\n");
    }
    QString root() const { return dir_.path(); }
    QString driveMapFile() const { return root() + QStringLiteral("/config/Keelwick/Pelvor.conf"); }

    QTemporaryDir dir_;
    ScopedEnv config_{"XDG_CONFIG_HOME", root() + QStringLiteral("/config")};
    ScopedEnv temp_{"TMPDIR", root() + QStringLiteral("/C/tmp")};
    ScopedEnv cache_{"XDG_CACHE_HOME", root() + QStringLiteral("/C/cache")};
};

// The access bits of a host folder (mode 700 is 0700).
int ModeOf(const QString& hostFolder) {
    // Returns -1 when stat fails. The mask keeps the permission, setuid, setgid and sticky bits,
    // so a folder with st_mode 040700 gives 0700.
    struct stat info {};
    if (::stat(QFile::encodeName(hostFolder).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

TEST_F(RealPlatformTest, TheDataFolderIsPerUserAndCreatedAtStart) {
    struct Case {
        QString harbexHome;
        QString xdgDataHome;
        QString home;
        QString expectedHost;
        QString expectedProgram;
    };
    const QString c = root() + QStringLiteral("/C");
    // Order of choice: HARBEX_HOME as it is, then an absolute XDG_DATA_HOME plus /Harbex, then
    // HOME/.local/share/Harbex. The program path is that folder seen through C:, with a trailing
    // backslash.
    const Case cases[] = {
        {c + QStringLiteral("/portable"), c + QStringLiteral("/data"), c + QStringLiteral("/u"),
         c + QStringLiteral("/portable"), QStringLiteral("C:\\portable\\")},
        {QString(), c + QStringLiteral("/data"), c + QStringLiteral("/u"),
         c + QStringLiteral("/data/Harbex"), QStringLiteral("C:\\data\\Harbex\\")},
        // A relative data home is not valid and is ignored.
        {QString(), QStringLiteral("relative/data"), c + QStringLiteral("/u"),
         c + QStringLiteral("/u/.local/share/Harbex"),
         QStringLiteral("C:\\u\\.local\\share\\Harbex\\")},
        {QString(), QString(), c + QStringLiteral("/v"),
         c + QStringLiteral("/v/.local/share/Harbex"),
         QStringLiteral("C:\\v\\.local\\share\\Harbex\\")},
    };
    for (const Case& test : cases) {
        // A null value unsets the variable, so a case that leaves HARBEX_HOME empty really falls
        // back to the next choice.
        ScopedEnv harbexHome("HARBEX_HOME", test.harbexHome);
        ScopedEnv dataHome("XDG_DATA_HOME", test.xdgDataHome);
        ScopedEnv home("HOME", test.home);
        const auto platform = Platform::CreateReal();
        EXPECT_TRUE(platform->startupProblem.isEmpty()) << platform->startupProblem.toStdString();
        // Start-up must create the data folder, not just name it.
        EXPECT_TRUE(QFileInfo(test.expectedHost).isDir()) << test.expectedHost.toStdString();
        EXPECT_EQ(platform->programFolder, test.expectedProgram);
        EXPECT_TRUE(platform->executableFolder.isEmpty())
            << "the test program lies outside the mapped drive";
    }
}

TEST_F(RealPlatformTest, ADataFolderOnNoDriveStopsStartUpWithHowToMapIt) {
    const QString outside = root() + QStringLiteral("/outside");
    ScopedEnv harbexHome("HARBEX_HOME", outside);
    const auto platform = Platform::CreateReal();
    // A data folder outside every drive becomes the start-up problem. The message names the folder
    // and the map file, and includes the [Drives] section to add.
    EXPECT_EQ(platform->startupProblem, NoDriveMessage(outside, driveMapFile()));
    EXPECT_TRUE(platform->startupProblem.contains(QStringLiteral("[Drives]")));
}

// The default temporary folder is the user's own cache folder, closed to other users, and
// never /tmp; where it cannot be used the data folder takes its place, and nothing stops.
TEST_F(RealPlatformTest, TheDefaultTemporaryFolderIsPrivateAndNeverStopsStartUp) {
    const QString c = root() + QStringLiteral("/C");
    const QString outside = root() + QStringLiteral("/outside");
    struct Case {
        const char* name;
        QString cacheHome;  // XDG_CACHE_HOME; null: unset
        QString home;
        int existingMode;  // mode of an existing Harbex cache folder; 0: none yet
        QString expectedHost;
        QString expectedProgram;
    };
    // The cache folder is an absolute XDG_CACHE_HOME plus /Harbex, or else HOME/.cache/Harbex. An
    // existing one with a looser mode is tightened. In the last case the folder is still created
    // with mode 0700, but zipTemp falls back to the data folder because the cache folder lies on
    // no drive.
    const Case cases[] = {
        {"made in the cache home", c + QStringLiteral("/cache"), c + QStringLiteral("/u"), 0,
         c + QStringLiteral("/cache/Harbex"), QStringLiteral("C:\\cache\\Harbex\\")},
        {"below the home without a cache home", QString(), c + QStringLiteral("/v"), 0,
         c + QStringLiteral("/v/.cache/Harbex"), QStringLiteral("C:\\v\\.cache\\Harbex\\")},
        {"a relative cache home is ignored", QStringLiteral("relative/cache"),
         c + QStringLiteral("/w"), 0, c + QStringLiteral("/w/.cache/Harbex"),
         QStringLiteral("C:\\w\\.cache\\Harbex\\")},
        {"an open one is closed", c + QStringLiteral("/open"), c + QStringLiteral("/u"), 0755,
         c + QStringLiteral("/open/Harbex"), QStringLiteral("C:\\open\\Harbex\\")},
        {"one open to the group is closed", c + QStringLiteral("/group"), c + QStringLiteral("/u"),
         0770, c + QStringLiteral("/group/Harbex"), QStringLiteral("C:\\group\\Harbex\\")},
        // The data folder, as start-up does with a temporary folder it cannot use.
        {"on no drive", outside + QStringLiteral("/cache"), c + QStringLiteral("/u"), 0,
         outside + QStringLiteral("/cache/Harbex"), QStringLiteral("C:\\data\\")},
    };
    // Fixes the data folder at C:\data\, the fallback the last case expects.
    ScopedEnv harbexHome("HARBEX_HOME", c + QStringLiteral("/data"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The folder is made with a loose mode before start-up, so the test shows that start-up
        // closes it.
        if (test.existingMode != 0) {
            ASSERT_TRUE(QDir().mkpath(test.expectedHost));
            ASSERT_EQ(::chmod(QFile::encodeName(test.expectedHost).constData(),
                              static_cast<mode_t>(test.existingMode)),
                      0);
        }
        ScopedEnv cacheHome("XDG_CACHE_HOME", test.cacheHome);
        ScopedEnv home("HOME", test.home);
        const auto platform = Platform::CreateReal();
        EXPECT_TRUE(platform->startupProblem.isEmpty()) << platform->startupProblem.toStdString();
        EXPECT_EQ(platform->defaults.zipTemp, test.expectedProgram);
        // Every case, the fallback one included, must leave the cache folder at 0700.
        EXPECT_EQ(ModeOf(test.expectedHost), 0700);
    }
}

TEST_F(RealPlatformTest, ATemporaryFolderOfAnotherUserIsLeftAloneAndNotUsed) {
    // Only root can give a folder to another owner.
    if (::geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
    const QString c = root() + QStringLiteral("/C");
    const QString theirs = c + QStringLiteral("/shared/Harbex");
    ASSERT_TRUE(QDir().mkpath(theirs));
    const QByteArray path = QFile::encodeName(theirs);
    ASSERT_EQ(::chmod(path.constData(), 0755), 0);
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    ScopedEnv harbexHome("HARBEX_HOME", c + QStringLiteral("/data"));
    ScopedEnv cacheHome("XDG_CACHE_HOME", c + QStringLiteral("/shared"));
    const auto platform = Platform::CreateReal();
    EXPECT_TRUE(platform->startupProblem.isEmpty()) << platform->startupProblem.toStdString();
    // The other user's folder is not used; the data folder takes its place, and start-up still
    // reports no problem.
    EXPECT_EQ(platform->defaults.zipTemp, QStringLiteral("C:\\data\\"));
    EXPECT_EQ(ModeOf(theirs), 0755) << "another user's folder is not changed";
}

// The program's own files are found beside the executable by its host path, even when that lies
// on no drive; the stand-in utility is then named by its host path.
TEST_F(RealPlatformTest, TheProgramsOwnFolderIsKnownWhateverTheDriveMapSays) {
    ScopedEnv harbexHome("HARBEX_HOME", root() + QStringLiteral("/C/data"));
    // cleanPath makes the string comparable with the platform's own host folder.
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const auto platform = Platform::CreateReal();
    EXPECT_TRUE(platform->executableFolder.isEmpty()) << "the test program lies on no drive";
    EXPECT_EQ(platform->executableHostFolder, beside);
    // Since the executable is on no drive, the utility is named by its host path rather than a
    // drive path.
    EXPECT_EQ(platform->defaults.extUtil, beside + QStringLiteral("/harbexzip"));
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(platform->installedFile(self), beside + u'/' + self);
    // A file that is not beside the executable gives an empty string.
    EXPECT_EQ(platform->installedFile(QStringLiteral("no-such-module.so")), QString());
}

TEST_F(RealPlatformTest, TheLogViewerIsAViewerThisMachineHas) {
    // PATH is narrowed to a folder holding only this one script, so the viewer found can only be
    // it, named through C:.
    const QString bin = root() + QStringLiteral("/C/bin");
    QDir().mkpath(bin);
    QFile editor(bin + QStringLiteral("/gnome-text-editor"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\n");
    editor.close();
    // Owner read and execute make the script count as runnable when PATH is searched.
    editor.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ScopedEnv path("PATH", bin);
    ScopedEnv harbexHome("HARBEX_HOME", root() + QStringLiteral("/C/data"));
    const auto platform = Platform::CreateReal();
    EXPECT_EQ(platform->defaults.logViewer, QStringLiteral("C:\\bin\\gnome-text-editor"));
}

class PlatformPathsTest : public WorldTest {};

TEST_F(PlatformPathsTest, APathWithoutADriveHasNoHostPathAndTrailingBlanksAreKept) {
    const HostPaths& paths = *world.platform().paths;
    // Relative, rooted-without-drive and empty paths all have no host path.
    for (const char* path : {"default.bus", "\\default.bus", ".bus", "Harbex\\x.log", ""})
        EXPECT_TRUE(paths.toHost(QString::fromLatin1(path)).isEmpty()) << path;
    // Two files differ only by a trailing blank: toHost drops leading blanks but keeps trailing
    // ones, so each name reaches its own file.
    world.writeFile(QStringLiteral("C:\\Data\\name "), "with blank");
    world.writeFile(QStringLiteral("C:\\Data\\name"), "without");
    EXPECT_EQ(paths.toHost(QStringLiteral("  C:\\Data\\name ")),
              world.root() + QStringLiteral("/C/Data/name "));
    EXPECT_EQ(world.readFile(QStringLiteral("C:\\Data\\name ")), "with blank");
    // Nothing reaches the working folder (a temp folder here, in case it would).
    const QString working = QDir::currentPath();
    // With the world root as working folder, any write that was resolved as a relative path would
    // show up there; the old folder is restored at the end.
    ASSERT_TRUE(QDir::setCurrent(world.root()));
    QString error;
    EXPECT_FALSE(Files().writeText(QStringLiteral("\\default.bus"), QStringLiteral("x"), &error));
    EXPECT_FALSE(Files().writeText(QStringLiteral(".bus"), QStringLiteral("x"), &error));
    EXPECT_EQ(QDir(world.root()).entryList(QDir::Files), QStringList());
    QDir::setCurrent(working);
}

TEST_F(PlatformPathsTest, AChoiceOutsideEveryDriveIsRefusedWithHowToMapIt) {
    const HostPaths& paths = *world.platform().paths;
    const QString outside = world.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(outside);
    // A choice under C's folder becomes a C: path. A file or a folder outside every drive gives
    // nullopt and one NoDriveMessage each, so two messages in all.
    EXPECT_EQ(ProgramPathOfChoice(paths, world.root() + QStringLiteral("/C/Harbex/a.bus"),
                                  world.prompter(), QStringLiteral("map.conf")),
              QStringLiteral("C:\\Harbex\\a.bus"));
    EXPECT_EQ(ProgramPathOfChoice(paths, outside + QStringLiteral("/a.bus"), world.prompter(),
                                  QStringLiteral("map.conf")),
              std::nullopt);
    EXPECT_EQ(ProgramPathOfChoice(paths, outside, world.prompter(), QStringLiteral("map.conf")),
              std::nullopt);
    EXPECT_EQ(world.prompter().messages(),
              QStringList(2, NoDriveMessage(outside, QStringLiteral("map.conf"))));
}

// Counts the new versions of a file in a folder: a save writes its new version into a new file
// beside the old one (name.XXXXXX) or under the name itself, and renames it into place.
class FileVersions {
  public:
    // The watch is non-blocking and reports only creations in the folder.
    explicit FileVersions(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE);
    }
    ~FileVersions() { ::close(fd_); }
    // Reads until the non-blocking read finds nothing left, so each call counts only the events
    // since the last one. Each event is a fixed header followed by len bytes of name. Files named
    // exactly name, or name plus a dot and any suffix other than ".lock", are counted.
    int created(const QString& name) {
        int found = 0;
        alignas(inotify_event) char buffer[8192];
        ssize_t length;
        while ((length = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                // An event with len 0 carries no name and is treated as an empty name.
                const QString created = event->len > 0 ? QFile::decodeName(event->name) : QString();
                if (created == name ||
                    (created.startsWith(name + u'.') && created != name + QStringLiteral(".lock")))
                    ++found;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return found;
    }

  private:
    int fd_;
};

TEST_F(PlatformPathsTest, SavingTheSettingsWritesTheSettingsFileOnce) {
    // Two changed values give the save something to write besides the defaults.
    AppSettings settings = AppSettings::Defaults(world.programFolder(), world.platform().defaults);
    settings.Sequence[7].BusFile = QStringLiteral("C:\\Harbex\\last.bus");
    settings.First = false;
    // The file exists already: it holds the drive map.
    FileVersions versions(world.root() + QStringLiteral("/reg/Keelwick"));
    QString error;
    ASSERT_TRUE(WriteSettings(world.registry(), settings, &error)) << error.toStdString();
    // One new version of Pelvor.conf means every value is written in a single save, not one file
    // write per value.
    EXPECT_EQ(versions.created(QStringLiteral("Pelvor.conf")), 1);
    // First set to false is stored as "0", and Sequence[7].BusFile under the key FName7.
    EXPECT_EQ(world.setting(QStringLiteral("First")), QStringLiteral("0"));
    EXPECT_EQ(world.setting(QStringLiteral("FName7")), QStringLiteral("C:\\Harbex\\last.bus"));
}

}  // namespace
}  // namespace harbex::test
