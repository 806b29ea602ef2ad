/*
 * Pins the even parity coding of characters, in which the top bit carries the parity, for single
 * bytes and for whole records.
 */
#include <gtest/gtest.h>

#include <bit>

#include "comm/Parity.h"

using namespace SerComm;

// '1' is 0x31 with three one bits, so the top bit is added and gives B1. A top bit already set on
// input is ignored: 0x43 and 0xC3 both give C3.
TEST(Parity, ParityBitMakesTheCountOfOneBitsEven) {
    const std::pair<unsigned char, unsigned char> cases[] = {
        {':', 0x3A}, {'1', 0xB1}, {'A', 0x41}, {'C', 0xC3}, {0xC3, 0xC3}, {0x43 | 0x80, 0xC3},
        {0x41 | 0x80, 0x41}, {0x00, 0x00}, {0x7F, 0xFF},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ParityBit(in), out) << int(in);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(std::popcount(ParityBit(static_cast<unsigned char>(c))) % 2, 0) << c;
}

TEST(Parity, CheckParityRefusesAWrongBitWithNul) {
    const std::pair<unsigned char, unsigned char> cases[] = {
        {0xB1, '1'}, {0x31, 0}, {0x3A, ':'}, {0xBA, 0}, {0xC3, 'C'}, {0x43, 0},
    };
    for (auto [in, out] : cases) EXPECT_EQ(CheckParity(in), out) << int(in);
}

TEST(Parity, AddAndStripKeepTheLength) {
    const std::string record = ":00000001FF";
    EXPECT_EQ(StripParity(AddParity(record)), record);
    std::string damaged = AddParity(record);
    // One flipped bit makes the count odd. The character turns into NUL but keeps its place, so
    // those after it do not shift.
    damaged[3] ^= 0x80;
    const std::string stripped = StripParity(damaged);
    ASSERT_EQ(stripped.size(), record.size());
    EXPECT_EQ(stripped[3], '\0');
    EXPECT_EQ(stripped.substr(4), record.substr(4));
}
