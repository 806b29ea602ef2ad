/*
 * Pins down named constants and the defaults built from them, so that an accidental change of a
 * unit, path, colour, font or option is noticed. NoInitS members take their start value from a
 * constant given as template argument, which is why default-constructed objects are enough to test
 * them. The last test turns a font into its byte form and back.
 */
#include <gtest/gtest.h>

#include <span>

#include "core/ConstColours.h"
#include "core/ConstDefaults.h"
#include "core/ConstDisplay.h"
#include "core/ConstFiles.h"
#include "core/ConstNumbers.h"
#include "core/ConstUnits.h"
#include "core/FileHelpers.h"
#include "core/LogFontW.h"
#include "core/NoInit.h"

using namespace Dravenco;

namespace {

TEST(Constants, DegreeCelsiusIsTwoCharactersEverywhere) {
    EXPECT_EQ(CU_Celsius, std::wstring({wchar_t(0x00B0), L'C'}));
    for (const auto& types : {std::span<const TypeUnit>(CA_Par_Types), std::span<const TypeUnit>(CA_Mbp_Types)})
        for (const auto& type : types) {
            // Picks the temperature types by the prefix of their names, in both tables.
            if (type.type.starts_with(L"Tper") || type.type.starts_with(L"mbC")) {
                EXPECT_EQ(type.unit, CU_Celsius) << std::wstring(type.type);
            }
        }
}

TEST(Constants, TablePathsJoinAFolderWithoutTrailingSeparator) {
    const std::wstring programFolder = L"/opt/x571m";
    // Level 0 returns the folder itself. The constant brings its own leading separator, so a
    // folder ending in one would give a double slash.
    EXPECT_EQ(ParentPath(programFolder, 0) + CW_XML_tblParam, L"/opt/x571m/XML/tblParam.xml");
    EXPECT_EQ(programFolder + CW_XML_chkTrTo + L"IT" + CW_XML_Extension, L"/opt/x571m/XML/chkTrTo_IT.xml");
}

TEST(Constants, HistorySeparatorsAreNarrowAndThreeCharactersLong) {
    EXPECT_EQ(CN_History_Readings_Separator, std::string(" : "));
    EXPECT_EQ(CN_History_Settings_Separator, std::string(" ; "));
}

// The option holders take their defaults from the named constants.
struct NodeOptionDefaults {
    NoInitS<std::wstring, CTW_CTW_New_instrument> name;
    NoInitS<bool, CB_act> active;
    NoInitS<int32_t, CL_xs> readingPeriod;
    NoInitS<int32_t, CL_ys> settingsPeriod;
    NoInitS<int32_t, CL_gs> readingsRegistration;
    NoInitS<int32_t, CL_hs> settingsRegistration;
    NoInitS<bool, CB_pr> print;
    NoInitS<bool, CB_vr> graphView;
};
// Uses the same member names as NodeOptionDefaults, because the template below reaches the options
// of both networks by name.
struct ModbusNodeOptionDefaults {
    NoInitS<std::wstring, CTW_CTW_New_ins_modbus> name;
    NoInitS<bool, CB_mact> active;
    NoInitS<int32_t, CL_mxs> readingPeriod;
    NoInitS<int32_t, CL_mys> settingsPeriod;
    NoInitS<int32_t, CL_mgs> readingsRegistration;
    NoInitS<int32_t, CL_mhs> settingsRegistration;
    NoInitS<bool, CB_mpr> print;
    NoInitS<bool, CB_mvr> graphView;
};

template <typename Options>
void ExpectNewInstrumentDefaults(const Options& options, const std::wstring& name) {
    // The name is the one default that differs between the two networks.
    EXPECT_EQ(options.name.Ref(), name);
    EXPECT_TRUE(options.active.Ref());
    EXPECT_EQ(options.readingPeriod.Ref(), 30);
    EXPECT_EQ(options.settingsPeriod.Ref(), 3600);
    EXPECT_EQ(options.readingsRegistration.Ref(), 300);
    EXPECT_EQ(options.settingsRegistration.Ref(), 3600);
    EXPECT_FALSE(options.print.Ref());
    EXPECT_FALSE(options.graphView.Ref());
}

TEST(Constants, NewInstrumentsOfBothNetworks) {
    ExpectNewInstrumentDefaults(NodeOptionDefaults(), L"New instrument");
    ExpectNewInstrumentDefaults(ModbusNodeOptionDefaults(), L"New modbus instrument");
}

TEST(Constants, DocumentAndGraphDefaults) {
    const NoInitS<LogFontW, LGF_program> programFont;
    EXPECT_EQ(programFont.Ref().lfHeight, -20);
    EXPECT_EQ(programFont.Ref().FaceName(), L"Arial");
    EXPECT_EQ(programFont.Ref().lfPitchAndFamily, 0x22);
    const NoInitS<float, CCPGL_line_width> lineWidth;
    EXPECT_EQ(lineWidth.Ref(), 0.5f);
    const NoInitS<std::wstring, CCS_DATE_FORMAT> dateFormat;
    EXPECT_EQ(dateFormat.Ref(), L"%Y-%m-%d %H:%M:%S");
    // About the fourth root of one half, so four zoom steps halve the view.
    EXPECT_NEAR(CD_Graph_Zoom_Step, 0.8409, 1e-4);
    EXPECT_EQ(VersionLine(), L"doc X571M" + VersionTag());
}

TEST(Constants, ColoursKeepTheWindowsByteOrder) {
    // Red sits in the lowest byte and blue in the highest of the three, the reverse of the usual
    // web notation.
    EXPECT_EQ(CC_Red, 0x0000FFu);
    EXPECT_EQ(CC_Dark_Blue, 0x800000u);
    EXPECT_EQ(RedOf(CC_Light_Yellow), 255);
    EXPECT_EQ(GreenOf(CC_Light_Yellow), 255);
    EXPECT_EQ(BlueOf(CC_Light_Yellow), 128);
}

TEST(LogFontW, NinetyTwoByteFormRoundTrips) {
    const VUC bytes = LogFontToBytes(LGF_options);
    // 28 bytes of numeric fields and 32 characters of two bytes make 92. The positions below
    // depend on this layout.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes[0], 0xE5);  // -27, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    // 400 is 0x0190, stored low byte first.
    EXPECT_EQ(bytes[16], 0x90);  // weight 400
    EXPECT_EQ(bytes[17], 0x01);
    EXPECT_EQ(bytes[27], 0x22);
    EXPECT_EQ(bytes[28], 'A');
    EXPECT_EQ(bytes[29], 0);
    EXPECT_EQ(LogFontFromBytes(bytes), LGF_options);

    LogFontW full = LGF_graph;
    // Fills all 32 characters and leaves no terminating zero, so reading the name must stop at the
    // end of the array.
    full.lfFaceName.fill(u'\u00E9');
    EXPECT_EQ(LogFontFromBytes(LogFontToBytes(full)).FaceName(), std::wstring(32, L'\u00E9'));
    // One byte short is refused with an exception instead of being read in part.
    EXPECT_THROW(LogFontFromBytes(VUC(91)), std::invalid_argument);
}

}  // namespace
