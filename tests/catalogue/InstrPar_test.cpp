/*
 * Checks how rows of the parameter table become typed parameters, and how single values are
 * archived and read back. The fixture first loads the tables that a parameter row refers to; each
 * test then writes its own rows to chkParam.xml, reads them and queries the result through ParAt,
 * ParPos and ParRowAt. Those queries use a process-wide table that a further load replaces, so
 * references taken from it belong to the latest load. Expected values are given as numbers where
 * the measure matters and as packed bytes where the stored form matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InstrPar.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

// The row refers to three dictionary tokens and to sub-group SA1, so it loads just when the
// fixture's tables hold them. The extra text goes in front of the closing tag and carries the
// optional elements: bounds, flags, remarks.
std::string ParRow(const std::string& id, const std::string& type, const std::string& extra = "") {
    return "  <param><parId>" + id + "</parId><parTy>" + type +
           "</parTy><parSt>CTW_OK</parSt><parDlg>CTW_Cancel</parDlg><parUser>CTW_Default</parUser>"
           "<parCMemo>memo</parCMemo><parSlDy>sl</parSlDy><parSubGroup>SA1</parSubGroup>" + extra + "</param>\n";
}

// A folder whose dictionary, groups, sub-groups and remarks are loaded, ready for a parameter table.
class ParTable : public ::testing::Test {
protected:
    // The order follows the references: sub-groups name groups, and parameter rows name tokens,
    // sub-groups and remarks. A fatal failure in SetUp keeps the test body from running on
    // half-loaded tables.
    void SetUp() override {
        ASSERT_TRUE(LoadDictionary(folder_.Folder(), false));
        ASSERT_TRUE(LoadGroupTable(folder_.Folder(), false));
        ASSERT_TRUE(LoadGroupSubTable(folder_.Folder(), false));
        ASSERT_TRUE(LoadRemTable(folder_.Folder(), false));
    }
    // Overwrites the rows of an earlier call, so one test can load several tables in turn.
    bool Load(const std::string& rows, bool verbose = false) {
        folder_.Write("chkParam.xml", Table(rows));
        return LoadParTable(folder_.Folder(), verbose);
    }
    CatalogueFolder folder_;
};

// Turns a value into a number through the parameter's own type, so that bounds of different
// measures can be compared alike.
double Number(const InstrParPure& par, const boost::any& value) { return par.RTTPure().ToDouble(value); }

}  // namespace

TEST_F(ParTable, EveryTypeTokenHasItsMeasureUnitAndDefaultRange) {
    struct Case { const char* type; const wchar_t* units; double min, max, dft; unsigned bytes, bits; };
    // The default range follows from the storage: kWU16D3 holds 65535 thousandths, so 65.535, and
    // HzI16D2 runs from -32768 to 32767 hundredths. Three bytes reach 2^24 - 1 = 16777215 and four
    // reach 2^32 - 1. Ranges that go below zero default to 0, except Tper, which defaults to its
    // minimum of -55.
    const Case cases[] = {
        {"Tper", L"\u00B0C", -55, 145, -55, 2, 0},      {"Hmty", L"%", 0, 100, 0, 2, 0},
        {"Prsr", L"bar", 0, 30, 0, 2, 0},               {"Ethyl", L"ppm*10", 0, 100, 0, 2, 0},
        {"TperD", L"\u00B0C", -200, 200, 0, 2, 0},      {"HmtyD", L"%", -100, 100, 0, 2, 0},
        {"PrsrD", L"bar", -30, 30, 0, 2, 0},            {"EthylD", L"ppm*10", -100, 100, 0, 2, 0},
        {"Bit", L"/", 0, 1, 0, 0, 1},                   {"UChr", L"/", 0, 255, 0, 1, 0},
        {"Del3", L"dd hh:mm:ss", 0, 16777215, 0, 3, 0}, {"Dy3", L"/", 0, 16777215, 0, 3, 0},
        {"UInt16", L"/", 0, 65535, 0, 2, 0},            {"Perc", L"%", 0, 100, 0, 2, 0},
        {"PercD", L"%", -100, 100, 0, 2, 0},            {"Hours", L"h...h:mm:ss", 0, 4294967295.0, 0, 4, 0},
        {"kWU16D3", L"kW", 0, 65.535, 0, 2, 0},         {"MWhU16D2", L"MWh", 0, 655.35, 0, 2, 0},
        {"kWhU16D0", L"kWh", 0, 65535, 0, 2, 0},        {"HzI16D2", L"Hz", -327.68, 327.67, 0, 2, 0},
        {"AU16D2", L"A", 0, 655.35, 0, 2, 0},           {"VU16D1", L"V", 0, 6553.5, 0, 2, 0},
    };
    std::string rows;
    // The type token doubles as the row's id, so ParAt finds the row by the token below.
    for (const auto& c : cases) rows += ParRow(c.type, c.type);
    ASSERT_TRUE(Load(rows));
    for (const auto& c : cases) {
        const InstrParPure& par = *ParAt(StrToWStr(c.type));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(par.Units(), c.units);
        // The scaled decimals have no exact binary form, so the comparison allows a small error.
        EXPECT_NEAR(Number(par, par.MinValue()), c.min, 1e-9);
        EXPECT_NEAR(Number(par, par.MaxValue()), c.max, 1e-9);
        EXPECT_NEAR(Number(par, par.DftValue()), c.dft, 1e-9);
        EXPECT_EQ(par.RTTPure().Bytes(), c.bytes);
        EXPECT_EQ(par.RTTPure().Bits(), c.bits);
    }
}

TEST_F(ParTable, BoundsFromTheRowAreMadeIntoTheMeasure) {
    // Elements left out keep the measure's default: T changes its maximum alone. Numbers outside
    // the storage are not refused here but wrapped, and decimals beyond the measure's resolution
    // are cut.
    ASSERT_TRUE(Load(ParRow("T", "Tper", "<parMax>80</parMax>") + ParRow("B", "Bit", "<parMax>0</parMax>") +
                     ParRow("U", "UChr", "<parMax>300</parMax>") + ParRow("H", "Hmty", "<parDft>12.34</parDft>") +
                     ParRow("D", "Del3", "<parMin>-1</parMin><parMax>16777216</parMax><parDft>90061.9</parDft>") +
                     ParRow("C", "Hours", "<parMax>4294967296</parMax><parDft>3600.9</parDft>") +
                     ParRow("N", "TperD", "<parMin>-0.1</parMin>")));
    const InstrParPure& t = *ParAt(L"T");
    EXPECT_DOUBLE_EQ(Number(t, t.MaxValue()), 80.0);
    EXPECT_DOUBLE_EQ(Number(t, t.MinValue()), -55.0);
    EXPECT_DOUBLE_EQ(Number(t, t.DftValue()), -55.0);
    const InstrParPure& b = *ParAt(L"B");
    // A bit's value is held as a plain bool, so it can be cast directly.
    EXPECT_FALSE(boost::any_cast<bool>(b.MaxValue()));
    // 300 does not fit one byte and wraps to 300 - 256 = 44.
    EXPECT_DOUBLE_EQ(Number(*ParAt(L"U"), ParAt(L"U")->MaxValue()), 44.0);
    EXPECT_DOUBLE_EQ(Number(*ParAt(L"H"), ParAt(L"H")->DftValue()), 12.3);
    const InstrParPure& d = *ParAt(L"D");
    EXPECT_EQ(d.RTTPure().ToVUC(d.MinValue()), (VUC{0x00, 0x00, 0xFF}));
    // 16777216 is 2^24, one more than three bytes hold, so it wraps to 0.
    EXPECT_EQ(d.RTTPure().ToVUC(d.MaxValue()), (VUC{0x00, 0x00, 0x00}));
    // One day, one hour, one minute and one second make 86400 + 3600 + 60 + 1 = 90061; the
    // fraction .9 is dropped, not rounded.
    EXPECT_DOUBLE_EQ(Number(d, d.DftValue()), 90061.0);
    const InstrParPure& c = *ParAt(L"C");
    // 4294967296 is 2^32 and wraps to 0 in the four-byte measure.
    EXPECT_DOUBLE_EQ(Number(c, c.MaxValue()), 0.0);
    // 3600.9 is cut to 3600, which is 0x0E10, high byte first.
    EXPECT_EQ(c.RTTPure().ToVUC(c.DftValue()), (VUC{0x00, 0x00, 0x0E, 0x10}));
    const InstrParPure& n = *ParAt(L"N");
    // -0.1 is -1 tenth, which is 0xFFFF as a signed 16-bit number.
    EXPECT_EQ(n.RTTPure().ToVUC(n.MinValue()), (VUC{0xFF, 0xFF}));
}

TEST_F(ParTable, ATypeTokenIsMatchedExactly) {
    // Neither another case nor a trailing space is forgiven.
    for (const char* type : {"tper", "Tper ", "TPER"}) {
        SCOPED_TRACE(type);
        try {
            Load(ParRow("P1", "Tper") + ParRow("P2", type));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Wrong type in DV::newRTTRange(parPos pos)");
        }
    }
    // The row read before the failing one is already in the table: a load that throws does not
    // bring back the earlier content.
    EXPECT_EQ(ParAt(0u)->ParID(), L"P1");
}

TEST_F(ParTable, FlagsAreTheirElementsPresence) {
    // Presence alone counts, so the element with content 0 still sets the flag. In row ALL the
    // flags sit inside a further element x, which shows they need not be direct children of the
    // row.
    ASSERT_TRUE(Load(ParRow("E", "Bit", "<parIsAl/>") + ParRow("Z", "Bit", "<parIsAl>0</parIsAl>") +
                     ParRow("N", "Bit") +
                     ParRow("ALL", "Bit",
                            "<x><parIsDSt/><parIsAl/><parIsRead/><parIsSet/><parIsSlave/><parIsRO/><parIsRTC/>"
                            "<parIsMaNetAdd/><parIsSlNetAdd/><parIsBitMain/><parIsBitSub/><parIsPad/>"
                            "<parIsLiquidRequired/><parIsHotGasRequired/><parIsRefrigeratingTurbo/>"
                            "<parIsRefrigeratingBoost/><parIsOriginatingAddress/><parIsSerialLeader/>"
                            "<parIsSerialFollower/></x>")));
    EXPECT_TRUE(ParAt(L"E")->IsAl());
    EXPECT_TRUE(ParAt(L"Z")->IsAl());
    EXPECT_FALSE(ParAt(L"N")->IsAl());
    const InstrParPure& all = *ParAt(L"ALL");
    const bool flags[] = {all.StDef(), all.IsAl(), all.IsRead(), all.IsSet(), all.IsSlave(), all.IsRO(), all.IsRTC(),
                          all.IsMaNetAdd(), all.IsSlNetAdd(), all.IsBitMain(), all.IsBitSub(), all.IsPad(),
                          all.IsLiquidRequired(), all.IsHotGasRequired(), all.IsRefrigeratingTurbo(),
                          all.IsRefrigeratingBoost(), all.IsOriginatingAddress(), all.IsSerialLeader(),
                          all.IsSerialFollower()};
    for (bool flag : flags) EXPECT_TRUE(flag);
    const InstrParPure& none = *ParAt(L"N");
    EXPECT_FALSE(none.StDef() || none.IsRead() || none.IsSet() || none.IsRO() || none.IsSerialFollower());
}

TEST_F(ParTable, TextsRemarksAndSubGroupComeFromTheirTablesInTheCurrentLanguage) {
    // The multiplier takes the leading number of its text, 12 from "12x", and is 1 when the
    // element is missing.
    ASSERT_TRUE(Load(ParRow("R", "Tper", "<parMult>12x</parMult><parRem>R2</parRem><parRem>R1</parRem>") +
                     ParRow("Q", "Tper")));
    const InstrParPure& r = *ParAt(L"R");
    EXPECT_EQ(r.ParID(), L"R");
    EXPECT_EQ(r.SlDyText(), L"sl");
    EXPECT_EQ(r.ParMult(), 12);
    EXPECT_EQ(ParAt(L"Q")->ParMult(), 1);
    EXPECT_EQ(r.SubGroup().groupSubId, L"SA1");
    // Remarks come in the order of the row, R2 before R1, not in the order of the remark table.
    EXPECT_EQ(r.IPRems(), (std::vector<std::wstring>{Translate(L"CTW_Cancel"), Translate(L"CTW_OK")}));
    EXPECT_TRUE(ParAt(L"Q")->IPRems().empty());
    ASSERT_GE(GetLanguages().size(), 2u);
    // The parameter was loaded once, yet its texts follow the language, so they are looked up on
    // each call and not fixed at load time.
    for (int language : {1, 0}) {
        SetLanguage(language);
        EXPECT_EQ(r.StText(), TranslationOf(L"CTW_OK", language));
        EXPECT_EQ(r.DlgText(), TranslationOf(L"CTW_Cancel", language));
        EXPECT_EQ(r.UserText(), TranslationOf(L"CTW_Default", language));
    }
}

TEST_F(ParTable, RepeatedIdsKeepEveryRowAndIndexTheFirst) {
    ASSERT_TRUE(Load(ParRow("T1", "Tper") + ParRow("T1", "Hmty")));
    // The list names an id once for each row after its first: two rows give one entry, the three
    // T1 rows below give two.
    EXPECT_EQ(RepeatedParList(), L"'T1'");
    EXPECT_EQ(ParPos(L"T1"), 0u);
    // The later row with the same id can be reached by its position, while lookup by id stops at
    // the first.
    EXPECT_EQ(ParAt(1u)->Units(), L"%");
    EXPECT_EQ(ParRowAt(1u).parTy, L"Hmty");
    ASSERT_TRUE(Load(ParRow("T1", "Tper") + ParRow("T1", "Tper") + ParRow("P3", "Tper") + ParRow("T1", "Tper")));
    EXPECT_EQ(RepeatedParList(), L"'T1','T1'");
    // Four rows end at position 3. A bad position and an unknown id raise different exceptions.
    EXPECT_THROW(ParAt(4u), std::out_of_range);
    EXPECT_THROW(ParPos(L"T2"), ParBadRef);
    EXPECT_THROW(ParAt(L"T2"), ParBadRef);
}

TEST_F(ParTable, BadReferencesOfARowFailTheReader) {
    EXPECT_THROW(Load(ParRow("P", "Tper", "<parRem>RX</parRem>")), RemBadRef);
    // Swaps the sub-group key SA1 for SX, which no sub-group has. The search works on an identical
    // second copy of the row, so the position found fits the string being changed.
    folder_.Write("chkParam.xml", Table(ParRow("P", "Tper").replace(ParRow("P", "Tper").find("SA1"), 3, "SX")));
    EXPECT_THROW(LoadParTable(folder_.Folder(), false), GroupSubBadRef);
}

TEST_F(ParTable, VerboseReadingShowsEveryRowAndTheSample) {
    ASSERT_TRUE(Load(ParRow("P", "Tper", "<parIsAl/>")));
    EXPECT_EQ(folder_.ActivityLog(), L"");
    ASSERT_TRUE(Load(ParRow("P", "Tper", "<parIsAl/><parRem>R1</parRem>") + ParRow("er", "Hmty", "<parIsDSt/>"), true));
    // The status is logged as the token's position, which depends on the order of registration, so
    // it is computed here and not written out.
    const std::wstring status = std::to_wstring(TokenPos(L"CTW_OK"));
    // A remark heading stands before each parameter line because a parameter's remarks are read
    // before the parameter is shown. The last line is the sample, the row er, with its status text
    // translated.
    EXPECT_EQ(folder_.ActivityLog(),
              L"\nParam list parsed with nr. 2 elements:\n"
              L"\nRem list parsed with nr. 1 elements:\n"
              L"\tparId=P\ttype=Tper\tstatus=" + status + L"\tis default=0\tis alarm=1\n"
              L"\nRem list parsed with nr. 0 elements:\n"
              L"\tparId=er\ttype=Hmty\tstatus=" + status + L"\tis default=1\tis alarm=0\n"
              L"\tThe parameter er is: type=Hmty - status text=" + Translate(L"CTW_OK") + L"\n");
}

namespace {

// Writes one value of the given parameter as an XML archive and returns the text.
std::wstring SavedValue(const InstrParPure& par, const std::wstring& text) {
    boost::any value = par.RTTPure().NewValue();
    FromWString(par.RTTPure(), text, value);
    std::wostringstream out;
    {
        // The archive writes its closing tags when it is destroyed, so the inner block must end
        // before out.str() is taken; otherwise the XML would be cut short.
        boost::archive::xml_woarchive archive(out);
        serialize(archive, par, value, 0);
    }
    return out.str();
}

}  // namespace

TEST_F(ParTable, AnArchivedValueIsReadBackWhenItsIdSharesTheFirstThreeCharacters) {
    // All rows share one measure, so the id alone decides whether a value is accepted.
    ASSERT_TRUE(Load(ParRow("Ta", "Hmty") + ParRow("Tb", "Hmty") + ParRow("Ta1x", "Hmty") + ParRow("Ta1y", "Hmty") +
                     ParRow("Ta1", "Hmty") + ParRow("Tb1", "Hmty")));
    struct Case { const wchar_t* stored; const wchar_t* loaded; bool accepted; };
    // Ta1x and Ta1y agree in "Ta1" and pass, although their fourth characters differ. Ta and Tb
    // already differ in the second character, as do Ta1 and Tb1.
    const Case cases[] = {
        {L"Ta1x", L"Ta1y", true}, {L"Ta", L"Ta", true}, {L"Ta", L"Tb", false}, {L"Ta1", L"Tb1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.stored) + L" into " + c.loaded);
        const InstrParPure& loaded = *ParAt(c.loaded);
        std::wistringstream in(SavedValue(*ParAt(c.stored), L"12.3"));
        boost::archive::xml_wiarchive archive(in);
        boost::any value = loaded.RTTPure().NewValue();
        // The target starts at 45.6, different from the stored 12.3, so both a successful read and
        // an untouched value can be recognised.
        FromWString(loaded.RTTPure(), L"45.6", value);
        if (c.accepted) {
            serialize(archive, loaded, value, 0);
            EXPECT_EQ(ToWString(loaded.RTTPure(), value), L"12.3");
        } else {
            EXPECT_THROW(serialize(archive, loaded, value, 0), std::runtime_error);
            // The value of another parameter never reaches this one.
            EXPECT_EQ(ToWString(loaded.RTTPure(), value), L"45.6");
        }
    }
    // The refusal is also written to the error log with both ids; the last case is the one looked
    // for.
    const std::wstring log = folder_.ErrorLog();
    EXPECT_NE(log.find(L"Assertion failed: id==par.ParID() is required, at least for the first three chars! "
                       L"Instead id==Ta1 and par.ParID()==Tb1"),
              std::wstring::npos)
        << log;
}
