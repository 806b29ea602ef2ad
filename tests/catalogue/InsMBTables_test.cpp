/*
 * Checks the loading of Modbus instrument models and of the rows that tie parameters to them. The
 * fixture loads the dictionary and the parameter table, and each test then loads the instrument
 * tables itself, after changing the files in the folder where it needs to. The order matters
 * because the tying rows are resolved against parameters and models that are already known.
 */
#include <gtest/gtest.h>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/ModbusPar.h"
#include "core/Dictionary.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

// The test framework makes a new fixture object for each test, so a file written or removed in one
// test's folder does not reach the next. SetUp stops at the first failed load, and the test body
// is then skipped.
class InsMBModels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadDictionary(folder_.Folder(), false));
        ASSERT_TRUE(LoadMbpTable(folder_.Folder(), false));
    }
    CatalogueFolder folder_;
};

std::vector<std::wstring> MbpIds(const InsMB& model) {
    std::vector<std::wstring> ids;
    for (const MbpPure* par : model.GetIP()) ids.push_back(par->MbpID());
    return ids;
}

}  // namespace

TEST_F(InsMBModels, ModelsCarryTheirRegisterFlagsAndTheDefaultLineOptions) {
    ASSERT_TRUE(LoadInsMBTables(folder_.Folder(), false));
    // The list keeps file order, the repeated XA and the blanks around XP.
    EXPECT_EQ(InsMBTable(), (std::vector<std::wstring>{L"XA", L"XB", L"XS", L" XP ", L"XA"}));
    struct Case { const wchar_t* code; MBPrtOpt options; };
    const Case cases[] = {
        {L"XA", {.isLEnd_ = true}},
        {L"XB", {}},
        {L"XS", {.isSkip2_ = true, .isWrite1_ = true}},
    };
    for (const auto& c : cases) {
        const InsMB* model = GetInsMB(c.code);
        EXPECT_EQ(model->Code(), c.code);
        EXPECT_EQ(model->PrtOpt(), c.options) << c.code;
        EXPECT_EQ(model->NtwOpt(), MBNtwOpt()) << c.code;
    }
    // A repeated code: the first row answers for it, and it is listed.
    EXPECT_FALSE(GetInsMB(L"XA")->PrtOpt().isWrite1_);
    // A code that occurs twice is listed once, in quotes.
    EXPECT_EQ(RepeatedInsMBList(), L"'XA'");
}

TEST_F(InsMBModels, AModelsParametersAreItsRowsInFileOrder) {
    ASSERT_TRUE(LoadInsMBTables(folder_.Folder(), false));
    EXPECT_EQ(MbpIds(*GetInsMB(L"XB")), (std::vector<std::wstring>{L"HR", L"IR"}));
    EXPECT_EQ(MbpIds(*GetInsMB(L"XA")), (std::vector<std::wstring>{L"IR"}));
    EXPECT_EQ(MbpIds(*GetInsMB(L"XS")), (std::vector<std::wstring>{L"DI", L"CO", L"AC"}));
    EXPECT_TRUE(GetInsMB(L" XP ")->GetIP().empty());
    // Compares addresses: the model points to the very parameter that GetMbp returns, not to a
    // copy.
    EXPECT_EQ(GetInsMB(L"XB")->GetIP()[0], &GetMbp(L"HR"));
}

TEST_F(InsMBModels, CodesAreExactWideStrings) {
    ASSERT_TRUE(LoadInsMBTables(folder_.Folder(), false));
    // The table holds this code with a blank on each side, so the lookup does not trim; the next
    // line shows that it does not fold case either.
    EXPECT_THROW(GetInsMB(L"XP"), InsMBBadRef);
    EXPECT_THROW(GetInsMB(L"xa"), InsMBBadRef);
}

TEST_F(InsMBModels, AlarmTextsAreNoneOrTheCodesNumber) {
    ASSERT_TRUE(LoadInsMBTables(folder_.Folder(), false));
    const InsMB* model = GetInsMB(L"XB");
    EXPECT_EQ(model->AlarmText(0), Translate(L"CTW_IE_none"));
    EXPECT_EQ(model->AlarmText(17), L"17");
    EXPECT_EQ(model->AlarmText(-3), L"-3");
    // The language changes after loading, so the text for code 0 has to be looked up at the call
    // and not stored with the model.
    SetLanguage(1);
    EXPECT_EQ(model->AlarmText(0), TranslationOf(L"CTW_IE_none", 1));
}

TEST_F(InsMBModels, UnknownReferencesFailAndTheParameterIsLookedUpFirst) {
    const auto row = [](const char* model, const char* par) {
        return std::string("  <insMbpRef><insMBRef>") + model + "</insMBRef><mbpRef>" + par + "</mbpRef></insMbpRef>\n";
    };
    // In the second row both references are unknown, so the exception type tells which is looked
    // up first.
    folder_.Write("chkInsMbp.xml", Table(row("XB", "IR") + row("XX", "PX")));
    EXPECT_THROW(LoadInsMBTables(folder_.Folder(), false), MbpBadRef);
    // The row before the failing one has taken effect: XB holds IR, and nothing is rolled back.
    EXPECT_EQ(GetInsMB(L"XB")->GetIP().size(), 1u);
    // With a known parameter the lookup gets as far as the model, which is now what fails.
    folder_.Write("chkInsMbp.xml", Table(row("XX", "IR")));
    EXPECT_THROW(LoadInsMBTables(folder_.Folder(), false), InsMBBadRef);
}

TEST_F(InsMBModels, AMissingFirstFileLeavesTheSecondUnread) {
    folder_.Remove("chkInsMB.xml");
    EXPECT_FALSE(LoadInsMBTables(folder_.Folder(), false));
    const std::wstring log = folder_.ErrorLog();
    EXPECT_NE(log.find(L"chkInsMB.xml file not found"), std::wstring::npos) << log;
    // Just the first file is named in the log, so reading ended before the second was tried.
    EXPECT_EQ(log.find(L"chkInsMbp.xml"), std::wstring::npos) << log;
}

TEST_F(InsMBModels, VerboseReadingShowsBothFiles) {
    folder_.Write("chkInsMB.xml", Table("  <insMB><insMBId>XA</insMBId></insMB>\n"));
    folder_.Write("chkInsMbp.xml", Table("  <insMbpRef><insMBRef>XA</insMBRef><mbpRef>IR</mbpRef></insMbpRef>\n"));
    ASSERT_TRUE(LoadInsMBTables(folder_.Folder(), true));
    EXPECT_EQ(folder_.ActivityLog(), L"\nModbus instrument list parsed with nr. 1 elements:\n\tcode=XA\n"
                                     L"\nModbus instrument-parameter list parsed with nr. 1 elements:\n"
                                     L"\tinstrument=XA\tparameter=IR\n");
}
