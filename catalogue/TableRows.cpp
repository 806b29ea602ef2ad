/*
 * Turns a parsed XML document into rows and reads typed fields from them. RowElements picks the
 * row elements, a TableRow gathers the elements below one of them at construction, and its lookups
 * then scan that list instead of the tree. Both keep plain pointers into the document, which must
 * outlive them. Field text comes out as wide strings; LeadingInt and LeadingDouble then turn such
 * text into numbers without throwing on malformed input.
 */
#include "catalogue/TableRows.h"

#include <charconv>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <stdexcept>

#include <xercesc/dom/DOMNode.hpp>

#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "core/XmlText.h"

namespace Dravenco {

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// Element names are plain ASCII, so the parser's characters compare one to one.
bool SameName(const XMLCh* name, const std::wstring& wanted) {
    std::size_t i = 0;
    for (; name[i] != 0; ++i) {
        // The length test comes first, so a longer name such as "Rows" against "Row" stops here
        // before indexing past the end.
        if (i == wanted.size() || static_cast<wchar_t>(name[i]) != wanted[i]) return false;
    }
    // A name that is only a leading part of the wanted one ends early and fails here.
    return i == wanted.size();
}

// Every element below the node, in document order, without recursion so that
// a deeply nested table cannot exhaust the stack.
template <typename Visit>
void ForEachElementBelow(const DOMNode& top, Visit visit) {
    const DOMNode* node = top.getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) visit(static_cast<const DOMElement*>(node));
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node && node != &top && !node->getNextSibling()) node = node->getParentNode();
        // The climb stops at a node with a next sibling or at the top. Ending at the top keeps the
        // walk from running on into the top's own siblings.
        if (!node || node == &top) break;
        node = node->getNextSibling();
    }
}

}  // namespace

std::vector<const DOMElement*> RowElements(const xercesc::DOMDocument& document, const std::wstring& rowName) {
    std::vector<const DOMElement*> rows;
    ForEachElementBelow(document, [&](const DOMElement* element) {
        if (SameName(element->getTagName(), rowName)) rows.push_back(element);
    });
    return rows;
}

TableRow::TableRow(const DOMElement& row, std::size_t position) : row_(row), position_(position) {
    // Descendants of rows nested inside this one are gathered too, so their fields can also be
    // found through the outer row.
    ForEachElementBelow(row, [&](const DOMElement* element) { descendants_.push_back(element); });
}

const DOMElement* TableRow::First(const std::wstring& field) const {
    for (const DOMElement* element : descendants_) {
        if (SameName(element->getTagName(), field)) return element;
    }
    return nullptr;
}

bool TableRow::Has(const std::wstring& field) const { return First(field) != nullptr; }

// A null element means the field was not found, any other that it was found without text; only the
// wording differs. The message is logged before the throw, so it is recorded even if a caller
// catches the exception.
void TableRow::Refuse(const DOMElement* element, const std::wstring& field) const {
    const auto* document = static_cast<const xercesc::DOMDocument*>(row_.getOwnerDocument());
    const std::wstring message = (element ? L"Empty element '" : L"Missing element '") + field + L"' in the '" +
                                 XmlToWide(row_.getTagName()) + L"' row at position " +
                                 UIntToWStr(static_cast<uint32_t>(position_)) + L" of " +
                                 XmlToWide(document ? document->getDocumentURI() : nullptr) + L" in DV::TableRow";
    LogError(LogTimeStamp() + L" - " + message + L"\n");
    throw std::runtime_error(WideToUtf8(message));
}

std::wstring TableRow::TextOf(const DOMElement* element, const std::wstring& field) const {
    const DOMNode* first = element ? element->getFirstChild() : nullptr;
    const XMLCh* value = first ? first->getNodeValue() : nullptr;
    // An element whose first child is another element has a null node value and is refused as
    // empty. Text of blanks alone passes, as only its first character is tested.
    if (!value || *value == 0) Refuse(element, field);
    return XmlToWide(value);
}

void TableRow::Require(const std::wstring& field) const {
    if (!Has(field)) Refuse(nullptr, field);
}

std::wstring TableRow::Text(const std::wstring& field) const { return TextOf(First(field), field); }

// No element of the name gives an empty list, but a single empty one among them refuses the whole
// call.
std::vector<std::wstring> TableRow::Texts(const std::wstring& field) const {
    std::vector<std::wstring> texts;
    for (const DOMElement* element : descendants_) {
        if (SameName(element->getTagName(), field)) texts.push_back(TextOf(element, field));
    }
    return texts;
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
        // A plus sign is skipped but not copied, because std::from_chars accepts only a minus in
        // front.
        if (text[i] == L'-') number += '-';
        ++i;
    }
    std::size_t count = digits();
    if (!withFraction) return count ? number : std::string();
    if (i < text.size() && text[i] == L'.') {
        number += '.';
        ++i;
        count += digits();
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, "." and "-" are
    // not.
    if (!count) return {};
    if (i + 1 < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        std::size_t mark = i;
        std::string exponent = "e";
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) exponent += static_cast<char>(text[i++]);
        std::size_t expDigits = 0;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
            exponent += static_cast<char>(text[i++]);
            ++expDigits;
        }
        // The exponent is added only once it has a digit, so "2e+" reads as 2. It is always
        // written with a small "e", which LeadingDouble relies on when it searches for "e-".
        if (expDigits) number += exponent;
        else i = mark;
    }
    return number;
}

}  // namespace

int LeadingInt(const std::wstring& text) {
    const std::string number = NumberPrefix(text, false);
    if (number.empty()) return 0;
    long long value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Too long even for long long, so the value was left unset and the sign alone picks the end.
    // Smaller excesses are held below: "3000000000" parses, then becomes 2147483647.
    if (error == std::errc::result_out_of_range) {
        return number[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double LeadingDouble(const std::wstring& text) {
    const std::string number = NumberPrefix(text, true);
    if (number.empty()) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        // The same error reports numbers too small and too large, so the exponent's sign tells
        // them apart: "1e-400" gives 0 and "1e400" infinity.
        if (number.find("e-") != std::string::npos) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

}  // namespace Dravenco
