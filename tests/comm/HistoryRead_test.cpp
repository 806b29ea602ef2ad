#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <tuple>

#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryLine.h"
#include "comm/HistoryRead.h"
#include "tests/comm/HistoryTestTypes.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

const Testing::UnsignedType byte1(1);
const Testing::UnsignedType byte2(2);
const Testing::BitType bit;

class HistoryFile : public Testing::TempFolderTest {
protected:
    fs::path Write(const std::string& text) { return WriteFile("DV_Master_Log_0007.txt", text); }
};

// One readable byte parameter, plotted by default.
const HistoryPars oneByte{{&byte1, true, false, false}};
const std::vector<InstrParOptPlt> oneByteOptions{{L"p", true}};

TEST_F(HistoryFile, KeepsTheIntervalInTimeOrderAndStopsAfterIt) {
    fs::path file = Write(
        "900 00:00:00 01/01/70 : 09\n"
        "1000 00:00:00 01/01/70 : 10\n"
        "1000 00:00:00 01/01/70 : 11\n"
        "1500 00:00:00 01/01/70 : 15\n"
        "1400 00:00:00 01/01/70 : 14\n"
        "2100 00:00:00 01/01/70 : 21\n"
        "1800 00:00:00 01/01/70 : 18\n");
    LogSeries series = ReadHistory(file, oneByte, oneByteOptions, 1000, 2000, false);
    EXPECT_EQ(series.times, (std::vector<int>{0, 500}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{0x10, 0x15}}));
}

TEST_F(HistoryFile, PassesOverEveryLineThatIsNotAWholeReading) {
    fs::path file = Write(
        "100 00:00:00 01/01/70 : 01\n"
        "*** no link ***\n"
        "105 00:00:00 01/01/70 *** no link *** : 99\n"
        "110 00:00:00 01/01/70 ; 77\n"         // settings are never read back ...
        "110 00:00:00 01/01/70 : 02\n"         // ... and do not hide a reading of the same second
        "120 00:00:00 01/01/70 : 0\n"          // one digit short ...
        "120 00:00:00 01/01/70 : 03\n"         // ... does not hide the next reading either
        "130 00:00:00 01/01/70 : 04FFFF\n"     // extra digits are ignored
        "garbage without a time\n"
        "\n"
        "140 00:00:00 01/01/70 : 0G\n"
        "150 00:00:00 01/01/70 : 05");         // the last line may lack its line end
    LogSeries series = ReadHistory(file, oneByte, oneByteOptions, 0, 1000, true);
    EXPECT_EQ(series.times, (std::vector<int>{100, 110, 120, 130, 150}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{1, 2, 3, 4, 5}}));
}

TEST_F(HistoryFile, ChoosesReadableParametersAndDecodesSharedBits) {
    // Readable: byte2, bit, byte1, bit, bit; an unreadable byte between them is not in the lines.
    const HistoryPars model{
        {&byte2, true, false, false}, {&bit, true, false, false}, {&byte1, false, false, false},
        {&byte1, true, false, false}, {&bit, true, false, false}, {&bit, true, false, false},
    };
    const std::vector<InstrParOptPlt> options{{L"a", true}, {L"b", false}, {L"x", true},
                                              {L"c", false}, {L"d", true}, {L"e", true}};
    // Bytes 0102 and 0A, then the bit area 0b101: first bit 1, second 0, third 1.
    fs::path file = Write("1458036245 11:04:05 03/15/16 : 01020A05\n");

    LogSeries all = ReadHistory(file, model, options, 1458036000, 1458037000, true);
    EXPECT_EQ(all.times, (std::vector<int>{245}));
    EXPECT_EQ(all.values, (std::vector<std::vector<double>>{{258}, {1}, {10}, {0}, {1}}));
    ASSERT_EQ(all.options.size(), 5u);
    EXPECT_EQ(all.options[2].pltTextOpt_, L"c");

    LogSeries plotted = ReadHistory(file, model, options, 1458036000, 1458037000, false);
    EXPECT_EQ(plotted.values, (std::vector<std::vector<double>>{{258}, {0}, {1}}));
    ASSERT_EQ(plotted.options.size(), 3u);
    EXPECT_EQ(plotted.options[0].pltTextOpt_, L"a");
    EXPECT_EQ(plotted.options[1].pltTextOpt_, L"d");
    EXPECT_EQ(plotted.options[2].pltTextOpt_, L"e");
}

