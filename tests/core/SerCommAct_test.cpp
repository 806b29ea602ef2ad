/*
 * Checks that Act hands type and text to the sink's function, ignores a null sink, and lets the
 * exception of an empty function through to the caller.
 */
#include <gtest/gtest.h>

#include "core/SerCommAct.h"

using namespace SerComm;

namespace {

TEST(ProgressSink, HandsEachTextUnchanged) {
    std::vector<std::pair<ActionType, std::wstring>> received;
    SerCommAct sink{[&](ActionType type, const std::wstring& text) { received.emplace_back(type, text); }};
    // The leading blank and the line breaks must survive: nothing is trimmed or split.
    Act(&sink, atWarn, L" not received\n");
    Act(&sink, atDetail, L"two\nlines");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], std::make_pair(atWarn, std::wstring(L" not received\n")));
    EXPECT_EQ(received[1].second, L"two\nlines");
}

TEST(ProgressSink, NullSinkDropsAndEmptySinkThrows) {
    EXPECT_NO_THROW(Act(nullptr, atErr, L"dropped"));
    SerCommAct empty;
    EXPECT_THROW(Act(&empty, atMsg, L"x"), std::bad_function_call);
}

}  // namespace
