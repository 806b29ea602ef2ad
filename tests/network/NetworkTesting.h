#pragma once
// Helpers of the network tests: changing a node's options in one step, and
// what the network's operations throw, as text that a table of cases compares.
#include <stdexcept>
#include <string>

#include "tests/support/LogCapture.h"

namespace Dravenco::Testing {

template <typename NodeT, typename Change>
void Edit(NodeT& node, Change change) {
    auto options = node.NOpt();
    change(options);
    node.NOpt(options);
}

// The message of the std::invalid_argument that f throws.
template <typename F>
std::string InvalidArgument(F f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "nothing thrown";
}

// The message of the program's assertion that f fails, after its
// "Assertion failed: " (the error log gets the line, not the developer's log).
template <typename F>
std::string FailedAssertion(F f) {
    LogCapture logs;
    try {
        f();
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        const std::string mark = "Assertion failed: ";
        const auto at = what.find(mark);
        return at == std::string::npos ? "not an assertion: " + what : what.substr(at + mark.size());
    }
    return "nothing thrown";
}

}  // namespace Dravenco::Testing
