#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "catalogue/MbpCodec.h"
#include "comm/HistoryFiles.h"
#include "comm/HistoryLine.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/RepeaterSim.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/support/SourceTree.h"

namespace Dravenco {
namespace {

using Testing::ProgramRun;
using Testing::ReadFile;
using Testing::WaitFor;


// Every instrument of the demo document, with the name of its history file.
std::map<std::pair<int, int>, std::wstring> DemoInstruments() {
    return {{{3, 0}, MasterLogName(3)},
            {{7, 0}, MasterLogName(7)},
            {{7, 1}, MBMasterLogName(7, 1)},
            {{7, 5}, MBMasterLogName(7, 5)},
            {{9, 0}, MasterLogName(9)}};
}

const std::map<std::pair<int, int>, std::wstring> demoModels{
    {{3, 0}, L"KC10"}, {{7, 0}, L"KC20"}, {{7, 1}, L"XC1"}, {{7, 5}, L"XM1"}, {{9, 0}, L"KM30"}};

// The bytes of the last readings line of a history file.
VUC LastReadings(const std::filesystem::path& file, size_t size) {
    std::istringstream lines(ReadFile(file));
    VUC last;
    for (std::string line; std::getline(lines, line);) {
        const auto head = ReadHistoryLineTime(line);
        VUC block(size);
        if (head && ReadHistoryLineReadings(line, *head, block)) last = block;
    }
    return last;
}

// Every value the instrument last read lies within its parameter's range;
// returns the instrument's alarm code.
template <typename Pars>
int ExpectPlausible(const Pars& readable, const VUC& bytes, const std::string& instrument) {
    EXPECT_EQ(bytes.size(), Size(readable)) << instrument << ": no readings line of the model's size";
    if (bytes.size() != Size(readable)) return 0;
    auto values = NewValue(readable);
    FromVUC(readable, values, bytes);
    for (size_t i = 0; i < readable.size(); ++i) {
        const auto& par = *readable[i];
        const RTTypePure& type = [&]() -> const RTTypePure& {
            if constexpr (std::is_same_v<Pars, InstrPars>) return par.RTTPure();
            else return par.MRTPure();
        }();
        const double value = type.ToDouble(values[i]);
        EXPECT_GE(value, type.ToDouble(par.MinValue())) << instrument << " parameter " << i;
        EXPECT_LE(value, type.ToDouble(par.MaxValue())) << instrument << " parameter " << i;
    }
    return Alarm(readable, values);
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(file, missing);
    return missing ? 0 : size;
}

// The demo as a new user starts it: the shipped document, in a folder of its
// own, polling the simulated plant. An instrument writes history lines only
// from the readings it answered, so every file growing twice means every
// instrument is linked and stays so; what the lines hold is what the status
// view shows.
TEST(DemoRun, EveryInstrumentAnswersPlausiblyAndItsHistoryGrows) {
    Testing::LoadDemoCatalogue();
    Testing::TempFolder folder;
    const std::filesystem::path document = folder.Path() / "demo-plant.dvid";
    std::filesystem::copy_file(Testing::SourceTree() / "demo" / "demo-plant.dvid", document);
    Testing::RepeaterSim sim(ReadFile(Testing::SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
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
    const auto started = std::chrono::steady_clock::now();
    const bool allGrew = WaitFor(grown, 240);
    // What a new user sees after a minute: every row linked, plausible values, one alarm at most.
    std::this_thread::sleep_until(started + std::chrono::seconds(60));
    Testing::KeepScreenScreenshot("demo-document-polled");
    int alarms = 0;
    for (const auto& [address, name] : instruments) {
        const std::filesystem::path file = HistoryFilePath(Utf8ToWide(folder.Path().string()), name);
        const std::wstring code = demoModels.at(address);
        const std::string instrument = std::to_string(address.first) + "/" + std::to_string(address.second);
        if (address.second == 0) {
            const InstrPars readable = JustRead(GetInstr(code).GetIP());
            alarms += ExpectPlausible(readable, LastReadings(file, Size(readable)), instrument) != 0;
        } else {
            const InsMBPars readable = JustRead(GetInsMB(code)->GetIP());
            alarms += ExpectPlausible(readable, LastReadings(file, Size(readable)), instrument) != 0;
        }
    }
    EXPECT_LE(alarms, 1);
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
