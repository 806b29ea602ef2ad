#pragma once
// Text between the XML parser's UTF-16 characters and the program's wide strings.
#include <string>

#include <xercesc/util/XercesDefs.hpp>

namespace Dravenco {

// A null text gives the empty string; surrogate pairs become one character.
std::wstring XmlToWide(const XMLCh* text);
// Characters beyond 16 bits become surrogate pairs.
std::u16string WideToXml(const std::wstring& text);

}  // namespace Dravenco
