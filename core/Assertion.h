#pragma once
// The program's assertion, active in every build: a failed condition writes
// one line to the error log and throws std::runtime_error; the log-only form
// writes the same line and lets the code go on.
#include <string>

namespace Dravenco {

[[noreturn]] void AssertionFailed(const std::wstring& message, const char* function, const char* file, int line);
void AssertionLogged(const std::wstring& message, const char* function, const char* file, int line);

}  // namespace Dravenco

#define DRAVENCO_ASSERT(condition, message)                                                  \
    do {                                                                                     \
        if (!(condition)) ::Dravenco::AssertionFailed(message, __PRETTY_FUNCTION__, __FILE__, __LINE__); \
    } while (false)

#define DRAVENCO_CHECK(condition, message)                                                   \
    do {                                                                                     \
        if (!(condition)) ::Dravenco::AssertionLogged(message, __PRETTY_FUNCTION__, __FILE__, __LINE__); \
    } while (false)
