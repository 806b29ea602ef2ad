/*
 * Checks that MbpT maps each of the four combinations of the read-only and bit flags to its own
 * Modbus kind, using hand-made parameters without a value type.
 */
#include <gtest/gtest.h>

#include "catalogue/MbpPure.h"
#include "tests/catalogue/HandMadeParams.h"

using namespace Dravenco;
using Dravenco::Testing::HandMadeMbp;

TEST(MbpType, KindFromReadOnlyAndBitFlags) {
    struct Case { bool ro, bit; MbpType kind; };
    const Case cases[] = {
        {true, true, mbpDInp}, {false, true, mbpCoil}, {true, false, mbpInpR}, {false, false, mbpHldR},
    };
    for (const auto& c : cases) {
        HandMadeMbp par(nullptr, 0, {.ro = c.ro, .bit = c.bit});
        EXPECT_EQ(MbpT(par), c.kind) << "ro=" << c.ro << " bit=" << c.bit;
    }
}
