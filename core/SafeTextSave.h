#pragma once
// Wide text saved as a UTF-8 file, whole or not at all: the writer fills a
// buffer, and only a writer that finished lets the buffer replace the file.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Dravenco {

// False, with the reason in `error`, when the writer threw or the file could
// not be replaced; the previous file is then left as it was.
bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error);

// Far above the document of the largest plant (some 40 MB): a larger file is
// refused before it is read, rather than exhausting the memory.
inline constexpr std::uintmax_t maxStoredTextBytes = std::uintmax_t{128} << 20;

// The whole file's bytes, all UTF-8 (read them with Utf8WideIStream); false
// with the reason when it cannot be read:
// no regular file (a FIFO or a device is never opened for reading, so nothing
// waits), a file above the size limit, bytes that are not UTF-8 or a NUL
// character (damage that would otherwise load as a changed text).
bool ReadUtf8Text(const std::wstring& path, std::string& bytes, std::wstring& error);

}  // namespace Dravenco
