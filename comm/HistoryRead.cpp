#include "comm/HistoryRead.h"

#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "comm/FileLines.h"
#include "comm/HistoryColumn.h"
#include "comm/HistoryLine.h"
#include "comm/HistorySamples.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

// How far `later` lies after `earlier`, for any two times (no overflow).
unsigned long long Distance(time_t earlier, time_t later) {
    return static_cast<unsigned long long>(later) - static_cast<unsigned long long>(earlier);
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

namespace {

LogSeries ReadHistoryLines(const std::filesystem::path& file, const HistoryPars& model,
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
    if (lines.OpenError() != 0 && lines.OpenError() != ENOENT)
        LogError(LogTimeStamp() + L" History file " + PathText(file) + L" not read: " +
                 FileErrorText(lines.OpenError()) + L"\n");
    std::string_view line;
    time_t last = 0;
    bool sized = false;
    while (lines.Next(line)) {
        auto head = ReadHistoryLineTime(line);
        if (!head) continue;
        const time_t t = head->time;
        if (t < from || t <= last) continue;
        if (t > to) break;
        const unsigned long long offset = Distance(from, t);
        if (offset > std::numeric_limits<int>::max()) continue;  // beyond what a series holds
        if (!ReadHistoryLineReadings(line, *head, {block.data(), blockSize})) continue;
        if (!sized) {
            // The first sample of the window: no more can follow than the
            // lines as long as this one that the rest of the file holds, nor
            // than the seconds left in the window (times only increase).
            const unsigned long long byLines = lines.BytesAhead() / (line.size() + 1);
            const unsigned long long bySeconds =
                std::min<unsigned long long>(Distance(t, to), std::numeric_limits<int>::max() - offset);
            samples.Reserve(static_cast<size_t>(std::min(byLines, bySeconds) + 1));
            sized = true;
        }
        // A value its type refuses: the line is passed over.
        if (!samples.Add(block.data(), bytes, static_cast<int>(offset))) continue;
        last = t;
    }
    samples.Finish();
    return series;
}

}  // namespace

LogSeries ReadHistory(const std::filesystem::path& file, const HistoryPars& model,
                      const std::vector<InstrParOptPlt>& plotOptions, time_t from, time_t to, bool all) {
    try {
        return ReadHistoryLines(file, model, plotOptions, from, to, all);
    } catch (const std::bad_alloc&) {
        LogError(LogTimeStamp() + L" History file " + PathText(file) +
                 L" not read: its readings do not fit in memory\n");
    }
    return ReadHistoryLines({}, model, plotOptions, from, to, all);  // what a missing file gives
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
