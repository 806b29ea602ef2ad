#include "comm/HistoryRead.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "comm/FileLines.h"
#include "comm/HistoryColumn.h"
#include "comm/HistoryLine.h"
#include "comm/HistorySamples.h"

namespace Dravenco {
namespace {

// The shortest text of a readings line before its bytes: a one-digit time,
// " HH:MM:SS MM/DD/YY" and " : ".
constexpr size_t minTimeAndKindWidth = 1 + 18 + 3;

// How far `later` lies after `earlier`, for any two times (no overflow).
unsigned long long Distance(time_t earlier, time_t later) {
    return static_cast<unsigned long long>(later) - static_cast<unsigned long long>(earlier);
}

// Room for every sample the file can give: at most one line per second of the
// window, at most as many as lines fit in the file. Growing series of a year
// would otherwise copy themselves over and over.
void Reserve(LogSeries& series, size_t linesInFile, time_t from, time_t to) {
    if (to < from) return;
    const unsigned long long seconds = Distance(from, to) + 1;
    const auto samples = static_cast<size_t>(std::min<unsigned long long>(seconds, linesInFile));
    series.times.reserve(samples);
    for (auto& values : series.values) values.reserve(samples);
}

}  // namespace

HistoryPars HistoryParsOf(const InstrPars& model) {
    HistoryPars pars;
    for (const InstrParPure* par : model)
        pars.push_back({&par->RTTPure(), par->IsRead(), par->IsSerialLeader(), par->IsSerialFollower()});
    return pars;
}

HistoryPars HistoryParsOf(const InsMBPars& model) {
    HistoryPars pars;
    for (const MbpPure* par : model) pars.push_back({&par->MRTPure(), par->IsRO(), false, false});
    return pars;
}

LogSeries ReadHistory(const std::filesystem::path& file, const HistoryPars& model,
                      const std::vector<InstrParOptPlt>& plotOptions, time_t from, time_t to, bool all) {
    if (plotOptions.size() != model.size())
        throw std::invalid_argument("ReadHistory: the plot options do not match the model's parameters");

    // A readings line holds the readable parameters' bytes in model order,
    // then one bit area shared by all of them.
    LogSeries series;
    HistorySamples samples(series);
    size_t bytes = 0;
    unsigned bits = 0;
    for (size_t i = 0; i < model.size(); ++i) {
        const HistoryPar& par = model[i];
        if (!par.readable) continue;
        if (all || plotOptions[i].pltDefOpt_) {
            samples.AddColumn(*par.type, bytes, bits);
            series.options.push_back(plotOptions[i]);
        }
        bytes += par.type->Bytes();
        bits += par.type->Bits();
    }
    const size_t blockSize = bytes + (bits + 7) / 8;
    VUC block(blockSize + HistoryColumn::blockPadding);

    FileLines lines(file);
    Reserve(series, lines.FileSize() / (minTimeAndKindWidth + 2 * blockSize + 1), from, to);
    std::string_view line;
    time_t last = 0;
    while (lines.Next(line)) {
        auto head = ReadHistoryLineTime(line);
        if (!head) continue;
        const time_t t = head->time;
        if (t < from || t <= last) continue;
        if (t > to) break;
        const unsigned long long offset = Distance(from, t);
        if (offset > std::numeric_limits<int>::max()) continue;  // beyond what a series holds
        if (!ReadHistoryLineReadings(line, *head, {block.data(), blockSize})) continue;
        // A value its type refuses: the line is passed over.
        if (!samples.Add(block.data(), bytes, static_cast<int>(offset))) continue;
        last = t;
    }
    samples.Flush();
    return series;
}

LogSeries ThinHistory(const LogSeries& series, const HistoryPars& model) {
    std::optional<size_t> leader;
    std::vector<size_t> kept;
    size_t k = 0;
    for (const HistoryPar& par : model) {
        if (!par.readable) continue;
        if (par.serialLeader && !leader) leader = k;
        if (par.serialLeader || par.serialFollower) kept.push_back(k);
        ++k;
    }
    if (series.values.size() != k || series.options.size() != k)
        throw std::invalid_argument("ThinHistory: the series does not hold every readable parameter");

    LogSeries thin;
    if (!leader) return thin;
    thin.values.resize(kept.size());
    for (size_t kk : kept) thin.options.push_back(series.options[kk]);
    std::optional<double> previous;
    const std::vector<double>& leading = series.values[*leader];
    for (size_t j = 0; j < series.times.size(); ++j) {
        if (previous && leading[j] == *previous) continue;  // not a number always differs
        previous = leading[j];
        thin.times.push_back(series.times[j]);
        for (size_t i = 0; i < kept.size(); ++i) thin.values[i].push_back(series.values[kept[i]][j]);
    }
    return thin;
}

}  // namespace Dravenco
