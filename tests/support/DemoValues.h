#pragma once
// What the demo's instruments hold, as the operator would type it: a chilled
// room and a ripening room near their set points, an evaporator and a meter
// under the second, the machine room's meter. Delays and run hours in seconds.
// The shipped simulator plant is written from these, and the demo run checks
// that the program reads them back.
#include <map>
#include <string>
#include <vector>

namespace Dravenco::Testing {

using DemoValues = std::map<std::wstring, std::wstring>;

inline const DemoValues demoColdRoom1{
    {L"KT_ROOM", L"2.4"},   {L"KT_EVAP", L"-4.5"},  {L"KH_ROOM", L"88.5"},   {L"KV_OPEN", L"45"},
    {L"KD_LEFT", L"9000"},  {L"KH_COMP", L"54828000"}, {L"KA_CODE", L"0"},   {L"KN_ORIG", L"3"},
    {L"KR_COMP", L"1"},     {L"KR_FAN", L"1"},      {L"KR_DEFR", L"0"},      {L"KR_HUMI", L"0"},
    {L"KS_TSET", L"2"},     {L"KS_TDIF", L"1"},     {L"KS_HSET", L"90"},     {L"KS_HDIF", L"3"},
    {L"KS_DINT", L"28800"}, {L"KS_DDUR", L"1800"},  {L"KS_DCYC", L"4"},      {L"KS_VMAX", L"100"},
    {L"KS_VDIF", L"0"},     {L"KS_FANON", L"0"},    {L"KS_LIQ", L"0"},       {L"KS_ALHI", L"5"},
    {L"KS_ALLO", L"-5"},    {L"KS_ALDL", L"1800"},  {L"KS_ADDR", L"3"},      {L"KS_PAD", L"0"},
    {L"KS_SERIAL", L"10423"}, {L"KS_HOURS", L"54828000"}};
inline const DemoValues demoColdRoom2{
    {L"KT_ROOM", L"4.3"},   {L"KT_EVAP", L"-1.8"},  {L"KH_ROOM", L"91.2"},   {L"KE_ROOM", L"8.5"},
    {L"KP_SUCT", L"3.2"},   {L"KD_LEFT", L"14400"}, {L"KH_COMP", L"31356000"}, {L"KA_CODE", L"0"},
    {L"KN_ORIG", L"7"},     {L"KR_COMP", L"1"},     {L"KR_FAN", L"1"},       {L"KR_DEFR", L"0"},
    {L"KS_TSET", L"4"},     {L"KS_TDIF", L"1"},     {L"KS_HSET", L"92"},     {L"KS_HDIF", L"3"},
    {L"KS_ESET", L"10"},    {L"KS_EDIF", L"2"},     {L"KS_PMAX", L"6.5"},    {L"KS_PDIF", L"0.5"},
    {L"KS_DINT", L"28800"}, {L"KS_DDUR", L"1800"},  {L"KS_ALHI", L"5"},      {L"KS_ALLO", L"-5"},
    {L"KS_ALDL", L"1800"},  {L"KS_ADDR", L"7"},     {L"KS_SERIAL", L"20117"}, {L"KS_HOURS", L"31356000"},
    {L"KS_VMAX", L"100"}};
inline const DemoValues demoMachineRoom{
    {L"MP_KW", L"36"},  {L"ME_MWH", L"12.34"}, {L"ME_KWH", L"12340"}, {L"MF_HZ", L"50"},    {L"MI_A", L"52.5"},
    {L"MV_V", L"398.5"}, {L"MA_CODE", L"0"},    {L"MS_ADDR", L"9"},    {L"MS_PMAX", L"40"}};
inline const DemoValues demoEvaporator{
    {L"XC_T_ROOM", L"4.2"}, {L"XC_T_EVAP", L"-1.9"}, {L"XC_H_ROOM", L"91"},  {L"XC_ETH", L"8.4"},
    {L"XC_FAN_RPM", L"1400"}, {L"XC_DEF_LEFT", L"240"}, {L"XC_RUN_H", L"8710"}, {L"XC_ALARM", L"0"},
    {L"XC_FW", L"2001"},     {L"XC_VALVE", L"12.5"},  {L"XC_T_SET", L"4"},    {L"XC_T_DIFF", L"1"},
    {L"XC_H_SET", L"92"},   {L"XC_DEF_INT", L"480"}, {L"XC_DEF_DUR", L"1800"}, {L"XC_AL_DELAY", L"30"},
    {L"XC_ADDR", L"1"},     {L"XC_FAN_ON", L"0"},    {L"XC_DEFROST", L"0"},  {L"XC_DOOR", L"0"},
    {L"XC_COMP", L"1"}};
inline const DemoValues demoMeter{
    {L"XM_V", L"231.4"},  {L"XM_A", L"27.35"},   {L"XM_KW", L"17.6"},  {L"XM_PF", L"0.93"},  {L"XM_HZ", L"50.02"},
    {L"XM_KWH", L"5120"}, {L"XM_MWH", L"5.12"},  {L"XM_W_REACT", L"6950"}, {L"XM_A_N", L"0.42"},
    {L"XM_ALARM", L"0"},  {L"XM_T_INT", L"38"},  {L"XM_CT", L"50"},    {L"XM_P_LIM", L"30"}, {L"XM_ADDR", L"5"}};

// Every instrument of the demo document: its address (sub address 0 for a
// node of the older network), its model and its values.
struct DemoInstrument {
    int add, sad;
    std::wstring model;
    const DemoValues& values;
};
inline const std::vector<DemoInstrument> demoInstruments{{3, 0, L"KC10", demoColdRoom1},
                                                        {7, 0, L"KC20", demoColdRoom2},
                                                        {7, 1, L"XC1", demoEvaporator},
                                                        {7, 5, L"XM1", demoMeter},
                                                        {9, 0, L"KM30", demoMachineRoom}};

// How the demo plant moves: cold room 1 raises its door alarm for 40 s of
// every three minutes, the first time 40 s after the simulator starts; the
// meters count energy as their power gives it (36 kW: a kWh every 100 s;
// 17.6 kW: every 205 s).
constexpr int demoDoorAlarm = 5;
constexpr int demoAlarmEvery = 180, demoAlarmFrom = 40, demoAlarmFor = 40;
constexpr int demoMachineRoomKwhEvery = 100, demoMeterKwhEvery = 205;
inline const std::wstring demoDoorAlarmCode = L"KA_CODE", demoMachineRoomCount = L"ME_KWH",
                          demoMeterCount = L"XM_KWH";

}  // namespace Dravenco::Testing
