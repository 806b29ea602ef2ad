// The reader of history lines on any text: it must never read outside the
// line or the block, and a line the writer made must read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "comm/HistoryLine.h"

using namespace Dravenco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte sizes the readings block, the rest is the line.
    VUC block(data[0] % 48);
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    if (auto head = ReadHistoryLineTime(line)) ReadHistoryLineReadings(line, *head, block);

    // The same bytes as the values of a written line.
    VUC bytes(data + 1, data + size);
    const time_t instant = static_cast<time_t>(data[0]) * 86399;
    std::string written = HistoryLineText(instant, HistoryKind::readings, bytes);
    written.pop_back();
    auto head = ReadHistoryLineTime(written);
    VUC back(bytes.size());
    if (!head || head->time != instant || !ReadHistoryLineReadings(written, *head, back) || back != bytes) std::abort();
    return 0;
}
