#pragma once
// Which of the two document formats a path means: decided by the name alone.
#include <string>

namespace Dravenco {

// The text after the last "."; empty when the path has no "." or ends with it.
std::wstring FileExtension(const std::wstring& path);
// The extension is exactly "dvi" (case matters): the older format.
bool IsOldDocPath(const std::wstring& path);
// The path made absolute, so that the document's folder (hooks, alarm script,
// history files) does not depend on the current folder.
std::wstring AbsoluteDocPath(const std::wstring& path);

}  // namespace Dravenco
