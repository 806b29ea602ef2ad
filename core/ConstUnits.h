/*
 * Pairs the type names of the two parameter tables with the unit text each one shows, and keeps
 * the fallback ranges and the texts of a bit. A type name read from a table row leads through
 * CA_Par_Types or CA_Mbp_Types to its unit. The arrays are compile-time constants, while the CU_
 * strings are built when the program starts, so the arrays repeat the unit texts as literals. A
 * changed unit therefore has to be changed in both places.
 */
#pragma once
// Type names of the parameter tables with their unit texts, the default ranges
// of the measure types, and the texts of a bit value.
#include <array>
#include <string>
#include <string_view>

namespace Dravenco {

inline const std::wstring CU_Celsius = std::wstring(L"\u00B0") + L"C";  // two characters
inline const std::wstring CU_Percent = L"%";
inline const std::wstring CU_Bar = L"bar";
inline const std::wstring CU_Ethylene = L"ppm*10";
// A visible mark instead of an empty text: the tables give it to types without a unit, such as
// "Bit" and "UInt16".
inline const std::wstring CU_None = L"/";
inline const std::wstring CU_Delay = L"dd hh:mm:ss";
inline const std::wstring CU_Hours = L"h...h:mm:ss";
inline const std::wstring CU_kW = L"kW";
inline const std::wstring CU_MWh = L"MWh";
inline const std::wstring CU_kWh = L"kWh";
inline const std::wstring CU_Hz = L"Hz";
inline const std::wstring CU_kHz = L"kHz";
inline const std::wstring CU_A = L"A";
inline const std::wstring CU_V = L"V";
inline const std::wstring CU_W = L"W";
inline const std::wstring CU_min = L"min";
inline const std::wstring CU_s = L"s";
inline const std::wstring CU_rpm = L"rpm";

// Both views only point at characters. The entries use literals, which live as long as the
// program; a view of a temporary string would dangle.
struct TypeUnit {
    // Whole names have to be compared: "Tper" is the beginning of "TperD" and stands before it,
    // yet the two have different default ranges.
    std::wstring_view type;
    std::wstring_view unit;
};

// "parTy" of the parameter table, in the order in which types are matched.
inline constexpr std::array<TypeUnit, 22> CA_Par_Types{{
    {L"Tper", L"\u00B0C"}, {L"TperD", L"\u00B0C"}, {L"Hmty", L"%"},       {L"HmtyD", L"%"},
    {L"Prsr", L"bar"},     {L"PrsrD", L"bar"},     {L"Ethyl", L"ppm*10"}, {L"EthylD", L"ppm*10"},
    {L"Perc", L"%"},       {L"PercD", L"%"},       {L"Bit", L"/"},        {L"UChr", L"/"},
    {L"Del3", L"dd hh:mm:ss"}, {L"Dy3", L"/"},     {L"UInt16", L"/"},     {L"Hours", L"h...h:mm:ss"},
    {L"kWU16D3", L"kW"},   {L"MWhU16D2", L"MWh"},  {L"kWhU16D0", L"kWh"}, {L"HzI16D2", L"Hz"},
    {L"AU16D2", L"A"},     {L"VU16D1", L"V"},
}};

// "mbpTy" of the Modbus parameter table.
inline constexpr std::array<TypeUnit, 42> CA_Mbp_Types{{
    {L"mbI16D0", L"/"},      {L"mbI16D1", L"/"},      {L"mbI16D2", L"/"},      {L"mbI16D3", L"/"},
    {L"mbU16D0", L"/"},      {L"mbU16D1", L"/"},      {L"mbU16D2", L"/"},      {L"mbU16D3", L"/"},
    {L"mbU8D0U8D0", L"/"},   {L"mbAI16D2", L"A"},     {L"mbAI16D3", L"A"},     {L"mbAU16D2", L"A"},
    {L"mbCI16D0", L"\u00B0C"}, {L"mbCU16D0", L"\u00B0C"}, {L"mbHzI16D1", L"Hz"}, {L"mbHzI16D2", L"Hz"},
    {L"mbHzU16D2", L"Hz"},   {L"mbkHzI16D1", L"kHz"}, {L"mbkHzU16D1", L"kHz"}, {L"mbkWhU16D0", L"kWh"},
    {L"mbkWU16D3", L"kW"},   {L"mbMinU16D0", L"min"}, {L"mbMWhU16D3", L"MWh"}, {L"mbPercI16D0", L"%"},
    {L"mbPercI16D1", L"%"},  {L"mbPercI16D2", L"%"},  {L"mbPercI16D3", L"%"},  {L"mbPercU16D0", L"%"},
    {L"mbPercU16D1", L"%"},  {L"mbPercU16D2", L"%"},  {L"mbPercU16D3", L"%"},  {L"mbRpmI16D0", L"rpm"},
    {L"mbRpmU16D0", L"rpm"}, {L"mbSecU16D0", L"s"},   {L"mbSecU16D1", L"s"},   {L"mbSecU16D2", L"s"},
    {L"mbVI16D0", L"V"},     {L"mbVI16D1", L"V"},     {L"mbVU16D0", L"V"},     {L"mbVU16D1", L"V"},
    {L"mbWI16D0", L"W"},     {L"mbWI16D1", L"W"},
}};

// Bounds taken when a parameter row gives none.
inline constexpr double CD_Tper_Min = -55, CD_Tper_Max = 145, CD_Tper_Dft = -55;
// The limit is the width of the "Tper" range, 145 - (-55) = 200, taken with both signs; the
// default is 0 here, not the minimum.
inline constexpr double CD_TperD_Min = -200, CD_TperD_Max = 200, CD_TperD_Dft = 0;
inline constexpr double CD_Hmty_Min = 0, CD_Hmty_Max = 100, CD_Hmty_Dft = 0;  // also "Perc", "Ethyl"
// The same rule as for "TperD": the width 100 - 0 = 100, with both signs.
inline constexpr double CD_HmtyD_Min = -100, CD_HmtyD_Max = 100, CD_HmtyD_Dft = 0;  // also "PercD", "EthylD"
inline constexpr double CD_Prsr_Min = 0, CD_Prsr_Max = 30, CD_Prsr_Dft = 0;
// Again the width of the plain range, 30 - 0 = 30, with both signs.
inline constexpr double CD_PrsrD_Min = -30, CD_PrsrD_Max = 30, CD_PrsrD_Dft = 0;

// Both bit texts have three characters, and their mixed case is part of the text.
inline const std::wstring CW_Bit_On = L"on_";
inline const std::wstring CW_Bit_Off = L"oFF";

}  // namespace Dravenco
