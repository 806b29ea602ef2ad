/*
 * Decodes readings blocks into a batch of 128 lines and copies the batch to the series whenever it
 * is full. Columns come first, because adding one lays the batch out afresh; then a reservation,
 * the samples, and a finish that moves the rest over. Times and values share one line index, which
 * keeps every series in step with its times.
 */
#include "comm/HistorySamples.h"

#include <cxxabi.h>

namespace Dravenco {
namespace {

template <typename T>
void GiveBackUnusedRoom(std::vector<T>& series) {
    // With room for 1000 samples, 499 used ask for a smaller allocation and 500 used leave it
    // alone.
    if (series.capacity() / 2 > series.size()) series.shrink_to_fit();
}

}  // namespace

void HistorySamples::AddColumn(const RTTypePure& type, size_t byteOffset, unsigned bitIndex) {
    // Samples still held must leave first, because PlaceBatch overwrites the batch.
    Flush();
    columns_.push_back({HistoryColumn(type, byteOffset, bitIndex), series_.values.size()});
    series_.values.emplace_back();
    PlaceBatch();
}

// Growing columns_ or batch_ can move their elements, so all kept pointers are made again. The
// column at index 2 writes from batch_[256] on.
void HistorySamples::PlaceBatch() {
    batch_.assign(columns_.size() * batchLines, 0.0);
    times_.assign(batchLines, 0);
    bytes_.clear(), counts_.clear(), bits_.clear(), others_.clear();
    for (size_t c = 0; c < columns_.size(); ++c) {
        HistoryColumn* column = &columns_[c].column;
        double* out = batch_.data() + c * batchLines;
        switch (column->GetKind()) {
            case HistoryColumn::Kind::bytes: bytes_.emplace_back(column, out); break;
            case HistoryColumn::Kind::count: counts_.emplace_back(column, out); break;
            case HistoryColumn::Kind::bit: bits_.emplace_back(column, out); break;
            case HistoryColumn::Kind::other: others_.emplace_back(column, out); break;
        }
    }
}

bool HistorySamples::Add(const unsigned char* block, size_t bitArea, int time) {
    const size_t line = held_;
    try {
        for (auto& [column, out] : bytes_) out[line] = column->DecodeBytes(block);
        for (auto& [column, out] : counts_) out[line] = column->DecodeCount(block);
        for (auto& [column, out] : bits_) out[line] = column->DecodeBit(block, bitArea);
        for (auto& [column, out] : others_) out[line] = column->DecodeForm(block, bitArea);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return false;  // the batch line is written over by the next sample
    }
    times_[line] = time;
    if (++held_ == batchLines) Flush();
    return true;
}

void HistorySamples::Flush() {
    if (held_ == 0) return;
    series_.times.insert(series_.times.end(), times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(held_));
    for (size_t c = 0; c < columns_.size(); ++c) {
        const double* values = batch_.data() + c * batchLines;
        std::vector<double>& series = series_.values[columns_[c].series];
        series.insert(series.end(), values, values + held_);
    }
    held_ = 0;
}

void HistorySamples::Reserve(size_t samples) {
    series_.times.reserve(samples);
    for (const Column& column : columns_) series_.values[column.series].reserve(samples);
}

void HistorySamples::Finish() {
    Flush();
    GiveBackUnusedRoom(series_.times);
    for (std::vector<double>& values : series_.values) GiveBackUnusedRoom(values);
}

}  // namespace Dravenco
