#include "core/TextConvert.h"

#include <sstream>

namespace Dravenco {

std::wstring StrToWStr(std::string text) {
    std::wstring wide(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

std::string WStrToStr(std::wstring text) {
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) narrow[i] = static_cast<char>(text[i] & 0xFF);
    return narrow;
}

std::wstring IntToWStr(const int& value) {
    std::wostringstream text;
    text << value;
    return text.str();
}

std::wstring UIntToWStr(const uint32_t& value) {
    std::wostringstream text;
    text << value;
    return text.str();
}

std::string IntToStr(const int& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

VUC WCStrToBytes(const wchar_t* text) {
    VUC bytes;
    for (const wchar_t* p = text; *p; ++p) {
        bytes.push_back(static_cast<unsigned char>(*p & 0xFF));
        bytes.push_back(static_cast<unsigned char>((*p >> 8) & 0xFF));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

VUC StrZToBytes(const char* text) {
    VUC bytes;
    for (const char* p = text; *p; ++p) bytes.push_back(static_cast<unsigned char>(*p));
    bytes.push_back(0);
    return bytes;
}

}  // namespace Dravenco
