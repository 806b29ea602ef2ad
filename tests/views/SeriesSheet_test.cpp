/*
 * Checks the parts of an exported sheet of readings: serial dates, the description, the title and
 * header texts, and where the data block may start. The text tests take names from the demo plant
 * through document_ and run in the Central European zone of ExportTest, so March instants show one
 * hour ahead of UTC. The date cases set a zone of their own, since the conversion depends on the
 * zone in force.
 */
#include <gtest/gtest.h>

#include "core/ConstDisplay.h"
#include "tests/views/ExportFixture.h"
#include "views/SeriesSheet.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

TEST(ExcelSerialDate, LocalTimeOfTheInstantWithItsDaylightSavingRule) {
    // Serial 25569 is 1970-01-01, and the fraction is the local time of day. An instant before
    // 1970 counts back from there: -86400 gives 25568.
    const struct { const char* zone; time_t time; double serial; } cases[] = {
        {"UTC0", 0, 25569.0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 0, 25569 + 1.0 / 24},                // 1970-01-01 01:00
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1467374400, 42552 + 14.0 / 24},      // 2016-07-01 14:00 summer time
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1458036245, 42444 + 11.0 / 24 + 245.0 / 86400},  // 2016-03-15 11:04:05
        {"EST5EDT,M3.2.0,M11.1.0", 1467374400, 42552 + 8.0 / 24},            // 08:00 in New York
        {"UTC0", -86400, 25568.0},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_NEAR(ExcelSerialDate(c.time), c.serial, 1e-9) << c.zone << " " << c.time;
    }
}

class SeriesTexts : public ExportTest {};

TEST_F(SeriesTexts, DescriptionOfAnInstrumentAndOfASubInstrument) {
    ExcelExportArgs args = RawRequest(L"");
    // The request ends 5999 seconds after the first sample, one second short of a hundred minutes,
    // hence 12:44:04.
    EXPECT_EQ(SeriesDescriptionParts(document_, args),
              (std::vector<std::wstring>{L"3", L"Cold room 1", L"2016-03-15 11:04:05", L"2016-03-15 12:44:04"}));
    EXPECT_EQ(SeriesDescription(document_, args), L"3 - Cold room 1 from 2016-03-15 11:04:05 to 2016-03-15 12:44:04");

    args.add_ = 7;
    args.sad_ = 5;
    args.withSub_ = true;
    EXPECT_EQ(SeriesDescriptionParts(document_, args),
              (std::vector<std::wstring>{L"7", L"5", L"Meter", L"2016-03-15 11:04:05", L"2016-03-15 12:44:04"}));
    EXPECT_EQ(SeriesDescription(document_, args), L"7 - 5 - Meter from 2016-03-15 11:04:05 to 2016-03-15 12:44:04");

    // Node 7 has nothing at sub-address 4, and the description throws instead of leaving the name
    // out.
    args.sad_ = 4;
    EXPECT_THROW(SeriesDescription(document_, args), std::invalid_argument);
}

TEST_F(SeriesTexts, TitleAndHeader) {
    EXPECT_EQ(ExportTitleText().rfind(L"x571m - doc X571M4_13_23", 0), 0u) << ExportTitleText();
    EXPECT_EQ(ExportTitleText().size(), std::wstring(L"x571m - ").size() + VersionLine().size() + 3 + 19);

    LogSeries series;
    // The false flag of T2 does not keep it out of the header.
    series.options = {{L"T1", true}, {L"T2", false}};
    const VariantMatrix header = SeriesHeaderMatrix(series, 6);
    std::vector<std::wstring> texts;
    for (int j = 0; j < header.columns; ++j) texts.push_back(VariantToText(MatrixGet(header, 0, j)));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Ref", L"C time", L"ISO", L"Time", L"T1", L"T2"}));
    // Fewer columns than names: cut; fewer than the fixed four: those that fit.
    EXPECT_EQ(SeriesHeaderMatrix(series, 5).columns, 5);
    EXPECT_EQ(VariantToText(MatrixGet(SeriesHeaderMatrix(series, 2), 0, 1)), L"C time");
}

TEST(DataBlockFits, RoomForTheHeaderRowAndTheFixedColumns) {
    // Four fixed columns from 252 end at 255, while from 253 they would need 256. Row 1 leaves no
    // row above the data for the header.
    const struct { int row, column; bool fits; } cases[] = {
        {4, 1, true},   {2, 1, true},     {1, 1, false},     {65535, 1, true},
        {65536, 1, false}, {10, 252, true}, {10, 253, false}, {10, 255, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataBlockFits({true, L"=S", c.row, c.column, c.row, c.column}), c.fits) << c.row << "," << c.column;
}
