// The settings export and import by our own file kit, read back by the real
// reader, and the feedback around them.
#include <gtest/gtest.h>

#include "core/Dictionary.h"
#include "platform/sheet/XlsRead.h"
#include "tests/platform/sheet/XlsReaders.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/LogCapture.h"
#include "tests/views/SettingsFixture.h"
#include "views/SettingsCommands.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

class KitSettings : public SettingsTest {
protected:
    static std::wstring At(const XlsSheet& sheet, int row, int column) {
        const auto cell = sheet.cells.find({row, column});
        return cell == sheet.cells.end() ? L"<none>" : VariantToText(cell->second.value);
    }
    LogCapture log_;
};

}  // namespace

TEST_F(KitSettings, ModbusLayoutInTheFixedPlaces) {
    MBNd meter = Meter();
    const InsMBPars pars = meter.NodeInsMB().GetIP();
    // With useExcel false the workbook is written by the file kit, so the test can read it back
    // without a spreadsheet program.
    ExcelExportSettingsArgs args = ExportRequest(Path("meter.xls"), false, 7, 5);
    args.model_ = L"XM1";
    args.name_ = L"Meter";
    args.openTarget_ = true;
    ASSERT_TRUE(ExcelExportSetModbus(document_, meter, pars, Maxima(pars), args, true));
    // openTarget_ hands the finished file to the shell, which the fake document only records.
    EXPECT_EQ(document_.opened, std::vector<std::wstring>{Path("meter.xls")});

    const auto sheets = ReadXlsWorkbook(FilePath("meter.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    const XlsSheet& set = sheets[0];
    EXPECT_EQ(set.name, L"set");
    EXPECT_EQ(At(set, 1, 1).rfind(L"x571m - doc X571M", 0), 0u);
    EXPECT_EQ(At(set, 2, 1), L"XM1 - 7 - 5 - Meter");
    EXPECT_EQ(At(set, 3, 2), L"Modbus");
    // The Modbus table ends at column 8, where its values stand. The table of the older network is
    // one column wider and has its values in column 9.
    EXPECT_EQ(At(set, 3, 9), L"<none>");
    const InsMBPars settable = JustSet(pars);
    // An empty list would let the loop below pass without checking a cell.
    ASSERT_FALSE(settable.empty());
    const UserManual table = InsMBUserManual(settable, nullptr);
    // Title, description and column heads take rows 1 to 3, so table row i is sheet row 4 + i.
    // Only settable parameters get a row, in the order JustSet gives them.
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(At(set, 4 + int(i), 1), table[i][0]);
        EXPECT_EQ(At(set, 4 + int(i), 2), table[i][1]);
        EXPECT_EQ(At(set, 4 + int(i), 8), ToWStringFmt(settable[i]->MRTPure(), settable[i]->MaxValue()));
    }
    // The row after the last parameter must be absent, which shows that no parameter outside the
    // settable list was written.
    EXPECT_EQ(At(set, 4 + int(table.size()), 1), L"<none>");

    ExcelExportSettingsArgs node = ExportRequest(Path("node.xls"), false, 3);
    node.model_ = L"KC10";
    node.name_ = L"Cold room 1";
    // With sub-address 0 the description has three parts and no sub-address, unlike the four parts
    // of the meter above.
    EXPECT_EQ(SettingsDescription(node), L"KC10 - 3 - Cold room 1");
}

TEST_F(KitSettings, RoundTripsGiveTheValuesBack) {
    Node node = NodeAt(3);
    const InstrPars pars = node.NodeInstr().GetIP();
    ASSERT_TRUE(ExcelExportSettings(document_, node, pars, Maxima(pars), ExportRequest(Path("n.xls"), false, 3), true));
    // The import gets an empty vector here, so each value compared below was put there by the
    // import itself.
    InstrParValues read;
    ASSERT_TRUE(ExcelImportSettings(document_, node, pars, read, ImportRequest(Path("n.xls"), false), true))
        << (document_.boxes.empty() ? "" : WideToUtf8(document_.boxes[0].text));
    // Only parameters set by hand travel through the sheet, so both sides are narrowed to them
    // before comparing. They are compared as texts because boost::any has no equality of its own.
    const InstrPars settable = JustSetManual(pars);
    EXPECT_EQ(Texts(settable, JustSetManual(pars, read)), Texts(settable, JustSetManual(pars, Maxima(pars))));

    MBNd meter = Meter();
    const InsMBPars mbPars = meter.NodeInsMB().GetIP();
    ASSERT_TRUE(ExcelExportSetModbus(document_, meter, mbPars, Maxima(mbPars), ExportRequest(Path("m.xls"), false, 7, 5),
                                     true));
    InsMBParValues mbRead;
    ASSERT_TRUE(ExcelImportSetModbus(document_, meter, mbPars, mbRead, ImportRequest(Path("m.xls"), false), true));
    EXPECT_EQ(Texts(JustSet(mbPars), JustSet(mbPars, mbRead)), Texts(JustSet(mbPars), JustSet(mbPars, Maxima(mbPars))));
    EXPECT_TRUE(document_.boxes.empty());
}

// A value retyped in a spreadsheet program is stored as a number cell: it
// arrives as typed. A cell that does not read refuses the whole import,
// naming its sheet, cell and parameter, and changes nothing.
TEST_F(KitSettings, RetypedNumberCellsArriveAsTypedAndUnreadableCellsRefuseTheImport) {
    Node node = NodeAt(3);
    const InstrPars pars = node.NodeInstr().GetIP();
    ASSERT_TRUE(ExcelExportSettings(document_, node, pars, Maxima(pars), ExportRequest(Path("n.xls"), false, 3), true));
    const InstrPars byHand = JustSetManual(pars);
    const UserManual table = InstrUserManual(byHand, nullptr);
    // The table also has rows with an empty third column, which stand for no parameter. row counts
    // all rows and gives the place in the sheet, while k counts only named ones and gives the
    // index in byHand. With one unnamed and two named rows ahead of KS_TSET, row is 3 and k is 2.
    // If the name is missing, at() throws and the loop ends.
    size_t row = 0, k = 0;
    while (table.at(row)[2] != L"KS_TSET") k += !table[row++][2].empty();
    const int sheetRow = 4 + static_cast<int>(row);
    const std::wstring cell = L"I" + std::to_wstring(sheetRow);

    // A decimal comma typed as text is read like a point. The number 31 is well formed and still
    // refused, so reading a cell takes more than parsing it, and an empty cell is an error, not a
    // request to keep the old value.
    struct Case {
        bool number;
        const char* value;
        const wchar_t* arrives;  // none: refused
        const wchar_t* refusal;  // what the reason holds
    } cases[] = {
        {true, "2.5", L"2.5", nullptr},
        {true, "-12", L"-12", nullptr},
        {false, "2,5", L"2.5", nullptr},
        {false, "abc", nullptr, L"\"abc\""},
        {true, "31", nullptr, L"31"},
        {false, "", nullptr, L"\"\""},
    };
    for (const Case& c : cases) {
        // Each case starts again from the untouched n.xls, so one retyped cell never carries over
        // into the next case.
        ASSERT_EQ(XlwtRetype(FilePath("n.xls"), FilePath("retyped.xls"), sheetRow, 9, c.number, c.value), "ok\n");
        // The fake document keeps its boxes until they are cleared, and the count of one below is
        // meant for this case alone.
        document_.boxes.clear();
        InstrParValues values = Maxima(pars);
        const bool imported =
            ExcelImportSettings(document_, node, pars, values, ImportRequest(Path("retyped.xls"), false), true);
        EXPECT_EQ(imported, c.arrives != nullptr) << c.value;
        if (c.arrives) {
            EXPECT_EQ(ToWStringFmt(byHand[k]->RTTPure(), JustSetManual(pars, values).at(k)), c.arrives) << c.value;
            continue;
        }
        EXPECT_EQ(Texts(pars, values), Texts(pars, Maxima(pars))) << c.value;
        ASSERT_EQ(document_.boxes.size(), 1u) << c.value;
        const std::wstring& said = document_.boxes[0].text;
        // rfind with position 0 tests the start of the text: the message opens with sheet, cell
        // and parameter, and the reason and the note that nothing was imported come after.
        EXPECT_EQ(said.rfind(Translate(L"CTW_Import_cell_refused", {L"set", cell, byHand[k]->DlgText()}), 0), 0u)
            << WideToUtf8(said);
        EXPECT_NE(said.find(c.refusal), std::wstring::npos) << WideToUtf8(said);
        EXPECT_NE(said.find(Translate(L"CTW_Import_nothing_imported")), std::wstring::npos);
    }
}

TEST_F(KitSettings, ForeignOrDamagedWorkbooksChangeNothingAndSayWhy) {
    Node node = NodeAt(3);
    const InstrPars pars = node.NodeInstr().GetIP();
    ASSERT_TRUE(ExcelExportSettings(document_, node, pars, Maxima(pars), ExportRequest(Path("n.xls"), false, 3), true));
    // This workbook is well formed and lacks only the sheet named "set", so it gets past the
    // reader and fails at the search for the sheet.
    XlsBook other(L"other");
    other.SaveAs(Path("noset.xls"));
    WriteFile(FilePath("damaged.xls"), "not a workbook");
    folder_.Fifo("pipe.xls");

    // Node 9 is a KM30 while n.xls was written for the KC10 at node 3, so the sheet is found and
    // the mismatch shows only in its cells. The expected reason stops after "cell " and leaves
    // open which cell is met first.
    Node machine = NodeAt(9);
    const InstrPars machinePars = machine.NodeInstr().GetIP();
    struct Case {
        const char* what;
        const char* file;
        const wchar_t* reason;
    } cases[] = {
        {"another model's workbook", "n.xls", L"Sheet \"set\", cell "},
        {"no sheet set", "noset.xls", L"The workbook has no sheet \"set\""},
        {"no workbook", "damaged.xls", L"damaged.xls"},
        // Never opened: the reader would wait for a writer.
        {"a pipe", "pipe.xls", L"pipe.xls\" cannot be read: not a regular file"},
    };
    for (const Case& c : cases) {
        document_.boxes.clear();
        // The caller's values are filled beforehand, so a failed import that cleared or overwrote
        // them would show in the comparison below.
        InstrParValues values = Maxima(machinePars);
        EXPECT_FALSE(ExcelImportSettings(document_, machine, machinePars, values, ImportRequest(Path(c.file), false),
                                         true))
            << c.what;
        EXPECT_EQ(Texts(machinePars, values), Texts(machinePars, Maxima(machinePars))) << c.what;
        ASSERT_EQ(document_.boxes.size(), 1u) << c.what;
        EXPECT_NE(document_.boxes[0].text.find(c.reason), std::wstring::npos) << c.what << WideToUtf8(document_.boxes[0].text);
        EXPECT_EQ(document_.boxes[0].caption, L"Error");
    }
    // The user sees the reason in a box, and the log names the function that failed. The capture
    // spans all the cases, so it is searched once after the loop.
    EXPECT_NE(log_.Error().find("Error in ExcelImportSettings()"), std::string::npos);
}

// Neither way removes a FIFO in the target's place or copies a template over it.
TEST_F(KitSettings, AnExportNeverReplacesWhatIsNoRegularFile) {
    Node node = NodeAt(3);
    const InstrPars pars = node.NodeInstr().GetIP();
    // The pipe has no reader, and opening a FIFO for writing normally waits for one. An export
    // that opened it before looking at the file type could hang here instead of failing.
    const auto pipe = folder_.Fifo("pipe.xls");
    XlsBook(L"set").SaveAs(Path("template.xls"));
    // All four combinations must give the same refusal, because the check on the target comes
    // before the choice of writer and before a template is copied.
    for (const bool useExcel : {false, true})
        for (const bool withTemplate : {false, true}) {
            document_.boxes.clear();
            ExcelExportSettingsArgs args = ExportRequest(Path("pipe.xls"), useExcel, 3);
            if (withTemplate) args.template_ = Path("template.xls");
            EXPECT_FALSE(ExcelExportSettings(document_, node, pars, Maxima(pars), args, true)) << useExcel << withTemplate;
            ASSERT_EQ(document_.boxes.size(), 1u);
            EXPECT_EQ(document_.boxes[0].text,
                      L"The workbook \"" + Path("pipe.xls") + L"\" cannot be written: not a regular file");
            // The return value alone would not show that the pipe had been deleted or replaced by
            // a regular file on the way to the failure.
            EXPECT_TRUE(std::filesystem::is_fifo(pipe));
        }
}

TEST_F(KitSettings, FeedbackOnlyOnceTheDialogIsAcceptedAndEachFailureSaidOnce) {
    FakePrompts prompts;
    ExcelExportSettingsArgs refused;
    int calls = 0;
    const auto worker = [&](bool result) {
        // result is captured by value because the returned lambda outlives the call that made it,
        // while calls and prompts belong to the test and live longer than both.
        return [&calls, &prompts, result](const ExportDocument&, const ExcelExportSettingsArgs&) {
            ++calls;
            // The wait display is on while the work runs and must be off again afterwards; the
            // test ends by checking that the count is back at 0.
            EXPECT_EQ(prompts.waits, 1);
            return result;
        };
    };
    // A dialog that was not accepted ends the command before the work starts, so the worker that
    // would report success is not called and there is neither sound nor box.
    EXPECT_FALSE(RunSettingsExport(document_, [&] { return refused; }, worker(true)));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(prompts.beeps.empty());
    EXPECT_TRUE(prompts.boxes.empty());

    // A success says where it wrote.
    ExcelExportSettingsArgs accepted;
    accepted.accepted_ = true;
    accepted.saveAs_ = L"/plant/pump.xls";
    EXPECT_TRUE(RunSettingsExport(document_, [&] { return accepted; }, worker(true)));
    EXPECT_EQ(prompts.beeps, std::vector<BeepKind>{BeepKind::asterisk});
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, Translate(L"CTW_Settings_exported", {L"/plant/pump.xls"}));
    // The failures below count the boxes again, so the success message has to go first.
    prompts.boxes.clear();

    // A failure the work told of through its document is not told again:
    // no empty box after the reason.
    ExcelImportSettingsArgs import;
    import.accepted_ = true;
    EXPECT_FALSE(RunSettingsImport(document_, [&] { return import; },
                                   [&](const ExportDocument& shown, const ExcelImportSettingsArgs&) {
                                       // The work must report through the document it is given,
                                       // for that is how the command learns that the user has been
                                       // told. The box still reaches document_, while
                                       // prompts.boxes holds only what the command says itself.
                                       shown.MessageBox(L"the reason", L"Error", ExportDocument::errorBoxFlags);
                                       return false;
                                   }));
    EXPECT_TRUE(prompts.boxes.empty());
    ASSERT_EQ(document_.boxes.size(), 1u);
    EXPECT_EQ(document_.boxes[0].text, L"the reason");

    // One it only logged is said to have happened, with where its reason is.
    EXPECT_FALSE(RunSettingsImport(document_, [&] { return import; },
                                   [&](const ExportDocument&, const ExcelImportSettingsArgs&) { return false; }));
    // The work returned false without a box, so the command adds its own. A silent failure
    // therefore gives exactly one message, as does one that was explained.
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, Translate(L"CTW_Settings_import_failed"));
    EXPECT_EQ(prompts.waits, 0);
}

TEST_F(KitSettings, WithoutSettableParametersTheHeaderAloneAndNothingRead) {
    const ExportReport report(document_, true, L"Error in ExcelExportSettings()");
    // The kit is called directly with an empty table, so nothing depends on the demo plant having
    // a model without settable parameters.
    ASSERT_TRUE(ExcelExportSettingsKit({}, InsMBUserManualHeader(), ExportRequest(Path("empty.xls"), false, 7, 5),
                                       document_, report));
    const auto sheets = ReadXlsWorkbook(FilePath("empty.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(At(sheets[0], 3, 2), L"Modbus");
    EXPECT_EQ(At(sheets[0], 4, 1), L"<none>");
    UserManual filled;
    TableOrigin origin;
    // A sheet with column heads and no rows is a valid import: it returns true with an empty table
    // and shows no box, unlike a workbook without the sheet "set".
    EXPECT_TRUE(ExcelImportSettingsKit(filled, ImportRequest(Path("empty.xls"), false), document_, report, origin));
    EXPECT_TRUE(filled.empty());
    EXPECT_TRUE(document_.boxes.empty());
}
