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
// A name on disk whose bytes are not UTF-8 reaches us changed (U+FFFD, or the
// window library's "\ooo" for each such byte), and the files beside the
// document (its scripts, its history) would be looked for where they are not.
// True when the path shows such a change.
bool ShowsBytesThatAreNotUtf8(const std::wstring& path);

}  // namespace Dravenco
