#pragma once
// The rows of a catalogue table: every element with the row's name, at any
// depth, in document order. A field of a row is the text of the first element
// of its name among the row's descendants (attributes are never read); a flag
// is true when the row holds at least one element of its name, whatever it holds.
#include <cstddef>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace Dravenco {

std::vector<const xercesc::DOMElement*> RowElements(const xercesc::DOMDocument& document, const std::wstring& rowName);

class TableRow {
public:
    // The position only names the row in the message of a missing field.
    TableRow(const xercesc::DOMElement& row, std::size_t position);

    bool Has(const std::wstring& field) const;
    // The value of the first child node of the first element of that name. A
    // missing element, or one without text, is outside every table's format:
    // it is written to the error log and thrown as std::runtime_error.
    std::wstring Text(const std::wstring& field) const;
    // An element whose content is not read but must be there; refused as Text does.
    void Require(const std::wstring& field) const;
    // The texts of every element of that name, in document order.
    std::vector<std::wstring> Texts(const std::wstring& field) const;

private:
    const xercesc::DOMElement* First(const std::wstring& field) const;
    std::wstring TextOf(const xercesc::DOMElement* element, const std::wstring& field) const;
    [[noreturn]] void Refuse(const xercesc::DOMElement* element, const std::wstring& field) const;

    const xercesc::DOMElement& row_;
    std::size_t position_;
    std::vector<const xercesc::DOMElement*> descendants_;  // document order
};

// Numbers as the C library reads them from a wide text: leading white space,
// an optional sign, then digits up to the first other character ("." and an
// exponent for a double); a text without digits gives 0. Always in the
// classic locale; an int beyond its range is held at the nearest end.
int LeadingInt(const std::wstring& text);
double LeadingDouble(const std::wstring& text);

}  // namespace Dravenco