TEST_F(HistoryFile, MissingFileGivesNoSamples) {
    LogSeries series = ReadHistory(folder_ / "DV_Master_Log_0099.txt", oneByte, oneByteOptions, 0, 1000, true);
    EXPECT_TRUE(series.times.empty());
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{}}));
}

// A type that refuses one byte value, as a damaged reading would be refused.
class Refusing final : public RTTypePure {
public:
    boost::any NewValue() const override { return 0u; }
    unsigned int Bytes() const override { return 1; }
    unsigned int Bits() const override { return 0; }
    VUC ToVUC(const boost::any&) const override { return {0}; }
    void FromVUC(const VUC& bytes, boost::any& value) const override {
        if (bytes[0] == 0xEE) throw std::range_error("refused");
        boost::any_cast<unsigned&>(value) = bytes[0];
    }
    std::wostream& WOstream(std::wostream& s, const boost::any&) const override { return s; }
    std::wistream& WIstream(std::wistream& s, boost::any&) const override { return s; }
    double ToDouble(const boost::any& value) const override { return boost::any_cast<unsigned>(value); }
};

TEST_F(HistoryFile, ValueThatCannotBeDecodedSkipsOnlyItsLine) {
    const Refusing refusing;
    const HistoryPars model{{&byte1, true, false, false}, {&refusing, true, false, false}};
    const std::vector<InstrParOptPlt> options(2);
    fs::path file = Write(
        "10 00:00:00 01/01/70 : 0101\n"
        "20 00:00:00 01/01/70 : 02EE\n"
        "20 00:00:00 01/01/70 : 0303\n");
    LogSeries series = ReadHistory(file, model, options, 0, 100, true);
    EXPECT_EQ(series.times, (std::vector<int>{10, 20}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{1, 3}, {1, 3}}));
}

// Lines by the thousand through every way a column finds its numbers: kept by
// form (a temperature), worked out from the bytes (a delay counting every line),
// a bit, and a type that refuses some lines now and then.
TEST_F(HistoryFile, ManyLinesOfEveryKindOfColumnGiveWhatTheTypesGive) {
    const RTP<Temper> temper;
    const RTP<Delay3> delay;
    const Refusing refusing;
    const HistoryPars model{{&temper, true, false, false}, {&delay, true, false, false},
                            {&refusing, true, false, false}, {&bit, true, false, false}};
    std::string text;
    LogSeries expected;
    expected.values.resize(4);
    for (int i = 1; i <= 1000; ++i) {
        const unsigned raw = 600 + i % 37, count = (i * 7919) & 0xFFFFFF;
        const unsigned char refused = i % 97 == 5 ? 0xEE : static_cast<unsigned char>(i % 200);
        const VUC bytes{static_cast<unsigned char>(raw >> 8), static_cast<unsigned char>(raw),
                        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 8),
                        static_cast<unsigned char>(count), refused, static_cast<unsigned char>(i & 1)};
        text += HistoryLineText(10 * i, HistoryKind::readings, bytes);
        if (refused == 0xEE) continue;
        boost::any value = temper.NewValue();
        temper.FromVUC({bytes[0], bytes[1]}, value);
        expected.times.push_back(10 * i);
        expected.values[0].push_back(temper.ToDouble(value));
        expected.values[1].push_back(count);
        expected.values[2].push_back(refused);
        expected.values[3].push_back(i & 1);
    }
    const LogSeries series = ReadHistory(Write(text), model, std::vector<InstrParOptPlt>(4), 0, 100000, true);
    EXPECT_EQ(series.times.size(), 989u);  // eleven lines refused
    EXPECT_EQ(series.times, expected.times);
    EXPECT_EQ(series.values, expected.values);
}

