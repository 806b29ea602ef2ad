#pragma once
// The chosen parameters of a model's readings blocks, decoded line after line
// into the samples of a series. The columns are grouped by how they find their
// numbers, each group in a loop of its own, and a sample is written through
// kept pointers into a small batch that goes to the series in one copy per
// series, so that the work per value is the decoding alone.
#include <vector>

#include "comm/HistoryColumn.h"
#include "comm/LogSeries.h"

namespace Dravenco {

class HistorySamples {
public:
    // The series gets one more series per column added; keep it alive and
    // unmoved while samples are added, and Finish before reading it.
    explicit HistorySamples(LogSeries& series) : series_(series) {}
    HistorySamples(const HistorySamples&) = delete;
    HistorySamples& operator=(const HistorySamples&) = delete;

    // The next chosen parameter, as HistoryColumn places it in the block.
    void AddColumn(const RTTypePure& type, size_t byteOffset, unsigned bitIndex);

    // Room in every series for this many samples in all, made once the
    // columns are known: a series that grows sample by sample moves all it
    // holds each time its room runs out.
    void Reserve(size_t samples);

    // The sample of the block at the time; false, and nothing kept, when a
    // value type refuses its form. The block carries HistoryColumn's padding.
    bool Add(const unsigned char* block, size_t bitArea, int time);

    // Moves the samples still held to the series, and gives back the room of
    // a reservation that the samples used less than half of.
    void Finish();

private:
    static constexpr size_t batchLines = 128;

    struct Column {
        HistoryColumn column;
        size_t series;
    };
    // Where each column writes its values in the batch; made once the columns are known.
    void PlaceBatch();
    // Moves the samples held in the batch to the end of the series.
    void Flush();

    LogSeries& series_;
    std::vector<Column> columns_;
    std::vector<std::pair<HistoryColumn*, double*>> bytes_, counts_, bits_, others_;
    std::vector<double> batch_;  // batchLines values per column, column after column
    std::vector<int> times_;
    size_t held_ = 0;
};

}  // namespace Dravenco
