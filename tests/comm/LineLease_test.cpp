#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

#include "comm/LineLease.h"

using SerComm::LineLease;

namespace {

// Whether another thread gets the line now, without waiting for it.
bool AnotherThreadTakesTheLine() {
    return std::async(std::launch::async, [] { return LineLease::Within(std::chrono::milliseconds(0)).has_value(); })
        .get();
}

// A script run inside the executor's step takes the line again and gives its
// lease back before the step ends: the line stays the step's until the step's
// own lease ends.
TEST(LineLease, ANestedLeaseKeepsTheLineUntilTheOuterOneEnds) {
    {
        LineLease outer;
        {
            LineLease inner;
            EXPECT_FALSE(AnotherThreadTakesTheLine());
        }
        EXPECT_TRUE(LineLease::HeldHere());
        EXPECT_FALSE(AnotherThreadTakesTheLine());
        {
            std::optional<LineLease> again = LineLease::Within(std::chrono::milliseconds(0));
            EXPECT_TRUE(again.has_value());
        }
        EXPECT_FALSE(AnotherThreadTakesTheLine());
    }
    EXPECT_FALSE(LineLease::HeldHere());
    EXPECT_TRUE(AnotherThreadTakesTheLine());
}

}  // namespace
