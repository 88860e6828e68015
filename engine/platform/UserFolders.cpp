// The user folders: the XDG environment rules, the home fallback and the --data-dir override.
#include "engine/platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* GameFolder = "robocity";

fs::path dataDirOverride;

// A relative path would put the player's files wherever the game happened to be started
// from, so the XDG rules say to ignore one; the same goes for HOME here.
fs::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path homeDir() {
    if (fs::path home = absoluteVariable("HOME"); !home.empty()) return home;
    // Services and some sandboxes start without HOME; the password entry still knows it.
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16 * 1024);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    fs::path home(found->pw_dir);
    return home.is_absolute() ? home : fs::path();
}

fs::path folderFor(const char* variable, const fs::path& underHome) {
#ifdef __ANDROID__
    (void)variable;
    (void)underHome;
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal ? fs::path(internal) : fs::path();
#else
    if (fs::path base = absoluteVariable(variable); !base.empty()) return base / GameFolder;
    const fs::path home = homeDir();
    return home.empty() ? fs::path() : home / underHome / GameFolder;
#endif
}

} // namespace

fs::path userDataDir() {
    if (!dataDirOverride.empty()) return dataDirOverride;
    return folderFor("XDG_DATA_HOME", ".local/share");
}

fs::path userConfigDir() {
    return folderFor("XDG_CONFIG_HOME", ".config");
}

fs::path userStateDir() {
    return folderFor("XDG_STATE_HOME", ".local/state");
}

void setUserDataDirOverride(fs::path dir) {
    std::error_code error;
    // Made absolute now so the folder stays put if the working folder changes later.
    fs::path absolute = dir.empty() ? dir : fs::absolute(dir, error);
    dataDirOverride = error ? std::move(dir) : std::move(absolute);
}

} // namespace engine
