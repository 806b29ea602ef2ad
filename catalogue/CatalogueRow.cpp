/*
 * Turns the elements of one table row into text fields, and wide text into numbers whatever the
 * locale. The constructor gathers the row's descendants once; lookups then scan that list, so a
 * repeated name yields its first element except in Texts(). Both Refuse() overloads end in Fail(),
 * which logs and throws, so Text() returns only when it has found non-empty text. The two number
 * readers cut a prefix with NumberPrefix() and hand it to std::from_chars.
 */
#include "catalogue/CatalogueRow.h"

#include <charconv>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <stdexcept>

#include <xercesc/dom/DOMDocument.hpp>

#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "core/XmlRows.h"
#include "core/XmlText.h"

namespace Dravenco {

// Keeps a reference to the row and pointers to its elements, so the parsed document must outlive
// this object.
CatalogueRow::CatalogueRow(const xercesc::DOMElement& row, std::size_t position)
    : row_(row), position_(position), elements_(ElementsBelow(row)) {}

const xercesc::DOMElement* CatalogueRow::First(const std::wstring& field) const {
    for (const xercesc::DOMElement* element : elements_)
        if (HasName(*element, field)) return element;
    return nullptr;
}

bool CatalogueRow::Has(const std::wstring& field) const { return First(field) != nullptr; }

std::wstring CatalogueRow::Text(const std::wstring& field) const {
    const xercesc::DOMElement* element = First(field);
    if (!element) Refuse(false, field);
    std::wstring text = FirstChildText(*element);
    if (text.empty()) Refuse(true, field);
    return text;
}

void CatalogueRow::Require(const std::wstring& field) const {
    if (!Has(field)) Refuse(false, field);
}

// No element of the name gives an empty list and no error, but a single empty one among several
// refuses the whole row.
std::vector<std::wstring> CatalogueRow::Texts(const std::wstring& field) const {
    std::vector<std::wstring> texts;
    for (const xercesc::DOMElement* element : elements_) {
        if (!HasName(*element, field)) continue;
        std::wstring text = FirstChildText(*element);
        if (text.empty()) Refuse(true, field);
        texts.push_back(std::move(text));
    }
    return texts;
}

void CatalogueRow::Refuse(bool present, const std::wstring& field) const {
    Fail((present ? L"Empty element '" : L"Missing element '") + field + L"'");
}

// The text is looked up again by field name, because the exception carries only the name and the
// reason.
void CatalogueRow::Refuse(const ValueRefused& refused) const {
    const xercesc::DOMElement* element = First(refused.Field());
    Fail(L"Value '" + (element ? FirstChildText(*element) : std::wstring()) + L"' of element '" + refused.Field() + L"' refused by its type (" +
         Utf8ToWide(refused.what()) + L")");
}

void CatalogueRow::Fail(const std::wstring& what) const {
    const xercesc::DOMDocument* document = row_.getOwnerDocument();
    const std::wstring message = what + L" in the '" + XmlToWide(row_.getTagName()) + L"' row at position " +
                                 UIntToWStr(static_cast<uint32_t>(position_)) + L" of " +
                                 XmlToWide(document ? document->getDocumentURI() : nullptr) + L" in DV::CatalogueRow";
    // Logged before the throw, so the record stays even where a catcher drops the message.
    LogError(LogTimeStamp() + L" - " + message + L"\n");
    throw std::runtime_error(WideToUtf8(message));
}

namespace {

// The longest leading part of the text that reads as a number, in narrow characters.
std::string NumberPrefix(const std::wstring& text, bool withFraction) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    std::string number;
    auto digits = [&] {
        std::size_t count = 0;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
            number += static_cast<char>(text[i++]);
            ++count;
        }
        return count;
    };
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        // A plus sign is skipped and not copied, because std::from_chars accepts only a minus in
        // front.
        if (text[i] == L'-') number += '-';
        ++i;
    }
    std::size_t count = digits();
    if (withFraction && i < text.size() && text[i] == L'.') {
        number += '.';
        ++i;
        count += digits();
    }
    // A sign or a point alone is no number: "-." has no digit and gives an empty text.
    if (!count) return {};
    // The exponent is taken only with at least one digit, so "12e" and "12e+" both read as 12,
    // while "1.5e+3" is kept whole.
    if (withFraction && i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) exponent += static_cast<char>(text[j++]);
        const std::size_t first = j;
        while (j < text.size() && text[j] >= L'0' && text[j] <= L'9') exponent += static_cast<char>(text[j++]);
        if (j > first) number += exponent;
    }
    return number;
}

}  // namespace

int LeadingInt(const std::wstring& text) {
    const std::string number = NumberPrefix(text, false);
    if (number.empty()) return 0;
    long long value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Beyond 64 bits std::from_chars leaves value at 0, so the sign in the text picks the end of
    // the range.
    if (result.ec == std::errc::result_out_of_range) {
        return number[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    // Parsing in 64 bits first lets 3000000000 be compared and held at 2147483647, where a direct
    // cast would change it.
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double LeadingDouble(const std::wstring& text) {
    const std::string number = NumberPrefix(text, true);
    if (number.empty()) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        if (number.find("e-") != std::string::npos) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

}  // namespace Dravenco
