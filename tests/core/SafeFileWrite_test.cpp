#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/SafeFileWrite.h"
#include "core/SafeTextSave.h"
#include "core/StoredBytes.h"
#include "core/Utf8WStreamBuf.h"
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

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Restores the process's mask, which the whole test binary shares.
class CreationMask {
public:
    explicit CreationMask(mode_t mask) : previous_(::umask(mask)) {}
    ~CreationMask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(WriteFileSafely, ANewFileTakesTheMaskAndAReplacedFileKeepsItsMode) {
    TempFolder folder;
    std::string error;
    for (const auto& [mask, expected] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {002, 0664}}) {
        CreationMask scoped(mask);
        const auto file = folder.Path() / ("new " + std::to_string(mask) + ".dvid");
        ASSERT_TRUE(WriteFileSafely(file, "data", error)) << error;
        EXPECT_EQ(ModeOf(file), expected) << "umask " << std::oct << mask;
    }

    CreationMask scoped(022);
    const auto kept = folder.Write("shared.xml", "old");
    std::filesystem::permissions(kept, static_cast<std::filesystem::perms>(0640));
    ASSERT_TRUE(WriteFileSafely(kept, "new", error)) << error;
    EXPECT_EQ(ModeOf(kept), 0640u);
    EXPECT_EQ(Read(kept), "new");
}

// What the folder holds is replaced as it is found: a name as long as the folder
// takes, a file behind links (the links stay), never a FIFO or a device.
TEST(WriteFileSafely, EveryFileTheFolderHoldsIsSavedBackInItsPlace) {
    namespace fs = std::filesystem;
    TempFolder folder;
    std::string error;
    const size_t empty = EntriesIn(folder.Path());
    // 255 bytes, the longest name; one of them ends inside the first cut a
    // temporary name would make, where a character must not be split.
    for (const std::string& name : {std::string(255, 'n'), std::string(246, 'n') + "\u00E9" + std::string(7, 'n'),
                                    std::string(248, 'n') + ".dvid"}) {
        const auto file = folder.Write(name, "old");
        ASSERT_TRUE(WriteFileSafely(file, "new", error)) << name.size() << ": " << error;
        EXPECT_EQ(Read(file), "new");
        fs::remove(file);
    }
    EXPECT_EQ(EntriesIn(folder.Path()), empty);

    fs::create_directories(folder.Path() / "real");
    const auto target = folder.Write("real/plant.dvid", "old");
    fs::permissions(target, static_cast<fs::perms>(0640));
    fs::create_symlink("real/plant.dvid", folder.Path() / "link.dvid");
    fs::create_symlink(folder.Path() / "link.dvid", folder.Path() / "link to link.dvid");
    for (const char* name : {"link.dvid", "link to link.dvid"}) {
        ASSERT_TRUE(WriteFileSafely(folder.Path() / name, name, error)) << error;
        EXPECT_TRUE(fs::is_symlink(folder.Path() / name)) << name;
        EXPECT_EQ(Read(target), name);
    }
    EXPECT_EQ(ModeOf(target), 0640u);
    // A link to nothing yet makes its file, as an editor's save does.
    fs::create_symlink("real/new.dvid", folder.Path() / "dangling.dvid");
    ASSERT_TRUE(WriteFileSafely(folder.Path() / "dangling.dvid", "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.dvid"));
    EXPECT_EQ(Read(folder.Path() / "real" / "new.dvid"), "made");
    fs::create_symlink("loop", folder.Path() / "loop");
    EXPECT_FALSE(WriteFileSafely(folder.Path() / "loop", "data", error));
    EXPECT_EQ(error, std::strerror(ELOOP));

    const auto fifo = folder.Fifo("plant.fifo");
    fs::create_symlink("plant.fifo", folder.Path() / "to fifo");
    const size_t before = EntriesIn(folder.Path());
    for (const fs::path& refused : {fifo, folder.Path() / "to fifo", fs::path("/dev/null")}) {
        EXPECT_FALSE(WriteFileSafely(refused, "data", error)) << refused;
        EXPECT_EQ(error, "not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(EntriesIn(folder.Path()), before);
}

// A text that grows past the size its readers take is refused as soon as it
// does, before the file is touched: the writer's own failure on the stream
// that stopped is not the reason given.
TEST(SaveWideTextSafely, ATextPastTheLimitIsRefusedBeforeTheFileIsTouched) {
    TempFolder folder;
    const auto file = folder.Write("settings.dvis", "the file before");
    const size_t before = EntriesIn(folder.Path());
    size_t written = 0;
    std::wstring error;
    const auto write = [&](std::wostream& out) {
        for (; written < 100000 && out; ++written) out << L'\u20AC';
        if (!out) throw std::runtime_error("the stream failed");
    };
    EXPECT_THROW(SaveWideTextSafely(folder.Wide("settings.dvis"), write, error, 10000), StoredFileTooLarge);
    EXPECT_LT(written, 10000u);
    EXPECT_EQ(Read(file), "the file before");
    EXPECT_EQ(EntriesIn(folder.Path()), before);

    written = 0;
    ASSERT_TRUE(SaveWideTextSafely(folder.Wide("settings.dvis"), write, error, 300000)) << WideToUtf8(error);
    EXPECT_EQ(Read(file).size(), 300000u);
}

// The writers' bound and the readers' meet at the same byte: a text of
// exactly the largest size the writer takes is written, and the reader opens
// it. (That one byte more is refused is shown above, with a small limit.)
TEST(SaveWideTextSafely, TheLargestFileTheWritersMakeTheReadersOpen) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "128 MB through a sanitizer takes long, and the bound is no matter of memory or threads";
#endif
    TempFolder folder;
    const std::wstring megabytes(8u << 20, L'x');
    const auto write = [&](std::wostream& out) {
        for (std::uintmax_t i = 0; i < maxStoredFileBytes / megabytes.size(); ++i) out << megabytes;
    };
    std::wstring error;
    ASSERT_TRUE(SaveWideTextSafely(folder.Wide("largest.dvid"), write, error)) << WideToUtf8(error);
    StoredBytes bytes;
    ASSERT_TRUE(ReadUtf8Text(folder.Wide("largest.dvid"), bytes, error)) << WideToUtf8(error);
    EXPECT_EQ(bytes.View().size(), maxStoredFileBytes);
}

}  // namespace
