/*
 * Both assertion forms share one function that builds the log line. The throwing form logs first,
 * so the failure is on record even when a caller swallows the exception.
 */
#include "core/Assertion.h"

#include <filesystem>
#include <stdexcept>

#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace Dravenco {

void AssertionLogged(const std::wstring& message, const char* function, const char* file, int line) {
    LogError(L"\n" + LogTimeStamp() + L" - Assertion failed: " + message + L" - in function " + StrToWStr(function) +
             L" - file " + StrToWStr(std::filesystem::path(file).filename().string()) + L" - line " + IntToWStr(line) +
             L"\n");
}

void AssertionFailed(const std::wstring& message, const char* function, const char* file, int line) {
    AssertionLogged(message, function, file, line);
    // Stamped anew; function, file and line are in the log only.
    throw std::runtime_error(WStrToStr(LogTimeStamp() + L" - Assertion failed: " + message));
}

}  // namespace Dravenco
