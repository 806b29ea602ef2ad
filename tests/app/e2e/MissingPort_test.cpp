#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"

namespace Dravenco {
namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The demo document on a port that does not exist, for a little over a
// minute: polling fails several times a second, the activity log takes the
// failure once and then its repeat count once a minute, each on a line of its own.
TEST(MissingPort, IsLoggedOnceAMinuteWithTheRepeatCount) {
    Testing::TempFolder folder;
    const std::filesystem::path document = folder.Path() / "demo-plant.dvid";
    std::filesystem::copy_file(std::filesystem::path(X571M_SOURCE_DIR) / "demo" / "demo-plant.dvid", document);
    setenv("X571M_SERIAL_PORT", "/dev/nonexistent", 1);
    Testing::ProgramRun program(folder, {"-nologo", document.string()});
    unsetenv("X571M_SERIAL_PORT");

    const std::string failure = " Impossible to open serial port.";
    ASSERT_TRUE(Testing::WaitFor([&] { return program.Activity().find(failure) != std::string::npos; }, 30))
        << program.Activity();
    ASSERT_TRUE(Testing::WaitFor([&] { return program.Activity().find(" times)") != std::string::npos; }, 75))
        << program.Activity();
    Testing::KeepScreenScreenshot("missing-port");
    const std::string activity = program.Activity();
    EXPECT_LE(Occurrences(activity, failure), 3u) << activity;
    EXPECT_EQ(Occurrences(activity, failure + " (repeated "), 1u) << activity;
    // On a line of its own: only its time stamp before it.
    const size_t at = activity.find(failure), lineStart = activity.rfind('\n', at);
    ASSERT_NE(lineStart, std::string::npos);
    EXPECT_EQ(activity.substr(lineStart + 1, at - lineStart - 1).find_first_of("abcdefghijklmnopqrstuvwxyz"),
              std::string::npos) << activity;
}

}  // namespace
}  // namespace Dravenco
