#include "comm/HistoryRead.h"

#include <cxxabi.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "comm/FileLines.h"
#include "comm/HistoryLine.h"

namespace Dravenco {
namespace {

// A chosen parameter, decoded from every accepted line into a value kept
// from line to line, so that the normal path allocates nothing.
class ChosenPar {
public:
    ChosenPar(const RTTypePure& type, size_t byteOffset, unsigned bitIndex)
        : type_(&type), byteOffset_(byteOffset), bitIndex_(bitIndex), value_(type.NewValue()) {
        form_.resize(type.Bytes() + (type.Bits() + 7) / 8);
    }

    // The value's own byte form cut out of the readings block: its whole bytes,
    // then its bits moved from the block's shared bit area to its own bit part.
    double Decode(const VUC& block, size_t bitArea) {
        const unsigned bytes = type_->Bytes();
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(byteOffset_), bytes, form_.begin());
        std::fill(form_.begin() + bytes, form_.end(), 0);
        for (unsigned k = 0; k < type_->Bits(); ++k) {
            unsigned bit = bitIndex_ + k;
            if (block[bitArea + bit / 8] & (1u << (bit % 8))) form_[bytes + k / 8] |= static_cast<unsigned char>(1u << (k % 8));
        }
        type_->FromVUC(form_, value_);
        return type_->ToDouble(value_);
    }

private:
    const RTTypePure* type_;
    size_t byteOffset_;
    unsigned bitIndex_;
    VUC form_;
    boost::any value_;
};

bool FitsInt(time_t offset) {
    return offset >= std::numeric_limits<int>::min() && offset <= std::numeric_limits<int>::max();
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
    std::vector<ChosenPar> chosen;
    size_t bytes = 0;
    unsigned bits = 0;
    for (size_t i = 0; i < model.size(); ++i) {
        const HistoryPar& par = model[i];
        if (!par.readable) continue;
        if (all || plotOptions[i].pltDefOpt_) {
            chosen.emplace_back(*par.type, bytes, bits);
            series.options.push_back(plotOptions[i]);
        }
        bytes += par.type->Bytes();
        bits += par.type->Bits();
    }
    series.values.resize(chosen.size());
    VUC block(bytes + (bits + 7) / 8);
    std::vector<double> sample(chosen.size());

    FileLines lines(file);
    std::string_view line;
    time_t last = 0;
    while (lines.Next(line)) {
        auto head = ReadHistoryLineTime(line);
        if (!head) continue;
        const time_t t = head->time;
        if (t < from || t <= last) continue;
        if (t > to) break;
        if (!FitsInt(t - from) || !ReadHistoryLineReadings(line, *head, block)) continue;
        try {
            for (size_t c = 0; c < chosen.size(); ++c) sample[c] = chosen[c].Decode(block, bytes);
        } catch (const abi::__forced_unwind&) {
            throw;
        } catch (...) {
            continue;  // a value its type refuses: the line is passed over
        }
        series.times.push_back(static_cast<int>(t - from));
        for (size_t c = 0; c < chosen.size(); ++c) series.values[c].push_back(sample[c]);
        last = t;
    }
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
