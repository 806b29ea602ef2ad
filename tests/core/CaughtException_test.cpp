/*
 * Checks the text CaughtExceptionText gives for the exception being handled: its message where
 * there is one, otherwise the name of its type.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/CaughtException.h"
#include "core/Dictionary.h"

namespace Dravenco {
namespace {

// An empty message forces the fallback to the type name.
struct Silent : std::exception {
    const char* what() const noexcept override { return ""; }
};

std::wstring TextOf(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        // Has to be called inside the handler, as the exception is not passed on.
        return CaughtExceptionText();
    }
    return L"nothing thrown";
}

TEST(CaughtException, SaysWhatACatchAllCaught) {
    // The bytes C2 B0 are UTF-8 for the degree sign. The literal is split because a following C
    // would be read as part of the hexadecimal escape.
    const std::pair<std::function<void()>, std::wstring> cases[] = {
        {[] { throw std::invalid_argument("Not present address in MAP::GetPresent"); },
         L"Not present address in MAP::GetPresent"},
        {[] { throw std::runtime_error("Temperatur \xC2\xB0" "C"); }, L"Temperatur \u00B0C"},
        {[] { throw DictBadPos(); }, L"an exception of type Dravenco::DictBadPos"},
        {[] { throw Silent(); }, L"an exception of type Dravenco::(anonymous namespace)::Silent"},
        {[] { throw 42; }, L"an exception of type int"},
    };
    for (const auto& [thrower, expected] : cases) EXPECT_EQ(TextOf(thrower), expected);
}

}  // namespace
}  // namespace Dravenco
