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
#include "catalogue/ValueText.h"
#include "core/HexBytes.h"
#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/DemoValues.h"
#include "tests/support/RepeaterSim.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/support/SourceTree.h"

namespace Dravenco {
namespace {

using Testing::ProgramRun;
using Testing::ReadFile;
using Testing::WaitFor;


std::wstring HistoryName(const Testing::DemoInstrument& instrument) {
    return instrument.sad == 0 ? MasterLogName(instrument.add) : MBMasterLogName(instrument.add, instrument.sad);
}

std::string Name(const Testing::DemoInstrument& instrument) {
    return std::to_string(instrument.add) + "/" + std::to_string(instrument.sad);
}

// The lines of one kind of a history file, each as the model's block of bytes.
std::vector<VUC> HistoryBlocks(const std::filesystem::path& file, HistoryKind kind, size_t size) {
    std::istringstream lines(ReadFile(file));
    std::vector<VUC> blocks;
    for (std::string line; std::getline(lines, line);) {
        const auto head = ReadHistoryLineTime(line);
        if (!head) continue;
        VUC block(size);
        if (kind == HistoryKind::readings) {
            if (ReadHistoryLineReadings(line, *head, block)) blocks.push_back(std::move(block));
        } else if (const size_t settings = line.find(" ; ", head->rest); settings != std::string::npos) {
            block = HexToBytes(line.substr(settings + 3));
            if (block.size() == size) blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

// Every value the instrument last sent reads as the demo plant holds it: the
// energy counts only up, the door alarm comes and goes. Returns the
// instrument's alarm code.
template <typename Pars>
int ExpectTheDemoValues(const Pars& pars, const VUC& bytes, const Testing::DemoInstrument& instrument) {
    auto values = NewValue(pars);
    FromVUC(pars, values, bytes);
    for (size_t i = 0; i < pars.size(); ++i) {
        const auto& par = *pars[i];
        const RTTypePure* type;
        std::wstring id;
        if constexpr (std::is_same_v<Pars, InstrPars>) type = &par.RTTPure(), id = par.ParID();
        else type = &par.MRTPure(), id = par.MbpID();
        boost::any demo = type->NewValue();
        FromWString(*type, instrument.values.at(id), demo);
        const double expected = type->ToDouble(demo), read = type->ToDouble(values[i]);
        const std::string what = Name(instrument) + " " + WStrToStr(id);
        if (id == Testing::demoDoorAlarmCode) {
            EXPECT_TRUE(read == expected || read == Testing::demoDoorAlarm) << what << " reads " << read;
        } else if (id == Testing::demoMachineRoomCount || id == Testing::demoMeterCount) {
            EXPECT_GE(read, expected) << what;
            EXPECT_LE(read, expected + 10) << what;
        } else {
            EXPECT_DOUBLE_EQ(read, expected) << what;
        }
    }
    return Alarm(pars, values);
}

// Calls use with the parameters of a demo instrument, of either network.
template <typename Use>
auto WithParameters(const Testing::DemoInstrument& instrument, Use use) {
    return instrument.sad == 0 ? use(GetInstr(instrument.model).GetIP()) : use(GetInsMB(instrument.model)->GetIP());
}

// The demo as a new user starts it: the shipped document, in a folder of its
// own, polling the simulated plant. A readings line is written only from
// readings the instrument answered, so two of them in every file mean every
// instrument is linked and stays so; what the lines hold is what the status
// view shows. (Settings lines say less: while the window thread has not yet
// stored the settings that arrived, the scheduler fetches and logs them again.)
TEST(DemoRun, EveryInstrumentReadsWhatThePlantHoldsAndItsHistoryGrows) {
    Testing::LoadDemoCatalogue();
    Testing::TempFolder folder;
    const std::filesystem::path document = folder.Path() / "demo-plant.dvid";
    std::filesystem::copy_file(Testing::SourceTree() / "demo" / "demo-plant.dvid", document);
    Testing::RepeaterSim sim(ReadFile(Testing::SourceTree() / "tools" / "repeater-sim" / "demo-plant.json"));
    sim.UseAsSerialPort();
    ProgramRun program(folder, {"-nologo", document.string()});
    unsetenv("X571M_SERIAL_PORT");

    const auto blocksOf = [&](const Testing::DemoInstrument& instrument, HistoryKind kind) {
        return HistoryBlocks(HistoryFilePath(Utf8ToWide(folder.Path().string()), HistoryName(instrument)), kind,
                             WithParameters(instrument, [&](const auto& pars) {
                                 return Size(kind == HistoryKind::readings ? JustRead(pars) : JustSet(pars));
                             }));
    };
    const auto allAnsweredTwice = [&] {
        for (const auto& instrument : Testing::demoInstruments)
            if (blocksOf(instrument, HistoryKind::readings).size() < 2) return false;
        return true;
    };
    // The first readings lines normally come within a minute; the bound holds
    // for a checked build on a small, busy machine, inside the case's time-out.
    const auto started = std::chrono::steady_clock::now();
    const bool answeredTwice = WaitFor(allAnsweredTwice, 240);
    // What a new user sees after a minute: every row linked, each value as the
    // plant holds it, one alarm at most.
    std::this_thread::sleep_until(started + std::chrono::seconds(60));
    Testing::KeepScreenScreenshot("demo-document-polled");
    int alarms = 0;
    for (const auto& instrument : Testing::demoInstruments) {
        const std::vector<VUC> readings = blocksOf(instrument, HistoryKind::readings);
        const std::vector<VUC> settings = blocksOf(instrument, HistoryKind::settings);
        EXPECT_GE(readings.size(), 2u) << Name(instrument) << ": readings lines of the model's size";
        EXPECT_GE(settings.size(), 1u) << Name(instrument) << ": settings lines of the model's size";
        WithParameters(instrument, [&](const auto& pars) {
            if (!readings.empty()) alarms += ExpectTheDemoValues(JustRead(pars), readings.back(), instrument) != 0;
            if (!settings.empty()) ExpectTheDemoValues(JustSet(pars), settings.back(), instrument);
            return 0;
        });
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
