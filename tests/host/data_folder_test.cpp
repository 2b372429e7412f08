/*
 * Checks which source decides the data folder: an explicit setting first, then PURRO_DATA_DIR,
 * then the platform's preference path. The steps run from the strongest source to the weakest.
 */
#include "host/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Zorvello::Host {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, OverrideThenEnvironmentThenPreferencePath) {
    const fs::path base = fs::path(PURRO_TEST_OUTPUT) / "data_fixture";
    fs::remove_all(base);

    SetDataFolder((base / "set/by/test/").string());
    EXPECT_EQ(DataFolder(), (base / "set/by/test").string());  // no trailing separator
    EXPECT_TRUE(fs::is_directory(base / "set/by/test"));       // created on demand

    SetDataFolder("");
    ASSERT_EQ(setenv("PURRO_DATA_DIR", (base / "env").c_str(), 1), 0);
    EXPECT_EQ(DataFolder(), (base / "env").string());
    EXPECT_TRUE(fs::is_directory(base / "env"));

    unsetenv("PURRO_DATA_DIR");
    // Both variables point into the fixture, so the test stays out of the user's real folders.
    ASSERT_EQ(setenv("HOME", base.c_str(), 1), 0);
    ASSERT_EQ(setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1), 0);
    EXPECT_EQ(DataFolder(), (base / "xdg/Zorvello/Purro").string());
}

}  // namespace
}  // namespace Zorvello::Host
