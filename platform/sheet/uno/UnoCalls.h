#pragma once
// What the two halves of the Calc layer share inside: texts between our wide
// strings and UNO's, and the one way a refused UNO call becomes BadAutoWrap.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/BadAutoWrap.h"

namespace Dravenco::Uno {

inline rtl::OUString ToOU(const std::wstring& text) {
    const std::string utf8 = WideToUtf8(text);
    return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

inline std::wstring FromOU(const rtl::OUString& text) {
    const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return Utf8ToWide(std::string(utf8.getStr(), utf8.getLength()));
}

// The file URL of a path, taken from the current folder when relative.
inline rtl::OUString FileUrl(const std::wstring& path) {
    rtl::OUString url;
    const auto absolute = std::filesystem::absolute(std::filesystem::path(WideToUtf8(path)));
    if (osl::FileBase::getFileURLFromSystemPath(ToOU(Utf8ToWide(absolute.string())), url) != osl::FileBase::E_None)
        throw BadAutoWrap{L"Not a file path: " + path};
    return url;
}

inline css::beans::PropertyValue Property(const char* name, css::uno::Any value) {
    css::beans::PropertyValue property;
    property.Name = rtl::OUString::createFromAscii(name);
    property.Value = std::move(value);
    return property;
}

// The filter that writes or reads the format the extension names, empty to let Calc choose.
inline rtl::OUString FilterFor(const std::wstring& path) {
    const std::string extension = std::filesystem::path(WideToUtf8(path)).extension().string();
    if (extension == ".xls" || extension == ".XLS") return "MS Excel 97";
    if (extension == ".xlsx" || extension == ".XLSX") return "Calc MS Excel 2007 XML";
    return {};
}

// Call arguments in their order.
inline css::uno::Sequence<css::beans::PropertyValue> Properties(std::initializer_list<css::beans::PropertyValue> list) {
    css::uno::Sequence<css::beans::PropertyValue> properties(static_cast<sal_Int32>(list.size()));
    std::copy(list.begin(), list.end(), properties.getArray());
    return properties;
}

// Runs one call; what UNO throws comes out as BadAutoWrap naming the member.
template <typename Call>
auto Wrap(const wchar_t* member, Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const css::uno::Exception& e) {
        throw BadAutoWrap{L"Calc call \"" + std::wstring(member) + L"\" failed: " + FromOU(e.Message)};
    }
}

}  // namespace Dravenco::Uno
