#pragma once
#include <string>

#include "core/Version.h"

namespace Dravenco {

// The name the program starts with, before the dictionary names it: the
// product code, the version and the build tag. The settings file keeps it.
inline std::wstring ApplicationNameText() { return L"X571M" + VersionTag(); }

}  // namespace Dravenco
