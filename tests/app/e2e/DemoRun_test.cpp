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
#include <vector>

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

// The readings lines of a history file, each as the model's block of bytes.
std::vector<VUC> ReadingsLines(const std::filesystem::path& file, size_t size) {
    std::istringstream lines(ReadFile(file));
    std::vector<VUC> blocks;
    for (std::string line; std::getline(lines, line);) {
        const auto head = ReadHistoryLineTime(line);
        VUC block(size);
        if (head && ReadHistoryLineReadings(line, *head, block)) blocks.push_back(std::move(block));
    }
    return blocks;
}

// Every value the instrument last read lies within its parameter's range;
// returns the instrument's alarm code.
template <typename Pars>
int ExpectPlausible(const Pars& readable, const VUC& bytes, const std::string& instrument) {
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

// Calls use with the readable parameters of a demo instrument, of either network.
template <typename Use>
auto WithReadable(const std::pair<int, int>& address, Use use) {
    const std::wstring code = demoModels.at(address);
    return address.second == 0 ? use(JustRead(GetInstr(code).GetIP())) : use(JustRead(GetInsMB(code)->GetIP()));
}

// The demo as a new user starts it: the shipped document, in a folder of its
// own, polling the simulated plant. A readings line is written only from
// readings the instrument answered, so two of them in every file mean every
// instrument is linked and stays so; what the lines hold is what the status
// view shows. (Settings lines say less: while the window thread has not yet
// stored the settings that arrived, the scheduler fetches and logs them again.)
TEST(DemoRun, EveryInstrumentAnswersPlausiblyAndItsHistoryGrows) {
    Testing::LoadDemoCatalogue();
    Testing::TempFolder folder;
    const std::filesystem::path document = folder.Path() / "demo-plant.dvid";
    std::filesystem::copy_file(Testing::SourceTree() / "demo" / "demo-plant.dvid", document);
    Testing::RepeaterSim sim(ReadFile(Testing::SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
    sim.UseAsSerialPort();
    ProgramRun program(folder, {"-nologo", document.string()});
    unsetenv("X571M_SERIAL_PORT");

    const auto instruments = DemoInstruments();
    const auto readingsOf = [&](const std::pair<int, int>& address) {
        return ReadingsLines(HistoryFilePath(Utf8ToWide(folder.Path().string()), instruments.at(address)),
                             WithReadable(address, [](const auto& readable) { return Size(readable); }));
    };
    const auto allAnsweredTwice = [&] {
        for (const auto& [address, name] : instruments)
            if (readingsOf(address).size() < 2) return false;
        return true;
    };
    // The first readings lines normally come within a minute; the bound holds
    // for a checked build on a small, busy machine, inside the case's time-out.
    const auto started = std::chrono::steady_clock::now();
    const bool answeredTwice = WaitFor(allAnsweredTwice, 240);
    // What a new user sees after a minute: every row linked, plausible values, one alarm at most.
    std::this_thread::sleep_until(started + std::chrono::seconds(60));
    Testing::KeepScreenScreenshot("demo-document-polled");
    int alarms = 0;
    for (const auto& [address, name] : instruments) {
        const std::string instrument = std::to_string(address.first) + "/" + std::to_string(address.second);
        const std::vector<VUC> lines = readingsOf(address);
        EXPECT_GE(lines.size(), 2u) << instrument << ": readings lines of the model's size";
        if (!lines.empty())
            alarms += WithReadable(address, [&](const auto& readable) {
                          return ExpectPlausible(readable, lines.back(), instrument);
                      }) != 0;
    }
    EXPECT_LE(alarms, 1);
    ASSERT_TRUE(answeredTwice) << "simulator log:\n" << [&] {
        std::string text;
        for (const std::string& line : sim.LogLines()) text += line + "\n";
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }() << "\nactivity:\n" << program.Activity();
}

}  // namespace
}  // namespace Dravenco
