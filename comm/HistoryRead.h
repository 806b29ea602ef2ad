#pragma once
// Reading a history file back into series for the graph and the spreadsheet
// export, and thinning a series to the moments a leading parameter changed.
// Works on what it needs of a model's parameters, so that both networks and
// any model share it.
#include <ctime>
#include <filesystem>
#include <vector>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "comm/LogSeries.h"

namespace Dravenco {

// One parameter of a model as the readers see it.
struct HistoryPar {
    const RTTypePure* type;
    bool readable;       // its value stands in readings lines
    bool serialLeader;   // thinning follows its changes
    bool serialFollower; // thinning keeps it beside the leader
};
using HistoryPars = std::vector<HistoryPar>;

HistoryPars HistoryParsOf(const InstrPars& model);  // readable: IsRead
HistoryPars HistoryParsOf(const InsMBPars& model);  // readable: IsRO; no serial leaders

// The readings lines of the file from `from` to `to` (seconds since 1970), in
// file order with strictly increasing times, stopping at the first line after
// `to`. A series for every readable parameter when `all`, otherwise for those
// whose plot option is plotted by default. plotOptions runs beside the model.
// A missing file gives an empty series; damaged lines are passed over.
LogSeries ReadHistory(const std::filesystem::path& file, const HistoryPars& model,
                      const std::vector<InstrParOptPlt>& plotOptions, time_t from, time_t to, bool all);

// For a series read with every readable parameter: the serial leaders and
// followers, at the samples where the first leader's value changed (the first
// sample always). Empty when the model has no leader or nothing to keep.
LogSeries ThinHistory(const LogSeries& series, const HistoryPars& model);

}  // namespace Dravenco
