/*
 * Maps instruments to their history files and passes readings and settings through them. Writers
 * encode the values to bytes and append one stamped line; loaders rebuild the same path from the
 * same numbers and decode with the model given. Readings and settings of one instrument share a
 * file, told apart by the kind on each line.
 */
#include "comm/HistoryFiles.h"

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "comm/HexDigits.h"
#include "comm/HistoryAppend.h"
#include "comm/HistoryLine.h"
#include "comm/HistoryRead.h"
#include "core/Clock.h"
#include "core/FileHelpers.h"
#include "core/TextConvert.h"

namespace Dravenco {
namespace {

// The time is taken here, at writing, not when the values were measured. A false from the append
// goes straight back to the caller.
bool WriteLine(const std::wstring& folder, const std::wstring& name, HistoryKind kind, const VUC& bytes) {
    return AppendHistoryLine(HistoryFilePath(folder, name), HistoryLineText(Now(), kind, bytes));
}

}  // namespace

std::wstring MasterLogName(int address) {
    return StrToWStr("DV_Master_Log_" + IntelHex::ToDecWidth(address, 4) + ".txt");
}

// The "_S_" part keeps these logs apart from those of MasterLogName, even when node equals an
// address.
std::wstring MBMasterLogName(int node, int sub) {
    return StrToWStr("DV_Master_Log_" + IntelHex::ToDecWidth(node, 4) + "_S_" + IntelHex::ToDecWidth(sub, 4) + ".txt");
}

// Writers and loaders both build their path here, so a change to it or to the name functions
// leaves existing logs unfound.
std::filesystem::path HistoryFilePath(const std::wstring& folder, const std::wstring& name) {
    return WidePath(folder) / WidePath(name);
}

bool WriteMasterReadings(int address, const InstrPars& pars, const InstrParValues& values, const std::wstring& folder) {
    return WriteLine(folder, MasterLogName(address), HistoryKind::readings, ToVUC(pars, values));
}

bool WriteMasterSettings(int address, const InstrPars& pars, const InstrParValues& values, const std::wstring& folder) {
    return WriteLine(folder, MasterLogName(address), HistoryKind::settings, ToVUC(pars, values));
}

bool WriteMBMasterReadings(int node, int sub, const InsMBPars& pars, const InsMBParValues& values,
                           const std::wstring& folder) {
    return WriteLine(folder, MBMasterLogName(node, sub), HistoryKind::readings, ToVUC(pars, values, false));
}

bool WriteMBMasterSettings(int node, int sub, const InsMBPars& pars, const InsMBParValues& values,
                           const std::wstring& folder) {
    return WriteLine(folder, MBMasterLogName(node, sub), HistoryKind::settings, ToVUC(pars, values, false));
}

LogSeries LoadMasterLog(const InstrPars& model, const std::vector<InstrParOptPlt>& pltOpt, int address, time_t from,
                        time_t to, const std::wstring& folder, bool all) {
    // The line text is given a time, a kind and bytes but no parameter names, so the model must
    // describe the same parameters as the one used for writing.
    return ReadHistory(HistoryFilePath(folder, MasterLogName(address)), HistoryParsOf(model), pltOpt, from, to, all);
}

LogSeries LoadMBMasterLog(const InsMBPars& model, const std::vector<MbpOptPlt>& pltOpt, int node, int sub,
                          time_t from, time_t to, const std::wstring& folder, bool all) {
    // ReadHistory takes InstrParOptPlt, so each option is converted into a new vector; just what
    // that type holds reaches the reader.
    const std::vector<InstrParOptPlt> options(pltOpt.begin(), pltOpt.end());
    return ReadHistory(HistoryFilePath(folder, MBMasterLogName(node, sub)), HistoryParsOf(model), options, from, to,
                       all);
}

LogSeries FilterLogSeries(const LogSeries& series, const InstrPars& model) {
    // Works on a series already in memory and leaves the one passed in unchanged.
    return ThinHistory(series, HistoryParsOf(model));
}

}  // namespace Dravenco
