/*
 * Checks the instrument tables: the models, their alarm texts, and the lists that tie each model
 * to parameters, commands and alarms. The fixture loads the dictionary, groups, remarks,
 * parameters and commands, and leaves the instrument tables to the test, which can first replace
 * files in its folder. LoadInstrTables then resolves the keys of the lists against these
 * process-wide tables. Queries by model code or row position show the outcome, while unknown keys
 * surface as the exception of the table that lacks them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InstrCommand.h"
#include "catalogue/InstrTables.h"
#include "core/Dictionary.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

// The custom fixture set read up to the instrument tables, which each test may rewrite first.
class InstrModels : public ::testing::Test {
protected:
    // The instrument lists refer to parameters and commands, so both tables must be in place
    // before Load is called.
    void SetUp() override {
        const std::wstring folder = folder_.Folder();
        ASSERT_TRUE(LoadDictionary(folder, false));
        ASSERT_TRUE(LoadGroupTable(folder, false) && LoadGroupSubTable(folder, false) && LoadRemTable(folder, false));
        ASSERT_TRUE(LoadParTable(folder, false) && LoadComTable(folder, false));
    }
    bool Load(bool verbose = false) { return LoadInstrTables(folder_.Folder(), verbose); }

    CatalogueFolder folder_;
};

std::vector<std::wstring> ParIds(const Instr& model) {
    std::vector<std::wstring> ids;
    for (const InstrParPure* par : model.GetIP()) ids.push_back(par->ParID());
    return ids;
}

// The doc element is empty but has to be there: a row without it is rejected for a missing
// element.
std::string ModelRow(const std::string& code) {
    return "  <instrument><instrId>" + code + "</instrId><alarmDefault>CTW_Status</alarmDefault><doc/><s>s</s>"
           "<ver>v</ver><rev>1</rev></instrument>\n";
}

}  // namespace

TEST_F(InstrModels, AModelListsItsParametersCommandsAndAlarmsInFileOrder) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(InstrTable(), (std::vector<std::wstring>{L"M1", L"M2"}));
    const Instr& m1 = GetInstr(L"M1");
    EXPECT_EQ(m1.Code(), L"M1");
    // Late additions are skipped whatever their flag holds, even with unknown references.
    EXPECT_EQ(ParIds(m1), (std::vector<std::wstring>{L"T1", L"H1", L"B1", L"AL", L"S1", L"D1", L"N1"}));
    // The order is that of the model's own list, not of the command table: the first command, 12,
    // sits at position 1 of that table, as the verbose sample "1,0," shows further down.
    const InstrCommands commands = m1.GetIC();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->Command(), 12);
    EXPECT_EQ(commands[1]->Command(), 1);
    // These are positions in the alarm table, not alarm keys.
    EXPECT_EQ(InstrAlList(L"M1"), (std::vector<unsigned>{0, 1, 2}));

    const Instr& m2 = GetInstr(L"M2");
    // A model that no list mentions is valid and has empty lists; any alarm code then falls back
    // to its default text.
    EXPECT_TRUE(m2.GetIP().empty());
    EXPECT_TRUE(m2.GetIC().empty());
    EXPECT_EQ(m2.AlarmText(0), Translate(L"CTW_Active"));
    // Codes are compared with their case.
    EXPECT_THROW(GetInstr(L"m1"), InstrBadRef);
    EXPECT_THROW(InstrRowAt(2u), std::out_of_range);
    EXPECT_EQ(RepeatedInstrList(), L"");
}

TEST_F(InstrModels, AlarmCodesOutsideTheModelsListGiveItsDefaultText) {
    ASSERT_TRUE(Load());
    const Instr& m1 = GetInstr(L"M1");
    struct Case { int code; const wchar_t* token; };
    // The code is an index into the model's alarm list. M1 has three alarms, so 0 to 2 give their
    // own texts, and -1, 3 and 1000000 give the model's default.
    const Case cases[] = {
        {-1, L"CTW_Status"}, {0, L"CTW_IE_none"}, {1, L"CTW_Alarm"}, {2, L"CTW_LS_no_link"}, {3, L"CTW_Status"},
        {1000000, L"CTW_Status"},
    };
    ASSERT_GE(GetLanguages().size(), 2u);
    for (int language : {1, 0}) {
        SetLanguage(language);
        for (const auto& c : cases) EXPECT_EQ(m1.AlarmText(c.code), TranslationOf(c.token, language)) << c.code;
    }
}

TEST_F(InstrModels, VersionRecordsKeepTheLeadingNumberOfTheirRevision) {
    ASSERT_TRUE(Load());
    // The revision is held as a number, while the version stays text, as "2.0" shows.
    EXPECT_EQ(InstrRowAt(L"M1").version.rev, 12);
    EXPECT_EQ(InstrRowAt(L"M2").version.rev, 0);
    EXPECT_EQ(InstrRowAt(L"M2").version.ver, L"2.0");
}

TEST_F(InstrModels, ARepeatedCodeLoadsAndIndexesItsFirstRow) {
    // The list rows refer to a model by code, so all entries for M1 go to position 0, and the
    // repeated row at position 2 stays without parameters.
    folder_.Write("chkInstr.xml", Table(ModelRow("M1") + ModelRow("M2") + ModelRow("M1")));
    ASSERT_TRUE(Load());
    EXPECT_EQ(RepeatedInstrList(), L"'M1'");
    EXPECT_EQ(InstrTable(), (std::vector<std::wstring>{L"M1", L"M2", L"M1"}));
    EXPECT_EQ(InstrPos(L"M1"), 0u);
    EXPECT_EQ(GetInstr(L"M1").GetIP().size(), 7u);
    EXPECT_TRUE(InstrParList(2u).empty());
}

TEST_F(InstrModels, BadReferencesFailWithTheReferencedTablesError) {
    // Builds a list table with a single row that ties one model to one key, so a test can break
    // either reference.
    const auto listRow = [](const char* row, const char* model, const char* field, const char* key) {
        return Table(std::string("  <") + row + "><instrRef>" + model + "</instrRef><" + field + ">" + key + "</" +
                     field + "></" + row + ">\n");
    };
    // A repeated alarm key throws while loading, whereas a repeated model code is merely reported
    // in a list.
    folder_.Write("chkAlarm.xml", Table("  <alarm><alId>A0</alId><alText>CTW_OK</alText></alarm>\n"
                                        "  <alarm><alId>A0</alId><alText>CTW_OK</alText></alarm>\n"));
    EXPECT_THROW(Load(), AlBadRef);
    folder_.Remove("chkAlarm.xml");
    // A missing file is reported by the return value, not by an exception.
    EXPECT_FALSE(Load());

    // A new folder brings back the full file set after the changes above. The tables loaded by
    // SetUp are process-wide and still valid, so just the instrument tables are read from it.
    CatalogueFolder fresh;
    // Both keys are unknown here, and the parameter's error comes out, so the parameter is looked
    // up before the model. With the valid T1 below, the model's error appears.
    fresh.Write("chkInstrPar.xml", listRow("instrParRef", "MX", "parRef", "PX"));
    EXPECT_THROW(LoadInstrTables(fresh.Folder(), false), ParBadRef);
    fresh.Write("chkInstrPar.xml", listRow("instrParRef", "MX", "parRef", "T1"));
    EXPECT_THROW(LoadInstrTables(fresh.Folder(), false), InstrBadRef);
    // An empty list loads without error, which lets the reader get as far as the next list.
    fresh.Write("chkInstrPar.xml", Table(""));
    fresh.Write("chkInstrCom.xml", listRow("instrComRef", "MX", "comRef", "CX"));
    EXPECT_THROW(LoadInstrTables(fresh.Folder(), false), ComBadRef);
    fresh.Write("chkInstrCom.xml", Table(""));
    fresh.Write("chkInstrAl.xml", listRow("instrAlRef", "MX", "alRef", "AX"));
    EXPECT_THROW(LoadInstrTables(fresh.Folder(), false), AlBadRef);
}

TEST_F(InstrModels, VerboseReadingShowsEveryTableAndItsSample) {
    ASSERT_TRUE(Load());
    // Without the verbose flag nothing is logged, so the text checked below comes from the second
    // load alone.
    EXPECT_EQ(folder_.ActivityLog(), L"");
    ASSERT_TRUE(Load(true));
    const std::wstring log = folder_.ActivityLog();
    // Fragments are searched for, not the whole log. The numbers that close each sample are
    // positions in the referenced table, in the order of the model's list.
    const std::wstring expected[] = {
        L"\nAlarm list parsed with nr. 3 elements:\n\talId=A0\talText=CTW_IE_none\n",
        L"\talId=A2\talText=CTW_LS_no_link\n\tThe alarm alNone is: id=A0 - position=0\n",
        L"\nInstrument list parsed with nr. 2 elements:\n"
        L"\tcode=M1\ts=M - ver=1.0 - rev=12\talarm default=CTW_Status\n",
        L"\tThe instrument T618P3 is: code=M1 - position=0\n",
        L"\nInstrument-Paramenter list parsed with nr. 9 elements:\n\tinstrument=M1\tparameter=T1\n",
        L"\tinstrument=M1\tparameter=AL\n\tinstrument=M1\tparameter=S1\n",
        L"\tThe instrument T618P3 is: code=M1 - position=0\tparameters:\n\t\t0,1,2,3,4,5,6,\n",
        L"\nInstrument-Command list parsed with nr. 2 elements:\n\tinstrument=M1\tcommand=C2\n",
        L"\tThe instrument T529P8 is: code=M1 - position=0\tcommands:\n\t\t1,0,\n",
        L"\nInstrument-Alarm list parsed with nr. 3 elements:\n\tinstrument=M1\talarm=A0\n",
        L"\tThe instrument T618P3 is: code=M1 - position=0\talarms:\n\t\t0,1,2,\n",
    };
    for (const auto& text : expected) EXPECT_NE(log.find(text), std::wstring::npos) << text << L"\n--- in ---\n" << log;
    EXPECT_EQ(log.find(L"NOMODEL"), std::wstring::npos);
}