TEST_F(HistoryFile, TimesThatDoNotFitTheSeriesArePassedOver) {
    const time_t beyond = time_t{std::numeric_limits<int>::max()} + 1;
    fs::path file = Write("5 00:00:00 01/01/70 : 01\n" + std::to_string(beyond + 5) + " 00:00:00 01/01/70 : 02\n");
    LogSeries series = ReadHistory(file, oneByte, oneByteOptions, 0, beyond * 2, true);
    EXPECT_EQ(series.times, (std::vector<int>{5}));
}

// A pipe where the file belongs would hold the graph or the polling thread for ever.
TEST_F(HistoryFile, WhatIsNoRegularFileGivesNoSamplesAndIsReported) {
    const fs::path pipe = temp_.Fifo("DV_Master_Log_0008.txt");
    LogSeries series = ReadHistory(pipe, oneByte, oneByteOptions, 0, 1000, true);
    EXPECT_TRUE(series.times.empty());
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{}}));
    EXPECT_NE(temp_.ErrorLog().find(L"DV_Master_Log_0008.txt not read: not a regular file\n"), std::wstring::npos)
        << temp_.ErrorLog();
}

// A sparse file claims a terabyte that it does not hold: room is made for what
// is read, not for what the size promises over a window of thousands of years.
TEST_F(HistoryFile, ASparseFileGivesWhatItHolds) {
    const time_t far = time_t{1} << 40;
    fs::path file = Write("100 00:00:00 01/01/70 : 01\n200 00:00:00 01/01/70 : 02\n" + std::to_string(far + 1) +
                          " 00:00:00 01/01/70 : 03\n");
    fs::resize_file(file, uintmax_t{1} << 40);
    LogSeries series = ReadHistory(file, oneByte, oneByteOptions, 0, far, true);
    EXPECT_EQ(series.times, (std::vector<int>{100, 200}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{1, 2}}));

    // The terabyte's hole lies between lines: the reading jumps it, where
    // reading its NUL bytes would take hours, and the line after it is whole.
    // (How much of the hole's edge a read returns depends on the file system,
    // so no line is made to end inside it.)
    file = Write("100 00:00:00 01/01/70 : 01\n200 00:00:00 01/01/70 : 02\n");
    {
        std::ofstream after(file, std::ios::in | std::ios::out | std::ios::binary);
        after.seekp(std::streamoff{1} << 40);
        after << "\n300 00:00:00 01/01/70 : 03\n";
    }
    series = ReadHistory(file, oneByte, oneByteOptions, 0, far, true);
    EXPECT_EQ(series.times, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(series.values, (std::vector<std::vector<double>>{{1, 2, 3}}));
}

// The series are sized once from what the file holds after the window's first
// line; a window early in a long file keeps no room for the rest of the file.
TEST_F(HistoryFile, AWindowOfALongFileHoldsAboutItsOwnSamples) {
    std::string text;
    for (int minute = 0; minute < 10000; ++minute) text += HistoryLineText(60 * (minute + 1), HistoryKind::readings, {1});
    const fs::path file = Write(text);
    for (const auto& [from, to, samples] : {std::tuple{60, 600000, 10000}, {60 * 101, 60 * 300, 200}}) {
        SCOPED_TRACE(from);
        const LogSeries series = ReadHistory(file, oneByte, oneByteOptions, from, to, true);
        ASSERT_EQ(series.times.size(), size_t(samples));
        EXPECT_LE(series.times.capacity(), 2u * samples);
        EXPECT_LE(series.values[0].capacity(), 2u * samples);
    }
}

