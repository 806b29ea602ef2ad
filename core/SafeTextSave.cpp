/*
 * Moves text between wide streams in memory and UTF-8 files on disk. Saving runs the caller's
 * writer against a converting stream that fills a byte string, and the file is replaced only once
 * the writer has finished within the limit. Loading takes the whole file and then refuses bytes
 * that would not come back as the same text.
 */
#include "core/SafeTextSave.h"

#include <exception>
#include <new>
#include <ostream>

#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/SafeFileWrite.h"
#include "core/Utf8TextStreams.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error,
                        std::uintmax_t limit) {
    // Converted a buffer at a time as it is written: the text is never whole
    // in its wide form.
    std::string bytes;
    Utf8AppendBuf converter(bytes, limit);
    std::wostream text(&converter);
    // The converter fails the stream at its limit; the writer's own error
    // that follows is not the reason.
    const auto refuseWhenTooLarge = [&] {
        if (converter.TooLarge()) throw StoredFileTooLarge(limit);
    };
    try {
        write(text);
        // Characters still waiting in the converter reach the byte string here, which can pass the
        // limit, so the size check comes after.
        text.flush();
        refuseWhenTooLarge();
    } catch (const StoredFileTooLarge&) {
        // Passed on by itself, because the std::exception clause below would turn it into a plain
        // false.
        throw;
    } catch (const std::bad_alloc&) {
        error = L"not enough memory to make the file";
        return false;
    } catch (const std::exception& e) {
        // A throw from inside a handler is not caught by its sibling clauses, so the size refusal
        // still reaches the caller.
        refuseWhenTooLarge();
        error = Utf8ToWide(e.what());
        return false;
    } catch (...) {
        refuseWhenTooLarge();
        error = L"unknown error";
        return false;
    }
    std::string reason;
    if (WriteFileSafely(WidePath(path), bytes, reason)) return true;
    error = Utf8ToWide(reason);
    return false;
}

bool ReadUtf8Text(const std::wstring& path, StoredBytes& bytes, std::wstring& error, std::uintmax_t limit) {
    if (!ReadStoredFile(path, bytes, error, limit)) return false;
    const std::string_view text = bytes.View();
    const size_t bad = FirstNonUtf8Byte(text);
    if (bad != std::string::npos) {
        error = OwnText(CTW_File_not_utf8, {std::to_wstring(bad)});
        // The refused bytes are dropped, so the caller holds nothing after false; the view above
        // is dead from here on.
        bytes = StoredBytes();
        return false;
    }
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        error = OwnText(CTW_File_holds_nul, {std::to_wstring(nul)});
        bytes = StoredBytes();
        return false;
    }
    return true;
}

}  // namespace Dravenco
