/*
 * Splits numbers into the raw bytes that Count() later joins again.
 */
#include "catalogue/CountMeasures.h"

#include <cmath>

#include "catalogue/MeasureArithmetic.h"

namespace Dravenco {

// For example, 70000 gives 1, 17 (273 less 256) and 112.
Count24::Count24(long long count)
    : raw_{static_cast<unsigned char>(count / 65536), static_cast<unsigned char>(count / 256),
           static_cast<unsigned char>(count)} {}

HourCounter::HourCounter(double seconds) {
    // 3661.9 becomes 3661, stored as 0, 0, 14, 77.
    const uint32_t count = LowBitsOf(std::trunc(seconds), 32, "HourCounter");
    raw_ = {static_cast<unsigned char>(count >> 24), static_cast<unsigned char>(count >> 16),
            static_cast<unsigned char>(count >> 8), static_cast<unsigned char>(count)};
}

}  // namespace Dravenco
