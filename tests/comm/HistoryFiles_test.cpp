/*
 * Checks the history logs by writing readings and settings through the public functions, comparing
 * the file text and loading the series back. A line holds the epoch second, the local time, a mark
 * and the values in hex; ':' marks readings and ';' settings, both in one file per device. Loading
 * takes the readings within a time range and gives times relative to its start, with one row of
 * values per parameter. Thinning then reduces such a series by its leading parameter. A fixed time
 * zone and a hand-moved clock make the expected lines exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryFiles.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/support/TempFolderTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTimeZone.h"

using namespace Dravenco;
using Testing::HandMadeInstrPar;
using Testing::HandMadeMbp;
namespace fs = std::filesystem;

namespace {

// In a log line a CharOne takes one byte, a Msr_U16D0 two, and a bool a single bit of a byte
// shared with other flags.
const auto charOne = std::make_shared<RTP<CharOne>>();
const auto flag = std::make_shared<RTP<bool>>();
const auto temper = std::make_shared<RTP<Temper>>();
const auto humidity = std::make_shared<RTP<Humidity>>();
const auto delay = std::make_shared<RTP<Delay3>>();
const auto u16 = std::make_shared<RTP<Msr_U16D0>>();

// A parameter the thinning of a series follows or keeps.
class SerialPar : public HandMadeInstrPar {
public:
    // These parameters are always readable, so JustRead keeps them and their values reach the log.
    SerialPar(std::shared_ptr<const RTTypePure> type, bool leader, bool follower)
        : HandMadeInstrPar(std::move(type), {.read = true}), leader_(leader), follower_(follower) {}
    bool IsSerialLeader() const override { return leader_; }
    bool IsSerialFollower() const override { return follower_; }

private:
    bool leader_;
    bool follower_;
};

// Each test gets its own folder and starts at the same second. In the POSIX notation "UTC-1" lies
// one hour east of UTC, so 1458036245, which is 10:04:05 UTC, is logged as 11:04:05.
class HistoryFiles : public Testing::TempFolderTest {
protected:
    std::wstring Folder() const { return folder_.wstring(); }
    Testing::ScopedTimeZone zone_{"UTC-1"};
    Testing::ManualClock clock_{1458036245};
};

// Numbers are padded to four digits but not cut: 12345 keeps all five.
TEST(HistoryFileNames, FourDigitsAtLeast) {
    EXPECT_EQ(MasterLogName(7), L"DV_Master_Log_0007.txt");
    EXPECT_EQ(MasterLogName(12345), L"DV_Master_Log_12345.txt");
    EXPECT_EQ(MBMasterLogName(3, 12), L"DV_Master_Log_0003_S_0012.txt");
    EXPECT_EQ(MBMasterLogName(255, 247), L"DV_Master_Log_0255_S_0247.txt");
}

// Flags are packed after the whole bytes, the first in the lowest bit: true, false, true gives 1 +
// 4 = 05, and with the bytes 0A and FF the line ends in 0AFF05.
TEST_F(HistoryFiles, ReadingsAndSettingsLinesOfTheOlderNetwork) {
    // Two byte parameters and three flags, all readable.
    const HandMadeInstrPar a(charOne, {.read = true}), b(charOne, {.read = true});
    const HandMadeInstrPar f1(flag, {.read = true}), f2(flag, {.read = true}), f3(flag, {.read = true});
    const InstrPars pars{&a, &b, &f1, &f2, &f3};
    const InstrParValues values{CharOne(0x0A), CharOne(0xFF), true, false, true};

    EXPECT_TRUE(WriteMasterReadings(7, pars, values, Folder()));
    EXPECT_TRUE(WriteMasterSettings(7, pars, values, Folder()));
    // The clock advances in milliseconds, so this is one minute: 1458036245 becomes 1458036305.
    clock_.Advance(60000);
    EXPECT_TRUE(WriteMasterSettings(7, pars, values, Folder()));
    EXPECT_TRUE(WriteMasterReadings(7, pars, NewValue(pars), Folder()));
    EXPECT_EQ(ReadFile(folder_ / "DV_Master_Log_0007.txt"),
              "1458036245 11:04:05 03/15/16 : 0AFF05\n"
              "1458036245 11:04:05 03/15/16 ; 0AFF05\n"
              "1458036305 11:05:05 03/15/16 ; 0AFF05\n"
              "1458036305 11:05:05 03/15/16 : 000000\n");

    // Options are matched to parameters by position, so there must be one for each entry of the
    // model.
    const std::vector<InstrParOptPlt> options(5, InstrParOptPlt{L"", true});
    LogSeries series = LoadMasterLog(pars, options, 7, 1458036000, 1458037000, Folder(), false);
    // Four lines are in the file but only the two readings are loaded. Their times count from the
    // requested start: 1458036245 - 1458036000 = 245.
    EXPECT_EQ(series.times, (std::vector<int>{245, 305}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{10, 0}, {255, 0}, {1, 0}, {0, 0}, {1, 0}}));
}

// The high byte comes first, so 0x0102 is written as 0102. JustRead picks the read-only parameters
// and JustSet the others, each in model order, and the same choice must be applied to parameters
// and values.
TEST_F(HistoryFiles, ModbusLinesAreBigEndianAndHoldTheReadOnlyParameters) {
    const HandMadeMbp setting(u16, 0), reading1(u16, 1, {.ro = true}), reading2(u16, 2, {.ro = true});
    const InsMBPars model{&reading1, &setting, &reading2};
    const InsMBParValues values{Msr_U16D0(0x0102), Msr_U16D0(7), Msr_U16D0(0x0304)};

    EXPECT_TRUE(WriteMBMasterReadings(3, 12, JustRead(model), JustRead(model, values), Folder()));
    EXPECT_TRUE(WriteMBMasterSettings(3, 12, JustSet(model), JustSet(model, values), Folder()));
    EXPECT_EQ(ReadFile(folder_ / "DV_Master_Log_0003_S_0012.txt"),
              "1458036245 11:04:05 03/15/16 : 01020304\n"
              "1458036245 11:04:05 03/15/16 ; 0007\n");

    // Of the three only "second" is loaded: "first" is not selected, and "setting" is selected but
    // has no place in a readings line. Start and end are the same second, which shows that both
    // limits are included.
    const std::vector<MbpOptPlt> options{{{L"first", false}}, {{L"setting", true}}, {{L"second", true}}};
    LogSeries series = LoadMBMasterLog(model, options, 3, 12, 1458036245, 1458036245, Folder(), false);
    EXPECT_EQ(series.times, (std::vector<int>{0}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{0x0304}}));
    ASSERT_EQ(series.options.size(), 1u);
    EXPECT_EQ(series.options[0].pltTextOpt_, L"second");
}

// The settable parameter stands between readable ones, and the two flags are separated by a delay.
// Values would land in the wrong rows if loading did not skip and place parameters exactly as
// writing did.
TEST_F(HistoryFiles, ReadBackValuesEqualTheWrittenOnes) {
    const HandMadeInstrPar t(temper, {.read = true}), s(charOne, {.set = true}), h(humidity, {.read = true});
    const HandMadeInstrPar f(flag, {.read = true}), d(delay, {.read = true}), g(flag, {.read = true});
    const InstrPars model{&t, &s, &f, &h, &d, &g};
    const InstrPars readable = JustRead(model);
    std::vector<InstrParValues> written;
    for (int i = 0; i < 50; ++i) {
        InstrParValues values{Temper(-30.0 + i * 1.7), CharOne(i), i % 3 == 0, Humidity(40.0 + i * 0.9),
                              Delay3(i * 1000 + 7), i % 2 == 1};
        ASSERT_TRUE(WriteMasterReadings(9, readable, JustRead(model, values), Folder()));
        written.push_back(JustRead(model, values));
        clock_.Advance(60000);
    }
    const std::vector<InstrParOptPlt> options(model.size());
    // The last argument, true, loads every readable parameter even though no option was selected.
    // The final line is 49 * 60 = 2940 seconds after the first, inside the hour allowed here.
    LogSeries series = LoadMasterLog(model, options, 9, 0, 1458036245 + 3600, Folder(), true);
    ASSERT_EQ(series.times.size(), written.size());
    ASSERT_EQ(series.values.size(), readable.size());
    for (size_t j = 0; j < written.size(); ++j) {
        EXPECT_EQ(series.times[j], 1458036245 + 60 * static_cast<int>(j));
        for (size_t k = 0; k < readable.size(); ++k)
            EXPECT_EQ(series.values[k][j], readable[k]->RTTPure().ToDouble(written[j][k])) << j << " " << k;
    }
}

// The wide folder name must reach the file system as UTF-8: U+00FC becomes C3 BC and U+2744
// becomes E2 9D 84. Writing and loading have to convert alike, or the log would not be found
// again.
TEST_F(HistoryFiles, FolderNamesInUtf8) {
    const std::wstring folder = Folder() + L"/K\u00FChlraum \u2744";
    const std::string onDisk = "K\xC3\xBC" "hlraum \xE2\x9D\x84";  // the same name in UTF-8
    fs::create_directories(folder_ / onDisk);
    const HandMadeInstrPar a(charOne, {.read = true});
    ASSERT_TRUE(WriteMasterReadings(1, {&a}, {CharOne(0x42)}, folder));
    EXPECT_EQ(ReadFile(folder_ / onDisk / "DV_Master_Log_0001.txt"),
              "1458036245 11:04:05 03/15/16 : 42\n");
    EXPECT_EQ(LoadMasterLog({&a}, {{L"", true}}, 1, 0, 1458036245, folder, false).values,
              (std::vector<std::vector<double>>{{0x42}}));
}

// A missing folder is not created; the caller gets false and the log names the full path with the
// system's reason.
TEST_F(HistoryFiles, WriteIntoAMissingFolderIsReported) {
    Testing::LogCapture logs;
    const HandMadeInstrPar a(charOne, {.read = true});
    EXPECT_FALSE(WriteMasterReadings(7, {&a}, {CharOne(1)}, Folder() + L"/gone"));
    EXPECT_NE(logs.Error().find("History line not written to " + (folder_ / "gone" / "DV_Master_Log_0007.txt").string() +
                                ": No such file or directory"),
              std::string::npos)
        << logs.Error();
}

// The leader stands last in the model, after its follower, so its position must not matter. The
// plain parameter is neither leader nor follower and is dropped from the thinned series even
// though its option is selected.
TEST_F(HistoryFiles, ThinningFollowsTheModelsFirstSerialLeader) {
    const HandMadeInstrPar plain(charOne, {.read = true}), setting(charOne, {.set = true});
    const SerialPar follower(charOne, false, true), leader(charOne, true, false);
    const InstrPars model{&setting, &plain, &follower, &leader};
    // The leader changes at the third and the fifth reading. With the first reading these are the
    // ones kept, at 0, 20 and 40 seconds.
    const int leaderValues[] = {5, 5, 6, 6, 5};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WriteMasterReadings(2, JustRead(model), {CharOne(100 + i), CharOne(i), CharOne(leaderValues[i])},
                                        Folder()));
        clock_.Advance(10000);
    }
    const std::vector<InstrParOptPlt> options{{L"s", true}, {L"p", true}, {L"f", false}, {L"l", false}};
    // Loading with true is needed here, as the options of follower and leader are not selected and
    // thinning could not find their rows otherwise.
    LogSeries thin = FilterLogSeries(LoadMasterLog(model, options, 2, 1458036245, 1458036345, Folder(), true), model);
    EXPECT_EQ(thin.times, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(thin.values, (std::vector<std::vector<double>>{{0, 2, 4}, {5, 6, 5}}));
    ASSERT_EQ(thin.options.size(), 2u);
    EXPECT_EQ(thin.options[0].pltTextOpt_, L"f");
    EXPECT_EQ(thin.options[1].pltTextOpt_, L"l");
}

}  // namespace
