#pragma once
// Vectors that scripts and files hand to a node replace the node's own only
// when they have its size: a wrong one fails the program's assertion first.
#include <utility>
#include <vector>

#include "core/Assertion.h"

namespace Dravenco {

template <typename T>
void AssignSized(std::vector<T>& held, std::vector<T> given, size_t size, const wchar_t* wrongSize) {
    DRAVENCO_ASSERT(given.size() == size, wrongSize);
    held = std::move(given);
}

}  // namespace Dravenco
