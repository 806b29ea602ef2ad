#pragma once
// The three log files of a run, each opened once in append mode.
#include <string>

namespace Dravenco {

// Points the error, activity and serial logs at their files in the folder. A
// file that cannot be opened there is opened in the fallback folder instead,
// and that is said once on standard error, so no log is lost silently.
void OpenLogFiles(const std::wstring& folder, const std::wstring& fallbackFolder);

}  // namespace Dravenco
