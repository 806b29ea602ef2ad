#pragma once
// The history file (master log) of every instrument: its name, the writers
// that append a readings or settings line, and the readers that turn the
// readings back into series. The networks hand over the model and the plot
// options of their nodes.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "comm/InstrParOptPlt.h"
#include "comm/LogSeries.h"
#include "comm/MbpOptPlt.h"

namespace Dravenco {

// "DV_Master_Log_0007.txt" and "DV_Master_Log_0003_S_0012.txt": at least four digits.
std::wstring MasterLogName(int address);
std::wstring MBMasterLogName(int node, int sub);
// The file in the folder, as UTF-8 on disk.
std::filesystem::path HistoryFilePath(const std::wstring& folder, const std::wstring& name);

// Append one line stamped now with the packed values (the readable parameters
// for readings, the settings for settings; Modbus values always big-endian).
// False, with an error-log line, when the line could not be written.
bool WriteMasterReadings(int address, const InstrPars& pars, const InstrParValues& values, const std::wstring& folder);
bool WriteMasterSettings(int address, const InstrPars& pars, const InstrParValues& values, const std::wstring& folder);
bool WriteMBMasterReadings(int node, int sub, const InsMBPars& pars, const InsMBParValues& values,
                           const std::wstring& folder);
bool WriteMBMasterSettings(int node, int sub, const InsMBPars& pars, const InsMBParValues& values,
                           const std::wstring& folder);

// The readings from `from` to `to` (seconds since 1970) of an instrument whose
// model has the parameters `model` and whose plot options run beside them:
// every readable parameter when `all`, otherwise those plotted by default.
LogSeries LoadMasterLog(const InstrPars& model, const std::vector<InstrParOptPlt>& pltOpt, int address, time_t from,
                        time_t to, const std::wstring& folder, bool all);
LogSeries LoadMBMasterLog(const InsMBPars& model, const std::vector<MbpOptPlt>& pltOpt, int node, int sub,
                          time_t from, time_t to, const std::wstring& folder, bool all);

// A series read with `all`, thinned to the serial leaders and followers of the
// older-network model at the moments its first leader changed.
LogSeries FilterLogSeries(const LogSeries& series, const InstrPars& model);

}  // namespace Dravenco
