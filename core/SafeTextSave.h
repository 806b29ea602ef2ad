#pragma once
// Wide text saved as a UTF-8 file, whole or not at all: the writer fills a
// buffer, and only a writer that finished lets the buffer replace the file.
#include <functional>
#include <ostream>
#include <string>

namespace Dravenco {

// False, with the reason in `error`, when the writer threw or the file could
// not be replaced; the previous file is then left as it was.
bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error);

// The whole file as wide text; false with the reason when it cannot be read.
bool ReadWideText(const std::wstring& path, std::wstring& text, std::wstring& error);

}  // namespace Dravenco
