#pragma once
// Every service that needs a running interpreter tests for it first, with a
// message naming itself. The logged form writes the program's assertion line
// to the error log before throwing; the thrown form only throws.
#include <string>

#include "core/Assertion.h"

namespace Dravenco::Python {

bool IsPythonInitialized();
[[noreturn]] void ThrowNotInitialized(const std::wstring& message);

}  // namespace Dravenco::Python

#define DP_CHECK_LOGGED(message) DRAVENCO_ASSERT(::Dravenco::Python::IsPythonInitialized(), message)
#define DP_CHECK_THROWN(message)                                                            \
    do {                                                                                    \
        if (!::Dravenco::Python::IsPythonInitialized()) ::Dravenco::Python::ThrowNotInitialized(message); \
    } while (false)
