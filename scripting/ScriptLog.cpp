/*
 * Puts the time stamp on the scripting layer's log lines before handing them to the activity and
 * error logs.
 */
#include "scripting/ScriptLog.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco::Python {

void BeginActivityLine(const std::wstring& text) { LogActivity(L"\n" + LogTimeStamp() + L" " + text); }
void EndActivityLine(const std::wstring& outcome) { LogActivity(outcome); }
void ErrorLine(const std::wstring& text) { LogError(LogTimeStamp() + L" " + text + L"\n"); }

}  // namespace Dravenco::Python
