#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "comm/HistoryFiles.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/support/RepeaterSim.h"
#include "tests/app/gui/ScreenPicture.h"

namespace Dravenco {
namespace {

using Testing::ProgramRun;
using Testing::ReadFile;
using Testing::WaitFor;

const std::filesystem::path sourceDir(X571M_SOURCE_DIR);

// Every instrument of the demo document, with the name of its history file.
std::map<std::pair<int, int>, std::wstring> DemoInstruments() {
    return {{{3, 0}, MasterLogName(3)},
            {{7, 0}, MasterLogName(7)},
            {{7, 1}, MBMasterLogName(7, 1)},
            {{7, 5}, MBMasterLogName(7, 5)},
            {{9, 0}, MasterLogName(9)}};
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(file, missing);
    return missing ? 0 : size;
}

// The demo as a new user starts it: the shipped document, in a folder of its
// own, polling the simulated plant. An instrument writes history lines only
// from the readings it answered, so every file growing twice means every
// instrument is linked and stays so.
TEST(DemoRun, EveryInstrumentAnswersAndItsHistoryGrows) {
    Testing::TempFolder folder;
    const std::filesystem::path document = folder.Path() / "demo-plant.dvid";
    std::filesystem::copy_file(sourceDir / "demo" / "demo-plant.dvid", document);
    Testing::RepeaterSim sim(ReadFile(sourceDir / "tools" / "repeater-sim" / "demo-plant.json"));
    sim.UseAsSerialPort();
    ProgramRun program(folder, {"-nologo", document.string()});
    unsetenv("X571M_SERIAL_PORT");

    std::map<std::pair<int, int>, std::uintmax_t> firstSize;
    const auto instruments = DemoInstruments();
    const auto grown = [&] {
        bool all = true;
        for (const auto& [address, name] : instruments) {
            const std::uintmax_t size = SizeOf(HistoryFilePath(Utf8ToWide(folder.Path().string()), name));
            auto [first, isNew] = firstSize.try_emplace(address, size);
            if (first->second == 0) first->second = size;
            all = all && first->second > 0 && size > first->second;
        }
        return all;
    };
    // A second line normally comes within a minute; the bound holds for a
    // checked build on a small, busy machine, inside the case's time-out.
    const bool allGrew = WaitFor(grown, 240);
    Testing::KeepScreenScreenshot("demo-document-polled");
    for (const auto& [address, name] : instruments)
        EXPECT_GT(SizeOf(HistoryFilePath(Utf8ToWide(folder.Path().string()), name)), firstSize[address])
            << "instrument " << address.first << "/" << address.second;
    ASSERT_TRUE(allGrew) << "simulator log:\n" << [&] {
        std::string text;
        for (const std::string& line : sim.LogLines()) text += line + "\n";
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }() << "\nactivity:\n" << program.Activity();
}

}  // namespace
}  // namespace Dravenco
