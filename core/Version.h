#pragma once
// The program's version texts.
#include <string>

namespace Dravenco {

std::wstring VersionTag();  // "4_13_23" followed by the build tag
std::wstring BuildYear();   // "2016"

}  // namespace Dravenco
