#include "core/Version.h"

namespace Dravenco {
namespace {
const wchar_t* const kBuildTag = L"_L";  // the Linux build
}

std::wstring VersionTag() { return std::wstring(L"4_13_23") + kBuildTag; }
std::wstring BuildYear() { return L"2016"; }

}  // namespace Dravenco
