// The user folder rules: XDG variables, the home fallback and the --data-dir override.
#include "engine/platform/UserFolders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Variable = std::optional<std::string>; // nullopt: unset

// Checks which data and config folders result from the environment variables, the home folder and
// an override. All of these inputs except the password entry are process-wide state that the tests
// change, so the fixture saves the three variables before each test and afterwards restores them
// and clears the override. One table covers the rules; two short tests cover clearing the override
// and leaving the disk untouched.
constexpr const char* VariableNames[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"};

// An empty string is set as an empty value, not unset; the table has separate rows for the two
// cases.
void setVariable(const char* name, const Variable& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

class UserFolders : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : VariableNames) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv. A
            // null becomes nullopt, so TearDown unsets the variable again instead of leaving it
            // empty.
            saved.push_back(value ? Variable(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Relies on saved having the same order as VariableNames, as SetUp fills it.
        for (std::size_t i = 0; i < saved.size(); ++i)
            setVariable(VariableNames[i], saved[i]);
        engine::setUserDataDirOverride({});
    }

  private:
    std::vector<Variable> saved;
};

// Reads the home from the password database, independently of HOME, and gives an empty path when
// there is no entry or no folder in it.
fs::path passwordHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

// The override is expected back as it stands, with no "robocity" added: "/saves" gives "/saves",
// while the config folder still follows its own variable.
struct FolderCase {
    const char* name;
    Variable dataHome;
    Variable configHome;
    Variable home;
    fs::path dataOverride;
    fs::path expectedData;
    fs::path expectedConfig;
};

TEST_F(UserFolders, FollowTheXdgRules) {
    const fs::path cwd = fs::current_path();
    const fs::path pwHome = passwordHome();
    const std::vector<FolderCase> cases = {
        {"XDG variables win over HOME",
         "/xdg/data",
         "/xdg/config",
         "/home/p",
         {},
         "/xdg/data/robocity",
         "/xdg/config/robocity"},
        {"a trailing slash adds no empty part",
         "/xdg/data/",
         "/xdg/config/",
         "/home/p",
         {},
         "/xdg/data/robocity",
         "/xdg/config/robocity"},
        {"unset XDG variables fall back to HOME",
         std::nullopt,
         std::nullopt,
         "/home/p",
         {},
         "/home/p/.local/share/robocity",
         "/home/p/.config/robocity"},
        {"empty XDG variables are ignored",
         "",
         "",
         "/home/p",
         {},
         "/home/p/.local/share/robocity",
         "/home/p/.config/robocity"},
        {"relative XDG variables are ignored",
         "rel/data",
         "./config",
         "/home/p",
         {},
         "/home/p/.local/share/robocity",
         "/home/p/.config/robocity"},
        {"without HOME the password entry gives the home",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {},
         pwHome / ".local/share/robocity",
         pwHome / ".config/robocity"},
        {"a relative HOME is ignored too",
         std::nullopt,
         std::nullopt,
         "home/p",
         {},
         pwHome / ".local/share/robocity",
         pwHome / ".config/robocity"},
        {"the override wins for data only", "/xdg/data", "/xdg/config", "/home/p", "/saves",
         "/saves", "/xdg/config/robocity"},
        {"a relative override is taken from the working folder", std::nullopt, std::nullopt,
         "/home/p", "saves", cwd / "saves", "/home/p/.config/robocity"},
    };
    // Every row sets all four inputs, including an empty override, so nothing carries over from
    // the row before.
    for (const FolderCase& row : cases) {
        SCOPED_TRACE(row.name);
        setVariable("XDG_DATA_HOME", row.dataHome);
        setVariable("XDG_CONFIG_HOME", row.configHome);
        setVariable("HOME", row.home);
        engine::setUserDataDirOverride(row.dataOverride);
        EXPECT_EQ(engine::userDataDir(), row.expectedData);
        EXPECT_EQ(engine::userConfigDir(), row.expectedConfig);
    }
}

TEST_F(UserFolders, ClearingTheOverrideRestoresTheRules) {
    setVariable("XDG_DATA_HOME", "/xdg/data");
    engine::setUserDataDirOverride("/saves");
    engine::setUserDataDirOverride({});
    EXPECT_EQ(engine::userDataDir(), "/xdg/data/robocity");
}

TEST_F(UserFolders, DoNotCreateFolders) {
    const fs::path base = fs::path(testing::TempDir()) / "user_folders_test_absent";
    // A folder left by an earlier run would make the final check fail.
    fs::remove_all(base);
    // Both variables point at the same base, so one check covers both calls: creating either
    // folder beneath it would create the base as well.
    setVariable("XDG_DATA_HOME", base.string());
    setVariable("XDG_CONFIG_HOME", base.string());
    engine::userDataDir();
    engine::userConfigDir();
    EXPECT_FALSE(fs::exists(base));
}

} // namespace
