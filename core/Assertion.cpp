#include "core/Assertion.h"

#include <filesystem>
#include <stdexcept>

#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace Dravenco {

void AssertionFailed(const std::wstring& message, const char* function, const char* file, int line) {
    const std::wstring failure = L" - Assertion failed: " + message;
    LogError(L"\n" + LogTimeStamp() + failure + L" - in function " + StrToWStr(function) + L" - file " +
             StrToWStr(std::filesystem::path(file).filename().string()) + L" - line " + IntToWStr(line) + L"\n");
    throw std::runtime_error(WStrToStr(LogTimeStamp() + failure));
}

}  // namespace Dravenco
