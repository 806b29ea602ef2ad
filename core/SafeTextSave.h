#pragma once
// Wide text saved as a UTF-8 file, whole or not at all: the writer fills a
// buffer, and only a writer that finished lets the buffer replace the file.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "core/StoredBytes.h"

namespace Dravenco {

// False, with the reason in `error`, when the writer threw or the file could
// not be replaced; the previous file is then left as it was. A text that
// grows past `limit` bytes throws StoredFileTooLarge as soon as it does,
// before the file is touched: no reader of the program would open it again.
bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error,
                        std::uintmax_t limit = maxStoredFileBytes);

// The whole file's bytes (ReadStoredFile), all UTF-8 (read them with
// Utf8WideIStream); false with the reason when it cannot be read, or holds
// bytes that are not UTF-8 or a NUL character (damage that would otherwise
// load as a changed text).
bool ReadUtf8Text(const std::wstring& path, StoredBytes& bytes, std::wstring& error,
                  std::uintmax_t limit = maxStoredFileBytes);

}  // namespace Dravenco