// Readings that do not fit in memory give what an unreadable file gives, and a line saying so.
TEST_F(HistoryFile, ReadingsBeyondTheMemoryLimitGiveNoSamples) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    // A hundred bytes a line: each line read costs eight hundred bytes of samples.
    const HistoryPars wide(100, {&byte1, true, false, false});
    const std::vector<InstrParOptPlt> options(100, {L"p", true});
    std::string text;
    const std::string bytes(200, '1');
    for (int t = 1; t <= 100000; ++t) text += std::to_string(t) + " 00:00:00 01/01/70 : " + bytes + "\n";
    fs::path file = Write(text);
    text = {};
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (48u << 20);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit address{limit, limit};
        setrlimit(RLIMIT_AS, &address);
        LogSeries series = ReadHistory(file, wide, options, 0, 200000, true);
        const bool empty = series.times.empty() && series.values.size() == 100 && series.values[0].empty();
        const bool logged =
            temp_.ErrorLog().find(L"not read: its readings do not fit in memory\n") != std::wstring::npos;
        _exit(empty && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(HistoryFile, PlotOptionsMustRunBesideTheModel) {
    EXPECT_THROW(ReadHistory(Write(""), oneByte, {}, 0, 1, true), std::invalid_argument);
}

LogSeries LeaderSeries(std::vector<double> leader) {
    LogSeries series;
    for (size_t j = 0; j < leader.size(); ++j) series.times.push_back(static_cast<int>(10 * j));
    std::vector<double> other;
    for (size_t j = 0; j < leader.size(); ++j) other.push_back(static_cast<double>(j));
    // Readable parameters: a plain one, a follower, the leader, a second leader.
    series.values = {other, other, leader, other};
    series.options = {{L"plain", true}, {L"follower", false}, {L"leader", false}, {L"second", true}};
    return series;
}

const HistoryPars leaderModel{
    {&byte1, false, true, false},  // not readable: a leader flag here counts for nothing
    {&byte1, true, false, false},
    {&byte1, true, false, true},
    {&byte1, true, true, false},
    {&byte1, true, true, false},
};

TEST(ThinHistory, KeepsLeadersAndFollowersWhereTheFirstLeaderChanged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> leader;
        std::vector<int> kept;  // sample indexes
    };
    const Case cases[] = {
        {{5, 5, 6, 6, 5}, {0, 2, 4}},
        {{-1.0, -1.0, 2}, {0, 2}},  // a first value of -1 is a value like any other
        {{nan, nan, 1, 1}, {0, 1, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        LogSeries thin = ThinHistory(LeaderSeries(c.leader), leaderModel);
        std::vector<int> times;
        std::vector<double> indexes;
        for (int j : c.kept) times.push_back(10 * j), indexes.push_back(j);
        EXPECT_EQ(thin.times, times);
        ASSERT_EQ(thin.values.size(), 3u);
        EXPECT_EQ(thin.values[0], indexes);
        EXPECT_EQ(thin.values[2], indexes);
        ASSERT_EQ(thin.options.size(), 3u);
        EXPECT_EQ(thin.options[0].pltTextOpt_, L"follower");
        EXPECT_EQ(thin.options[1].pltTextOpt_, L"leader");
        EXPECT_EQ(thin.options[2].pltTextOpt_, L"second");
    }
}

TEST(ThinHistory, FirstReadableParameterMayLead) {
    const HistoryPars model{{&byte1, true, true, false}, {&byte1, true, false, false}};
    LogSeries series{{0, 1, 2}, {{7, 7, 8}, {1, 2, 3}}, {{L"lead", false}, {L"other", false}}};
    LogSeries thin = ThinHistory(series, model);
    EXPECT_EQ(thin.times, (std::vector<int>{0, 2}));
    EXPECT_EQ(thin.values, (std::vector<std::vector<double>>{{7, 8}}));
}

TEST(ThinHistory, WithoutLeaderNothingIsKept) {
    const HistoryPars model{{&byte1, true, false, true}, {&byte1, true, false, false}};
    LogSeries thin = ThinHistory({{0, 1}, {{1, 2}, {3, 4}}, {{}, {}}}, model);
    EXPECT_TRUE(thin.times.empty());
    EXPECT_TRUE(thin.values.empty());
    EXPECT_TRUE(thin.options.empty());
}

TEST(ThinHistory, RefusesASeriesNotReadWithEveryReadableParameter) {
    LogSeries series = LeaderSeries({1, 2});
    series.values.pop_back();
    series.options.pop_back();
    EXPECT_THROW(ThinHistory(series, leaderModel), std::invalid_argument);
}

}  // namespace
