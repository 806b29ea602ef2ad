#include "core/SafeTextSave.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "core/SafeFileWrite.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error) {
    std::wostringstream text;
    try {
        write(text);
    } catch (const std::exception& e) {
        error = Utf8ToWide(e.what());
        return false;
    } catch (...) {
        error = L"unknown error";
        return false;
    }
    std::string reason;
    if (WriteFileSafely(WideToUtf8(path), WideToUtf8(text.str()), reason)) return true;
    error = Utf8ToWide(reason);
    return false;
}

bool ReadWideText(const std::wstring& path, std::wstring& text, std::wstring& error) {
    std::ifstream in(WideToUtf8(path), std::ios::binary);
    if (!in) {
        error = Utf8ToWide(std::strerror(errno));
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = L"read error";
        return false;
    }
    text = Utf8ToWide(bytes.str());
    return true;
}

}  // namespace Dravenco
