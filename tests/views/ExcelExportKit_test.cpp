/*
 * Exports instrument readings to .xls workbooks and checks the cells, the message boxes and the
 * log that result. Most tests take the same path: they write a history through document_, take a
 * request from RawRequest, change the fields at stake, run ExcelExport and read the saved file
 * back. The test of the last row instead hands a series to WriteRawKit and looks at the book in
 * memory. document_ gathers boxes across exports, so a test that runs several has to clear them in
 * between.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "platform/sheet/XlsBook.h"
#include "platform/sheet/XlsRead.h"
#include "tests/platform/sheet/XlsReaders.h"
#include "tests/support/LogCapture.h"
#include "tests/views/ExportFixture.h"
#include "views/ExcelExport.h"
#include "views/SeriesSheet.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

class KitExport : public ExportTest {
protected:
    // Gives a reference into the caller's vector, which must outlive it. A missing name throws,
    // and that fails the test instead of handing back an empty sheet.
    const XlsSheet& Sheet(const std::vector<XlsSheet>& sheets, const std::wstring& name) {
        for (const auto& sheet : sheets)
            if (sheet.name == name) return sheet;
        throw std::runtime_error("no sheet " + WideToUtf8(name));
    }
    static std::wstring At(const XlsSheet& sheet, int row, int column) {
        const auto cell = sheet.cells.find({row, column});
        return cell == sheet.cells.end() ? L"<none>" : VariantToText(cell->second.value);
    }
    // The cells are ordered by row and then column, so the last key has the highest row; an empty
    // sheet gives 0.
    static int LastRow(const XlsSheet& sheet) { return sheet.cells.empty() ? 0 : sheet.cells.rbegin()->first.first; }
};

}  // namespace

TEST_F(KitExport, ReadingsInTheFixedLayoutSeenByBothReaders) {
    document_.WriteHistory(120);
    ExcelExportArgs args = RawRequest(Path("out.xls"));
    args.quality_ = true;
    args.openTarget_ = true;
    ASSERT_TRUE(ExcelExport(document_, args, true));
    EXPECT_TRUE(document_.boxes.empty());
    EXPECT_EQ(document_.opened, std::vector<std::wstring>{Path("out.xls")});

    const auto sheets = ReadXlsWorkbook(FilePath("out.xls"));
    ASSERT_EQ(sheets.size(), 2u);
    const XlsSheet& raw = Sheet(sheets, L"ExportRaw");
    // Searching backwards from position 0 tests only how the title begins; what follows is left
    // open.
    EXPECT_EQ(At(raw, 1, 1).rfind(L"x571m - doc X571M", 0), 0u);
    EXPECT_EQ(At(raw, 2, 1), L"3 - Cold room 1 from 2016-03-15 11:04:05 to 2016-03-15 12:44:04");
    std::vector<std::wstring> header{L"Ref", L"C time", L"ISO", L"Time"};
    for (const auto& label : document_.ParameterLabels()) header.push_back(label);
    const int columns = int(header.size());
    // Without a parameter column beyond the four fixed ones, the value checks below would loop
    // over nothing and pass.
    ASSERT_GT(columns, 4);
    for (int c = 0; c < columns; ++c) EXPECT_EQ(At(raw, 3, c + 1), header[c]);
    EXPECT_EQ(At(raw, 3, columns + 1), L"<none>");
    // The span holds the first hundred samples.
    EXPECT_EQ(LastRow(raw), 103);
    // Three head rows come first, so sample k is in row 4 + k and carries the number k + 1: sample
    // 99 is number 100 in row 103, the last one.
    for (int k : {0, 1, 57, 99}) {
        const int row = 4 + k;
        EXPECT_EQ(At(raw, row, 1), std::to_wstring(k + 1));
        EXPECT_EQ(At(raw, row, 2), std::to_wstring(firstSample + k * sampleStep));
        EXPECT_EQ(At(raw, row, 3), IsoTimeStamp(firstSample + k * sampleStep)) << "the serial date shown as a date";
        EXPECT_EQ(At(raw, row, 4), IsoTimeStamp(firstSample + k * sampleStep));
        for (int j = 0; j + 4 < columns; ++j)
            EXPECT_EQ(At(raw, row, 5 + j), VariantToText(document_.SampleNumber(k, j))) << k << " " << j;
    }
    // A model without serial leaders: the header's fixed columns and nothing else.
    const XlsSheet& quality = Sheet(sheets, L"ExportSer");
    EXPECT_EQ(LastRow(quality), 3);
    EXPECT_EQ(At(quality, 3, 4), L"Time");
    EXPECT_EQ(At(quality, 3, 5), L"<none>");

    // The independent reader sees the same, the header bold and the serial date as a date.
    std::istringstream dump(XlrdDump(FilePath("out.xls")));
    // Each dump line gives sheet, row, column, kind, value, bold flag and number format, parted by
    // tabs. Only the header row and the first reading are kept.
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);)
        if (line.rfind("ExportRaw\t3\t", 0) == 0 || line.rfind("ExportRaw\t4\t", 0) == 0) lines.push_back(line);
    // Two full rows: a cell missing from either, or one too many, would shift the comparisons that
    // follow.
    ASSERT_EQ(lines.size(), 2u * columns);
    for (int c = 0; c < columns; ++c)
        EXPECT_EQ(lines[c], "ExportRaw\t3\t" + std::to_string(c + 1) + "\ttext\t" + WideToUtf8(header[c]) + "\t1\tGeneral");
    // The serial date counts days, with the local time as the fraction: 11:04:05 is 39845 seconds,
    // and 39845 / 86400 gives the .461169 expected here.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + columns, lines.begin() + columns + 4),
              (std::vector<std::string>{
                  "ExportRaw\t4\t1\tnumber\t1.0\t0\tGeneral",
                  "ExportRaw\t4\t2\tnumber\t1458036245.0\t0\tGeneral",
                  // 2016-03-15 11:04:05 in Central European time
                  "ExportRaw\t4\t3\tdate\t42444.46116898148\t0\tYYYY-MM-DD hh:mm:ss",
                  "ExportRaw\t4\t4\ttext\t2016-03-15 11:04:05\t0\tGeneral",
              }));
}

TEST_F(KitExport, TemplateKeepsItsSheetsAndGetsTheQualitySheetAppended) {
    document_.WriteHistory(3);
    XlsBook workbook(L"Cover");
    workbook.PutCell(0, 1, 1, VariantFromText(L"kept"));
    // The template already has a sheet of this name, so the readings go into it; only ExportSer is
    // added, which makes three sheets and not four.
    workbook.AddSheet(L"ExportRaw");
    workbook.SaveAs(Path("template.xls"));

    ExcelExportArgs args = RawRequest(Path("out.xls"));
    args.quality_ = true;
    args.template_ = Path("template.xls");
    ASSERT_TRUE(ExcelExport(document_, args, true));
    const auto sheets = ReadXlsWorkbook(FilePath("out.xls"));
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, L"Cover");
    EXPECT_EQ(At(sheets[0], 1, 1), L"kept");
    EXPECT_EQ(sheets[1].name, L"ExportRaw");
    // Three head rows and three readings.
    EXPECT_EQ(LastRow(sheets[1]), 6);
    EXPECT_EQ(sheets[2].name, L"ExportSer");
    // The template itself is untouched.
    EXPECT_EQ(ReadXlsWorkbook(FilePath("template.xls")).size(), 2u);
    // Only its values came through, and the operator is told so.
    ASSERT_EQ(document_.boxes.size(), 1u);
    EXPECT_NE(document_.boxes[0].text.find(L"formulas, dates, formats and names are not kept"), std::wstring::npos);
}

TEST_F(KitExport, ReadingsBeyondTheLastRowAreCutAndTheOperatorIsTold) {
    document_.WriteHistory(65533);
    ExcelExportArgs args = RawRequest(Path("out.xls"));
    // One step past the last sample, whose index is 65532, so the span takes in the whole history
    // and the cut comes from the sheet alone.
    args.to_ = int32_t(firstSample + 65533 * sampleStep);
    ASSERT_TRUE(ExcelExport(document_, args, true));
    ASSERT_EQ(document_.boxes.size(), 1u);
    // Row 65535 is the last one used and three rows are taken by the head, which leaves 65532
    // readings, one fewer than were written.
    EXPECT_EQ(document_.boxes[0].text, L"Only the first 65532 of 65533 readings fit in a sheet of " + Path("out.xls"));
}

TEST_F(KitExport, RowsStopAtTheFormatsLastRow) {
    LogSeries series;
    series.options = {{L"T1", true}};
    series.values.resize(1);
    for (int k = 0; k < 70000; ++k) {
        series.times.push_back(k);
        series.values[0].push_back(k % 100);
    }
    XlsBook workbook(L"ExportRaw");
    // Running out of rows is no failure here: the call still succeeds with 70000 readings given.
    ASSERT_TRUE(WriteRawKit(document_, series, RawRequest(L""), workbook));
    const XlsSheet& sheet = workbook.Sheets()[0];
    // Column 5 is the single parameter T1 after the four fixed columns. The reading in row 65535
    // has the number 65535 - 3 = 65532.
    EXPECT_EQ(sheet.cells.rbegin()->first, std::make_pair(65535, 5));
    EXPECT_EQ(VariantToText(sheet.cells.at({65535, 1}).value), L"65532");
}

TEST_F(KitExport, FailuresAreReportedAndLoseNothing) {
    LogCapture log;
    document_.WriteHistory(3);
    WriteFile(FilePath("readonly.xls"), "keep me");
    chmod(FilePath("readonly.xls").c_str(), 0444);
    WriteFile(FilePath("damaged.xls"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'));
    // Opening a FIFO normally waits for its other end, so an export that simply opened this target
    // could hang the test.
    folder_.Fifo("pipe.xls");
    const std::wstring pipeRefused = L"The workbook \"" + Path("pipe.xls") + L"\" cannot be written: not a regular file";

    // Each case changes one fresh request. The message is only the expected beginning, as a reason
    // may follow it. For the damaged template it names out.xls, the target, and not the template's
    // own path.
    const struct { const char* what; std::function<void(ExcelExportArgs&)> change; std::wstring message; } cases[] = {
        {"read-only target", [&](auto& a) { a.saveAs_ = Path("readonly.xls"); }, L"Impossible to access the destination"},
        {"missing template", [&](auto& a) { a.template_ = Path("none.xls"); }, L"Impossible to copy the template"},
        {"template is the target",
         [&](auto& a) {
             // The same file under two spellings, and read-only too: the message about the
             // template shows that this refusal comes ahead of the one for the destination.
             a.template_ = Path("readonly.xls");
             a.saveAs_ = Path("./readonly.xls");
         },
         L"Impossible to copy the template"},
        {"damaged template", [&](auto& a) { a.template_ = Path("damaged.xls"); },
         L"The workbook \"" + Path("out.xls") + L"\" cannot be read: "},
        // Never removed or written over, by either way, with a template or without.
        {"a FIFO target", [&](auto& a) { a.saveAs_ = Path("pipe.xls"); }, pipeRefused},
        {"a FIFO target through the office",
         [&](auto& a) {
             a.saveAs_ = Path("pipe.xls");
             a.useExcel_.value = true;
         },
         pipeRefused},
        {"a FIFO target with a template",
         [&](auto& a) {
             a.saveAs_ = Path("pipe.xls");
             // This file holds plain text and is no workbook, yet the expected message is about
             // the pipe, so the target's refusal wins over any trouble with the template.
             a.template_ = Path("readonly.xls");
         },
         pipeRefused},
    };
    for (const auto& c : cases) {
        // Leaves the box count below to this case alone.
        document_.boxes.clear();
        ExcelExportArgs args = RawRequest(Path("out.xls"));
        c.change(args);
        EXPECT_FALSE(ExcelExport(document_, args, true)) << c.what;
        ASSERT_EQ(document_.boxes.size(), 1u) << c.what;
        EXPECT_EQ(document_.boxes[0].text.rfind(c.message, 0), 0u) << c.what << ": " << WideToUtf8(document_.boxes[0].text);
        EXPECT_EQ(document_.boxes[0].caption, L"Error");
        EXPECT_EQ(document_.boxes[0].flags, 0x10010u);
    }
    // Checked after the whole table, so none of the cases may have changed the read-only file or
    // put a regular file in the FIFO's place.
    EXPECT_EQ(ReadFile(FilePath("readonly.xls")), "keep me");
    EXPECT_TRUE(std::filesystem::is_fifo(FilePath("pipe.xls")));
    EXPECT_NE(log.Error().find(" - Error in ExcelExport()\n"), std::string::npos);
    EXPECT_NE(log.Error().find(" - Impossible to access the destination\n"), std::string::npos);

    // Nothing asked: nothing done.
    document_.boxes.clear();
    // RawRequest asks for the readings only, so switching them off leaves neither readings nor
    // quality to export.
    ExcelExportArgs nothing = RawRequest(Path("nothing.xls"));
    nothing.raw_ = false;
    EXPECT_FALSE(ExcelExport(document_, nothing, true));
    EXPECT_FALSE(std::filesystem::exists(FilePath("nothing.xls")));

    // An instrument that is not there: the catch-all line with the reason, no box.
    ExcelExportArgs absent = RawRequest(Path("absent.xls"));
    // The history belongs to instrument 3; no instrument has address 4.
    absent.add_ = 4;
    EXPECT_FALSE(ExcelExport(document_, absent, true));
    // The boxes were last cleared before the empty request, so this shows that neither that one
    // nor the absent instrument raised a box.
    EXPECT_TRUE(document_.boxes.empty());
    EXPECT_NE(log.Error().find(" - Error in ExcelExport()\n"), std::string::npos);
    EXPECT_NE(log.Error().find(" - Not present address in "), std::string::npos) << log.Error();
}
