// The settings export and import through LibreOffice: the layout on the
// template's names, round trips, and workbooks the import refuses.
#include <gtest/gtest.h>

#include "platform/sheet/XlsRead.h"
#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/uno/CalcOffice.h"
#include "tests/views/SettingsFixture.h"
#include "tests/views/uno/OurInstances.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

class AutoSettings : public SettingsTest {
protected:
    void TearDown() override { EXPECT_EQ(OurInstances(), 0); }

    static std::wstring At(const XlsSheet& sheet, int row, int column) {
        const auto cell = sheet.cells.find({row, column});
        return cell == sheet.cells.end() ? L"<none>" : VariantToText(cell->second.value);
    }
    static const XlsSheet& Set(const std::vector<XlsSheet>& sheets) {
        for (const auto& sheet : sheets)
            if (sheet.name == L"set") return sheet;
        throw std::runtime_error("no sheet set");
    }
};

}  // namespace

TEST_F(AutoSettings, LayoutRoundTripsAndRefusals) {
    // Workbooks: one whose names put the table at R6C2 (no header name), one
    // without the import name, one without the sheet "set".
    {
        CalcOffice office;
        auto moved = office.AddWorkbook();
        moved->RenameSheet(0, L"set");
        moved->AddNameR1C1(L"RangeSet", L"=set!R6C2");
        moved->AddNameR1C1(L"RangeSetImp", L"=set!R6C2");
        moved->SaveAs(Path("moved.xls"));
        auto plain = office.AddWorkbook();
        plain->RenameSheet(0, L"set");
        plain->SaveAs(Path("plain.xls"));
        auto other = office.AddWorkbook();
        other->RenameSheet(0, L"other");
        other->AddNameR1C1(L"RangeSetImp", L"=other!R4C1");
        other->SaveAs(Path("other.xls"));
    }
    folder_.Fifo("pipe.xls");

    // Without a template: the fixed places, and the names made there.
    MBNd meter = Meter();
    const InsMBPars pars = meter.NodeInsMB().GetIP();
    const size_t rows = JustSet(pars).size();
    ExcelExportSettingsArgs fresh = ExportRequest(Path("fresh.xls"), true, 7, 5);
    fresh.model_ = L"XM1";
    fresh.name_ = L"Meter";
    ASSERT_TRUE(ExcelExportSetModbus(document_, meter, pars, Maxima(pars), fresh, true));
    {
        const auto sheets = ReadXlsWorkbook(FilePath("fresh.xls"));
        const XlsSheet& set = Set(sheets);
        EXPECT_EQ(At(set, 1, 1).rfind(L"x571m - doc X571M", 0), 0u);
        EXPECT_EQ(At(set, 2, 1), L"XM1 - 7 - 5 - Meter");
        EXPECT_EQ(At(set, 3, 2), L"Modbus");
        EXPECT_EQ(At(set, 4, 1), InsMBUserManual(JustSet(pars), nullptr).at(0).at(0));
        CalcOffice office;
        auto book = office.OpenWorkbook(Path("fresh.xls"));
        EXPECT_EQ(book->FindNameR1C1(L"RangeSet"), L"=set!R4C1:R" + std::to_wstring(3 + rows) + L"C8");
        EXPECT_EQ(book->FindNameR1C1(L"RangeSetH"), L"=set!R3C1:R3C8");
    }

    // With the moved template: title and description above the table's column, header name added.
    ExcelExportSettingsArgs moved = ExportRequest(Path("m.xls"), true, 7, 5);
    moved.template_ = Path("moved.xls");
    ASSERT_TRUE(ExcelExportSetModbus(document_, meter, pars, Maxima(pars), moved, true));
    {
        const auto sheets = ReadXlsWorkbook(FilePath("m.xls"));
        const XlsSheet& set = Set(sheets);
        EXPECT_EQ(At(set, 1, 2).rfind(L"x571m - doc X571M", 0), 0u);
        EXPECT_EQ(At(set, 2, 2), L" - 7 - 5 - ");
        EXPECT_EQ(At(set, 5, 2), InsMBUserManualHeader()[0]);
        EXPECT_EQ(At(set, 5, 3), L"Modbus");
        EXPECT_EQ(At(set, 6, 2), InsMBUserManual(JustSet(pars), nullptr).at(0).at(0));
        EXPECT_EQ(At(set, 4, 1), L"<none>");
        CalcOffice office;
        auto book = office.OpenWorkbook(Path("m.xls"));
        EXPECT_EQ(book->FindNameR1C1(L"RangeSetH"), L"=set!R5C2:R5C9");
    }
    InsMBParValues read;
    ASSERT_TRUE(ExcelImportSetModbus(document_, meter, pars, read, ImportRequest(Path("m.xls"), true), true));
    EXPECT_EQ(Texts(JustSet(pars), JustSet(pars, read)), Texts(JustSet(pars), JustSet(pars, Maxima(pars))));
    EXPECT_TRUE(document_.boxes.empty());

    // The older network's node through the same way.
    Node node = NodeAt(3);
    const InstrPars nodePars = node.NodeInstr().GetIP();
    ExcelExportSettingsArgs nodeArgs = ExportRequest(Path("n.xls"), true, 3);
    nodeArgs.template_ = Path("moved.xls");
    ASSERT_TRUE(ExcelExportSettings(document_, node, nodePars, Maxima(nodePars), nodeArgs, true));
    InstrParValues nodeRead;
    ASSERT_TRUE(ExcelImportSettings(document_, node, nodePars, nodeRead, ImportRequest(Path("n.xls"), true), true));
    EXPECT_EQ(Texts(JustSetManual(nodePars), JustSetManual(nodePars, nodeRead)),
              Texts(JustSetManual(nodePars), JustSetManual(nodePars, Maxima(nodePars))));

    // Refused: the kit reads the moved table from the fourth row, another model's
    // workbook, a workbook without the import name.
    struct Case {
        const char* what;
        const char* file;
        bool useExcel;
        const wchar_t* reason;
    } cases[] = {
        {"kit on a moved table", "m.xls", false, L"Sheet \"set\", cell A4: "},
        {"another model", "n.xls", true, L"Sheet \"set\", cell "},
        {"no import name", "plain.xls", true, L"RangeSetImp"},
        {"no sheet set", "other.xls", true, L"\"set\""},
        // Refused before an instance is started: the instance would wait for a writer.
        {"a pipe", "pipe.xls", true, L"pipe.xls\" cannot be opened: not a regular file"},
    };
    for (const Case& c : cases) {
        document_.boxes.clear();
        InsMBParValues values = Maxima(pars);
        EXPECT_FALSE(ExcelImportSetModbus(document_, meter, pars, values, ImportRequest(Path(c.file), c.useExcel), true))
            << c.what;
        EXPECT_EQ(Texts(pars, values), Texts(pars, Maxima(pars))) << c.what;
        ASSERT_EQ(document_.boxes.size(), 1u) << c.what;
        EXPECT_NE(document_.boxes[0].text.find(c.reason), std::wstring::npos) << c.what;
    }
}
