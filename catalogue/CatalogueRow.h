#pragma once
// One row of a catalogue table, read as every table reader reads it: a field
// is the text of the first element of its name among the row's descendants,
// a flag the presence of such an element, whatever it holds. A required field
// that is missing or holds no text is outside every table's format: the row
// is named in the error log and std::runtime_error ends the load.
#include <cstddef>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

namespace Dravenco {

class CatalogueRow {
public:
    // The position only names the row in the message of a bad field.
    CatalogueRow(const xercesc::DOMElement& row, std::size_t position) : row_(row), position_(position) {}

    bool Has(const std::wstring& field) const;
    std::wstring Text(const std::wstring& field) const;
    // An element whose content is not read but that must be there.
    void Require(const std::wstring& field) const;
    // The texts of every element of that name, in document order.
    std::vector<std::wstring> Texts(const std::wstring& field) const;

private:
    [[noreturn]] void Refuse(bool present, const std::wstring& field) const;

    const xercesc::DOMElement& row_;
    std::size_t position_;
};

// Numbers as the C library reads them from a wide text: leading white space,
// an optional sign, then digits up to the first other character ("." and an
// exponent for a double); a text without digits gives 0. Always in the
// classic locale; an int beyond its range is held at the nearest end.
int LeadingInt(const std::wstring& text);
double LeadingDouble(const std::wstring& text);

}  // namespace Dravenco
