/*
 * Builds the history in memory, one line per minute, and saves it in a single write at the end.
 * For each minute it takes fresh values for the readable parameters, sets each from a sine wave,
 * and encodes the set to bytes for the line.
 */
#include "tests/support/DemoHistory.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <fstream>
#include <string>

#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "catalogue/ValueText.h"
#include "comm/HistoryFiles.h"
#include "comm/HistoryLine.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/DemoValues.h"

namespace Dravenco::Testing {

void WriteColdRoomHistory(const std::filesystem::path& folder, time_t from, time_t to) {
    const InstrPars readable = JustRead(GetInstr(L"KC10").GetIP());
    std::string lines;
    // Both ends count: from 0 to 120 gives three lines, and `from` after `to` gives an empty file.
    for (time_t t = from; t <= to; t += 60) {
        InstrParValues values = NewValue(readable);
        for (size_t i = 0; i < readable.size(); ++i) {
            const RTTypePure& type = readable[i]->RTTPure();
            const double low = type.ToDouble(readable[i]->MinValue()), high = type.ToDouble(readable[i]->MaxValue());
            const auto demo = demoColdRoom1.find(readable[i]->ParID());
            const double centre = demo == demoColdRoom1.end() ? (low + high) / 2 : std::stod(WideToUtf8(demo->second));
            // The swing is 2% of the parameter's range, so a range of 0 to 100 moves by 2 either
            // way. The index shifts the phase, so the curves do not rise and fall together.
            const double value = centre + (high - low) * 0.02 * std::sin(double(t) / 1800.0 + double(i));
            wchar_t text[32];
            // The clamp keeps a centre near a limit from swinging outside the range.
            std::swprintf(text, 32, L"%.1f", std::clamp(value, low, high));
            FromWString(type, text, values[i]);
        }
        lines += HistoryLineText(t, HistoryKind::readings, ToVUC(readable, values));
    }
    std::ofstream(HistoryFilePath(Utf8ToWide(folder.string()), MasterLogName(3)), std::ios::binary) << lines;
}

}  // namespace Dravenco::Testing
