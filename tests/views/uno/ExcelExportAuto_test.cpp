/*
 * Runs the history export through a spreadsheet instance and checks the .xls files it leaves. A
 * test writes samples into the document, adjusts a request, calls ExcelExport, and then reads
 * cells with ReadXlsWorkbook and defined names by opening the result in a CalcOffice. The
 * templates are made once and shared, so tests only read them and save under other names. After
 * each test no instance may be left running, which is why a CalcOffice used for checking has to be
 * a local that ends with the test body.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sheet/CalcRefs.h"
#include "platform/sheet/XlsRead.h"
#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/uno/CalcOffice.h"
#include "tests/views/ExportFixture.h"
#include "tests/views/uno/OurInstances.h"
#include "views/ExcelExport.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

class AutoExport : public ExportTest {
protected:
    // The templates, made by one instance for the whole group: sheet "ExportRaw"
    // with the names given and old contents where they point.
    static void SetUpTestSuite() {
        // The folder is held by a static pointer because the test framework builds a new fixture
        // object for each test. The office is a local, so its instance is over before the first
        // test counts them.
        templates_ = std::make_unique<TempFolder>();
        CalcOffice office;
        MakeTemplate(office, "names.xls", L"=ExportRaw!R10C3", L"=ExportRaw!R9C3");
        MakeTemplate(office, "foot.xls", L"=ExportRaw!R65530C1", L"");
        MakeTemplate(office, "top.xls", L"=ExportRaw!R1C2:R3C4", L"");
    }
    static void TearDownTestSuite() { templates_.reset(); }
    static std::wstring Template(const std::string& name) { return templates_->Wide(name); }

    // Each export starts and ends its own instance; the checks open the result in one more.
    void TearDown() override { EXPECT_EQ(OurInstances(), 0); }

    // Cell references are in R1C1 form. A reference that is empty defines no name and puts no old
    // text anywhere, which is how a template without a header name is made.
    static void MakeTemplate(CalcOffice& office, const std::string& file, const std::wstring& data,
                             const std::wstring& header) {
        auto book = office.AddWorkbook();
        // The sheet gets its name first, because the references below point to ExportRaw.
        book->RenameSheet(0, L"ExportRaw");
        book->AddSheet(L"Chart data");
        if (!data.empty()) book->AddNameR1C1(L"RangeRaw", data);
        if (!header.empty()) book->AddNameR1C1(L"RangeRawH", header);
        for (const auto& reference : {data, header})
            if (!reference.empty()) {
                const NamedRangeRef range = ParseRefersToR1C1(reference);
                // Only the first cell of a range receives the old text: for R1C2:R3C4 that is row
                // 1, column 2.
                SetCellValue(*book, 0, range.firstRow, range.firstCol, VariantFromText(L"old"));
            }
        book->SaveAs(templates_->Wide(file));
    }

    // Row and column count from 1, as in R1C1. A cell missing from the file gives a marker text,
    // so it can be told from a cell holding an empty one.
    static std::wstring At(const XlsSheet& sheet, int row, int column) {
        const auto cell = sheet.cells.find({row, column});
        return cell == sheet.cells.end() ? L"<none>" : VariantToText(cell->second.value);
    }

private:
    static inline std::unique_ptr<TempFolder> templates_;
};

}  // namespace

TEST_F(AutoExport, TemplateNamesChooseWhereTheDataGoAndFollowThem) {
    document_.WriteHistory(100);
    ExcelExportArgs args = RawRequest(Path("out.xls"));
    args.useExcel_ = true;
    args.quality_ = true;
    args.template_ = Template("names.xls");
    args.openTarget_ = true;
    ASSERT_TRUE(ExcelExport(document_, args, true));
    EXPECT_TRUE(document_.boxes.empty());
    EXPECT_EQ(document_.opened, std::vector<std::wstring>{Path("out.xls")});
    EXPECT_EQ(OurInstances(), 0);

    const auto sheets = ReadXlsWorkbook(FilePath("out.xls"));
    // Two sheets come from the template, and the request for quality adds ExportSer as the third.
    ASSERT_EQ(sheets.size(), 3u);
    const XlsSheet& raw = sheets[0];
    EXPECT_EQ(raw.name, L"ExportRaw");
    // rfind with position 0 compares only at the start of the text, so this checks a prefix.
    EXPECT_EQ(At(raw, 1, 1).rfind(L"x571m - doc X571M", 0), 0u);
    EXPECT_EQ(At(raw, 2, 1), L"3 - Cold room 1 from 2016-03-15 11:04:05 to 2016-03-15 12:44:04");
    EXPECT_EQ(At(raw, 2, 6), L"3");
    EXPECT_EQ(At(raw, 2, 7), L"Cold room 1");
    EXPECT_EQ(At(raw, 2, 9), L"2016-03-15 12:44:04");
    // The demo room controller reads twelve parameters: 4 + 12 columns from column 3.
    const auto labels = document_.ParameterLabels();
    ASSERT_EQ(labels.size(), 12u);
    // 3 + 4 + 12 - 1 = 18; column 19 must stay empty.
    const int lastColumn = 18;
    EXPECT_EQ(At(raw, 9, 3), L"Ref");
    EXPECT_EQ(At(raw, 9, 6), L"Time");
    EXPECT_EQ(At(raw, 9, 7), labels.front());
    EXPECT_EQ(At(raw, 9, lastColumn), labels.back());
    EXPECT_EQ(At(raw, 9, lastColumn + 1), L"<none>");
    // First, middle and last sample: k = 99 lands in row 109 with reference 100, so row 110 has to
    // be empty.
    for (int k : {0, 50, 99}) {
        const int row = 10 + k;
        EXPECT_EQ(At(raw, row, 3), std::to_wstring(k + 1));
        EXPECT_EQ(At(raw, row, 4), std::to_wstring(firstSample + k * sampleStep));
        // The date is a fraction of days held as a floating-point number; 1e-9 of a day is under
        // 0.1 ms.
        EXPECT_NEAR(std::stod(At(raw, row, 5)), ExcelSerialDate(firstSample + k * sampleStep), 1e-9);
        EXPECT_EQ(At(raw, row, 6), IsoTimeStamp(firstSample + k * sampleStep));
        EXPECT_EQ(At(raw, row, lastColumn), VariantToText(document_.SampleNumber(k, labels.size() - 1)));
    }
    EXPECT_EQ(At(raw, 110, 3), L"<none>");
    EXPECT_EQ(At(raw, 4, 1), L"<none>");  // nothing at the fixed layout's place
    EXPECT_EQ(sheets[1].name, L"Chart data");

    // Quality of a model without serial leaders: the header row only, at the default place.
    const XlsSheet& quality = sheets[2];
    EXPECT_EQ(quality.name, L"ExportSer");
    EXPECT_EQ(At(quality, 3, 1), L"Ref");
    EXPECT_EQ(At(quality, 3, 4), L"Time");
    EXPECT_EQ(At(quality, 3, 5), L"<none>");
    EXPECT_EQ(At(quality, 4, 1), L"<none>");

    CalcOffice office;
    EXPECT_EQ(OurInstances(), 1);  // the probe does see an instance of ours
    auto book = office.OpenWorkbook(Path("out.xls"));
    // The name pointed to one cell in the template and now spans the data: 100 rows from 10 to
    // 109, and 16 columns from 3 to 18.
    EXPECT_EQ(book->FindNameR1C1(L"RangeRaw"), L"=ExportRaw!R10C3:R109C18");
    EXPECT_EQ(book->FindNameR1C1(L"RangeRawH"), L"=ExportRaw!R9C3:R9C18");
    // With no data rows the name still covers one row, the empty one below the header.
    EXPECT_EQ(book->FindNameR1C1(L"RangeSer"), L"=ExportSer!R4C1:R4C4");
    EXPECT_EQ(book->FindNameR1C1(L"RangeSerH"), L"=ExportSer!R3C1:R3C4");
}

TEST_F(AutoExport, WithoutTemplateTheNamesAreMadeAtTheFixedPlace) {
    document_.WriteHistory(2);
    ExcelExportArgs args = RawRequest(Path("fresh.xls"));
    args.useExcel_ = true;
    ASSERT_TRUE(ExcelExport(document_, args, false));
    const auto sheets = ReadXlsWorkbook(FilePath("fresh.xls"));
    // Taking the last sheet keeps the test independent of how many sheets a new workbook begins
    // with.
    const XlsSheet& raw = sheets.back();
    EXPECT_EQ(raw.name, L"ExportRaw");
    EXPECT_EQ(At(raw, 3, 1), L"Ref");
    EXPECT_EQ(At(raw, 4, 1), L"1");
    // Data starts in row 4, so row 5 is the sample with index 1, and column 5 is the first
    // parameter after the 4 fixed columns.
    EXPECT_EQ(At(raw, 5, 5), VariantToText(document_.SampleNumber(1, 0)));

    CalcOffice office;
    auto book = office.OpenWorkbook(Path("fresh.xls"));
    EXPECT_EQ(book->FindNameR1C1(L"RangeRaw"), L"=ExportRaw!R4C1:R5C16");
    EXPECT_EQ(book->FindNameR1C1(L"RangeRawH"), L"=ExportRaw!R3C1:R3C16");
}

TEST_F(AutoExport, MisplacedNamesAndMidwayFailuresLeaveNothingRunning) {
    document_.WriteHistory(10);
    // A data name at the foot of the sheet: the samples stop at the last row.
    ExcelExportArgs args = RawRequest(Path("foot-out.xls"));
    args.useExcel_ = true;
    args.template_ = Template("foot.xls");
    ASSERT_TRUE(ExcelExport(document_, args, true));
    const auto foot = ReadXlsWorkbook(FilePath("foot-out.xls"));
    // Sample k goes to row 65530 + k, so row 65535 holds reference 6. Ten samples would reach row
    // 65539, past the 65536 rows of an .xls sheet, and the export still reports success.
    EXPECT_EQ(At(foot[0], 65535, 1), L"6");
    // This template has no header name, so the header goes into the row just above the data.
    EXPECT_EQ(At(foot[0], 65529, 1), L"Ref");

    // A data name in the first row leaves no header row: refused before the template's contents go.
    args.saveAs_ = Path("top-out.xls");
    args.template_ = Template("top.xls");
    EXPECT_FALSE(ExcelExport(document_, args, true));
    // The boxes add up over the test, so a count of one also shows that the export at the foot
    // raised none.
    ASSERT_EQ(document_.boxes.size(), 1u);
    EXPECT_EQ(document_.boxes[0].text,
              L"The name \"RangeRaw\" (=ExportRaw!R1C2:R3C4) leaves no room for the header row and the 4 fixed columns");
    const auto top = ReadXlsWorkbook(FilePath("top-out.xls"));
    EXPECT_EQ(At(top[0], 1, 2), L"old");

    // An instrument that is gone stops the export half-way.
    ExcelExportArgs absent = RawRequest(Path("absent.xls"));
    absent.useExcel_ = true;
    // No instrument has address 4. TearDown then checks that the failed export has ended its
    // instance too.
    absent.add_ = 4;
    EXPECT_FALSE(ExcelExport(document_, absent, true));
}
