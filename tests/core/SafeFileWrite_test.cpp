#include <gtest/gtest.h>

#include <fstream>

#include "core/SafeFileWrite.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Testing::TempFolder;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(WriteFileSafely, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const auto file = folder.Write("plant ü.dvid", "old contents, longer than the new ones");
    const size_t before = EntriesIn(folder.Path());
    std::string error;
    ASSERT_TRUE(WriteFileSafely(file, "new", error)) << error;
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(EntriesIn(folder.Path()), before);
}

TEST(WriteFileSafely, AFailureKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WriteFileSafely(folder.Path() / "missing folder" / "x.xml", "data", error));
    EXPECT_EQ(error, "No such file or directory");

    const auto target = folder.Path() / "a folder";
    std::filesystem::create_directories(target / "inside");
    const size_t before = EntriesIn(folder.Path());
    EXPECT_FALSE(WriteFileSafely(target, "data", error));  // a folder cannot be replaced by a file
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(EntriesIn(folder.Path()), before);
}

}  // namespace
