/*
 * Checks how a Modbus parameter table is read from chkMbp.xml and what a parameter then reports:
 * address, register kind, unit, bounds, default and flags. A test makes a CatalogueFolder, may
 * write its own rows there, loads them with LoadMbpTable and then asks GetMbp by id or by
 * position. GetMbp takes no table, so the loaded one is state shared across the process, and a
 * test has to load before it looks anything up. Values travel as boost::any and are converted
 * through the parameter's own MRTPure.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/ModbusPar.h"
#include "catalogue/ValueText.h"
#include "core/TextConvert.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

std::string MbpRow(const std::string& id, const std::string& type, const std::string& extra = "") {
    // The register number is fixed at 1, so these rows have address 0. The extra text goes in as
    // raw XML, so it must be a whole element or the row no longer parses.
    return "  <mbp><mbpId>" + id + "</mbpId><mbpTy>" + type + "</mbpTy><mbpAdd>1</mbpAdd><mbpDlg>dialog " + id +
           "</mbpDlg>" + extra + "</mbp>\n";
}

double ModbusNumber(const MbpPure& par, const boost::any& value) { return par.MRTPure().ToDouble(value); }

}  // namespace

TEST(ModbusPar, RegisterNumbersCountFromOneAndKeepSixteenBits) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    struct Case { const wchar_t* id; uint16_t address; MbpType kind; const wchar_t* kindText; };
    // The address is the register number less one, kept to 16 bits: 1 gives 0, 65536 gives 65535,
    // and 70000 gives 69999 - 65536 = 4463.
    const Case cases[] = {
        {L"IR", 0, mbpInpR, L"input register"},
        {L"HR", 65535, mbpHldR, L"holding register"},
        {L"PC", 40000, mbpHldR, L"holding register"},
        {L"TC", 4463, mbpHldR, L"holding register"},
        {L"DI", 4, mbpDInp, L"discrete input"},
        {L"CO", 5, mbpCoil, L"coil"},
        {L"AC", 6, mbpInpR, L"input register"},
    };
    for (const auto& c : cases) {
        const MbpPure& par = GetMbp(c.id);
        EXPECT_EQ(par.Address(), c.address) << c.id;
        EXPECT_EQ(MbpT(par), c.kind) << c.id;
        EXPECT_EQ(MbpT2WS(MbpT(par)), c.kindText) << c.id;
        EXPECT_EQ(IsSet(par), !par.IsRO()) << c.id;
    }
    // A kind without a text gives an empty text and no exception.
    EXPECT_EQ(MbpT2WS(static_cast<MbpType>(4)), L"");
    EXPECT_EQ(GetMbp(L"IR").DlgText(), L"Input register");
    EXPECT_TRUE(GetMbp(L"AC").IsAl());
    EXPECT_TRUE(GetMbp(L"NA").IsNetAdd());
    EXPECT_FALSE(GetMbp(L"IR").IsNetAdd() || GetMbp(L"IR").IsAl() || GetMbp(L"IR").IsBit());
}

// Numbers beyond the int range are held at its ends, and one below the
// smallest int still gives its 16 bits instead of an overflow.
TEST(ModbusPar, RegisterNumbersAtTheEndsOfTheIntRange) {
    CatalogueFolder folder;
    // MbpRow cannot serve here because it fixes the number at 1.
    auto row = [](const std::string& id, const std::string& number) {
        return "  <mbp><mbpId>" + id + "</mbpId><mbpTy>mbU16D0</mbpTy><mbpAdd>" + number +
               "</mbpAdd><mbpDlg>d</mbpDlg></mbp>\n";
    };
    folder.Write("chkMbp.xml", Table(row("LO", "-99999999999") + row("HI", "99999999999") + row("NEG", "-1")));
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    EXPECT_EQ(GetMbp(L"LO").Address(), 65535);  // -2147483648 - 1, kept to 16 bits
    EXPECT_EQ(GetMbp(L"HI").Address(), 65534);  // 2147483647 - 1
    // -1 less one is -2, whose low 16 bits are 0xFFFE, that is 65534.
    EXPECT_EQ(GetMbp(L"NEG").Address(), 65534);
}

TEST(ModbusPar, EveryTypeTokenHasItsUnitAndItsMeasuresFullRange) {
    struct Case { const char* type; const wchar_t* units; double min, max; };
    // The digit after D is the number of decimals, which scales the range of the two bytes: 32767
    // with D1 is 3276.7 and with D3 is 32.767. I16 is signed, U16 starts at 0.
    const Case cases[] = {
        {"mbI16D0", L"/", -32768, 32767},     {"mbI16D1", L"/", -3276.8, 3276.7},  {"mbI16D2", L"/", -327.68, 327.67},
        {"mbI16D3", L"/", -32.768, 32.767},   {"mbU16D0", L"/", 0, 65535},         {"mbU16D1", L"/", 0, 6553.5},
        {"mbU16D2", L"/", 0, 655.35},         {"mbU16D3", L"/", 0, 65.535},        {"mbU8D0U8D0", L"/", 0, 255000},
        {"mbAI16D2", L"A", -327.68, 327.67},  {"mbAI16D3", L"A", -32.768, 32.767}, {"mbAU16D2", L"A", 0, 655.35},
        {"mbCI16D0", L"\u00B0C", -32768, 32767}, {"mbCU16D0", L"\u00B0C", 0, 65535},
        {"mbHzI16D1", L"Hz", -3276.8, 3276.7}, {"mbHzI16D2", L"Hz", -327.68, 327.67}, {"mbHzU16D2", L"Hz", 0, 655.35},
        {"mbkHzI16D1", L"kHz", -3276.8, 3276.7}, {"mbkHzU16D1", L"kHz", 0, 6553.5}, {"mbkWhU16D0", L"kWh", 0, 65535},
        {"mbkWU16D3", L"kW", 0, 65.535},      {"mbMinU16D0", L"min", 0, 65535},    {"mbMWhU16D3", L"MWh", 0, 65.535},
        {"mbPercI16D0", L"%", -32768, 32767}, {"mbPercI16D1", L"%", -3276.8, 3276.7},
        {"mbPercI16D2", L"%", -327.68, 327.67}, {"mbPercI16D3", L"%", -32.768, 32.767},
        {"mbPercU16D0", L"%", 0, 65535},      {"mbPercU16D1", L"%", 0, 6553.5},    {"mbPercU16D2", L"%", 0, 655.35},
        {"mbPercU16D3", L"%", 0, 65.535},     {"mbRpmI16D0", L"rpm", -32768, 32767}, {"mbRpmU16D0", L"rpm", 0, 65535},
        {"mbSecU16D0", L"s", 0, 65535},       {"mbSecU16D1", L"s", 0, 6553.5},     {"mbSecU16D2", L"s", 0, 655.35},
        {"mbVI16D0", L"V", -32768, 32767},    {"mbVI16D1", L"V", -3276.8, 3276.7}, {"mbVU16D0", L"V", 0, 65535},
        {"mbVU16D1", L"V", 0, 6553.5},        {"mbWI16D0", L"W", -32768, 32767},   {"mbWI16D1", L"W", -3276.8, 3276.7},
    };
    // The loop tests just what is listed, so a case lost in an edit would go unnoticed without
    // this count.
    static_assert(std::size(cases) == 42);
    CatalogueFolder folder;
    std::string rows;
    // The token is both id and type, so the loop below finds a row by its token. The rows give no
    // bounds, which leaves the type's full range to show.
    for (const auto& c : cases) rows += MbpRow(c.type, c.type);
    folder.Write("chkMbp.xml", Table(rows));
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    for (const auto& c : cases) {
        const MbpPure& par = GetMbp(StrToWStr(c.type));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(par.Units(), c.units);
        // Scaled values such as 3276.7 have no exact binary form, hence the small tolerance; the
        // default 0 below is exact.
        EXPECT_NEAR(ModbusNumber(par, par.MinValue()), c.min, 1e-9);
        EXPECT_NEAR(ModbusNumber(par, par.MaxValue()), c.max, 1e-9);
        EXPECT_EQ(ModbusNumber(par, par.DftValue()), 0.0);
        EXPECT_EQ(par.MRTPure().Bytes(), 2u);
    }
}

TEST(ModbusPar, BoundsFromTheRowHaveTheScalingOfTheTypesValues) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    const MbpPure& pc = GetMbp(L"PC");
    // The bytes are compared as well as numbers, because they show the scaling: 0x2710 is 10000 in
    // whole units.
    EXPECT_EQ(pc.MRTPure().ToVUC(pc.MaxValue()), (VUC{0x27, 0x10}));
    EXPECT_EQ(ModbusNumber(pc, pc.MinValue()), 0.0);
    const MbpPure& tc = GetMbp(L"TC");
    // 0xFFCE is 65486, and 65486 - 65536 = -50 as a signed number.
    EXPECT_EQ(tc.MRTPure().ToVUC(tc.MinValue()), (VUC{0xFF, 0xCE}));
    EXPECT_EQ(ModbusNumber(tc, tc.MinValue()), -50.0);
    const MbpPure& df = GetMbp(L"DF");
    boost::any typed = df.MRTPure().NewValue();
    FromWString(df.MRTPure(), L"2.5", typed);
    // 2.5 is held in tenths as 25, which is 0x0019. The default from the row must equal the same
    // number typed as text, or a comparison by bytes would call them different.
    EXPECT_EQ(df.MRTPure().ToVUC(df.DftValue()), (VUC{0x00, 0x19}));
    EXPECT_TRUE(SameMbp(&df, df.DftValue(), typed));
}

TEST(ModbusPar, FlagsAreTheirElementsPresenceAndRepeatedIdsLoad) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    EXPECT_TRUE(GetMbp(L"AC").IsRO());  // an empty element
    EXPECT_TRUE(GetMbp(L"CO").IsBit()); // an element holding 0
    EXPECT_EQ(GetMbp(L"HR").Units(), L"/");
    // HR keeps position 1 although the table repeats an id; the row with the repeated id is still
    // there at position 9. Position 10 is past the end, and ids are matched with their case, so hr
    // is unknown.
    EXPECT_EQ(MbpPos(L"HR"), 1u);
    EXPECT_EQ(GetMbp(9u).DlgText(), L"Repeated id");
    EXPECT_THROW(GetMbp(10u), std::out_of_range);
    EXPECT_THROW(MbpPos(L"hr"), MbpBadRef);
}

TEST(ModbusPar, ATypeTokenIsMatchedExactly) {
    CatalogueFolder folder;
    // The second token differs from the first in case alone.
    folder.Write("chkMbp.xml", Table(MbpRow("P1", "mbU16D1") + MbpRow("P2", "mbu16d1")));
    try {
        LoadMbpTable(folder.Folder(), false);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Wrong type in DV::newMRTRange(mbpPos pos)");
    }
    // The rows before the wrong one stay loaded: the exception does not undo them.
    EXPECT_EQ(GetMbp(0u).MbpID(), L"P1");
}

TEST(ModbusPar, VerboseReadingShowsEveryRowAndTheSample) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    // A quiet load logs nothing. This has to be checked before the verbose load below adds its
    // lines.
    EXPECT_EQ(folder.ActivityLog(), L"");
    // One row has the alarm element and the other has not, so both values of the alarm flag appear
    // in the log. EM_M1_9 is the id that the closing sample line shows again.
    folder.Write("chkMbp.xml", Table(MbpRow("P1", "mbU16D1", "<mbpIsAl/>") + MbpRow("EM_M1_9", "mbVU16D1")));
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), true));
    EXPECT_EQ(folder.ActivityLog(), L"\nModbus parameter list parsed with nr. 2 elements:\n"
                                    L"\tmbpId=P1\ttype=mbU16D1\tdialog=dialog P1\tis alarm=1\n"
                                    L"\tmbpId=EM_M1_9\ttype=mbVU16D1\tdialog=dialog EM_M1_9\tis alarm=0\n"
                                    L"\tThe parameter EM_M1_9 is: type=mbVU16D1 - dialog text=dialog EM_M1_9\n");
}

TEST(ModbusPar, AnArchivedValueLoadsOnlyIntoTheParameterOfItsId) {
    CatalogueFolder folder;
    // Both rows have the same type, so nothing but the id can make the second load fail.
    folder.Write("chkMbp.xml", Table(MbpRow("P1", "mbU16D1") + MbpRow("P2", "mbU16D1")));
    ASSERT_TRUE(LoadMbpTable(folder.Folder(), false));
    const MbpPure& p1 = GetMbp(L"P1");
    const MbpPure& p2 = GetMbp(L"P2");
    boost::any saved = p1.MRTPure().NewValue();
    FromWString(p1.MRTPure(), L"12.3", saved);
    std::wostringstream out;
    {
        // The archive writes its closing tags when it is destroyed, so this block must end before
        // the text is taken from the stream.
        boost::archive::xml_woarchive archive(out);
        serialize(archive, p1, saved, 0);
    }
    // Each target reads from a new stream and archive, since reading uses them up.
    for (const MbpPure* target : {&p1, &p2}) {
        std::wistringstream in(out.str());
        boost::archive::xml_wiarchive archive(in);
        boost::any value = target->MRTPure().NewValue();
        if (target == &p1) {
            serialize(archive, *target, value, 0);
            EXPECT_EQ(ToWString(target->MRTPure(), value), L"12.3");
        } else {
            // The id is compared before the value is stored, so the value keeps its initial 0. The
            // failure is also written to the error log, which is checked at the end.
            EXPECT_THROW(serialize(archive, *target, value, 0), std::runtime_error);
            EXPECT_EQ(ToWString(target->MRTPure(), value), L"0");
        }
    }
    EXPECT_NE(folder.ErrorLog().find(L"Assertion failed: id==par.MbpID()"), std::wstring::npos);
}
