/*
 * Checks where the program puts its settings file and its lock under given environment variables,
 * inside a temporary folder. Each ScopedVariable holds for its block, so one test can walk through
 * the preferred place and the one used without it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppPaths.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace Dravenco {
namespace {

using Testing::ScopedVariable;
using Testing::TempFolder;

TEST(AppPaths, SettingsLiveInTheConfigFolderUnderANameWithoutTheVersion) {
    TempFolder folder;
    const std::string home = (folder.Path() / "home").string();
    const std::string config = (folder.Path() / "config").string();
    ScopedVariable homeVariable("HOME", home.c_str());
    {
        ScopedVariable unset("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(WideToUtf8(GetSettingsFile()), home + "/.config/x571m/x571m.conf");
    }
    ScopedVariable configVariable("XDG_CONFIG_HOME", config.c_str());
    // HOME is still set here, so this also shows that XDG_CONFIG_HOME goes before it.
    EXPECT_EQ(WideToUtf8(GetSettingsFile()), config + "/x571m/x571m.conf");
    // The test never makes this folder: asking for the settings file does.
    EXPECT_TRUE(std::filesystem::is_directory(config + "/x571m"));
    // Nothing of the program's lands in the home folder itself.
    EXPECT_TRUE(std::filesystem::is_empty(home + "/.config/x571m"));
    // The single entry is .config.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
}

TEST(AppPaths, TheLockLivesInTheRuntimeFolderElseTheStateFolder) {
    TempFolder folder;
    const std::string runtime = (folder.Path() / "run").string();
    const std::string logs = (folder.Path() / "logs").string();
    std::filesystem::create_directories(runtime);
    // Set for the whole test, so the first block also shows that the runtime folder goes before
    // it.
    ScopedVariable logVariable("X571M_LOG_DIR", logs.c_str());
    {
        ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(WideToUtf8(GetLockFolder()), runtime);
    }
    ScopedVariable unset("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(WideToUtf8(GetLockFolder()), logs);
}

}  // namespace
}  // namespace Dravenco
