#pragma once
// One row of a catalogue table, read as every table reader reads it: a field
// is the text of the first element of its name among the row's descendants,
// a flag the presence of such an element, whatever it holds. A required field
// that is missing or holds no text is outside every table's format: the row
// is named in the error log and std::runtime_error ends the load.
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

namespace Dravenco {

// A value of a row that the row's own type refuses (a bound its measure cannot
// hold): the element it came from, and the type's reason as the message.
class ValueRefused : public std::range_error {
public:
    ValueRefused(std::wstring field, const std::exception& reason)
        : std::range_error(reason.what()), field_(std::move(field)) {}
    const std::wstring& Field() const { return field_; }

private:
    std::wstring field_;
};

// A bound of a row made into its measure: from the row's element `field` when
// the row has it, else from the type's fallback. A refused row value is a
// ValueRefused; a refused fallback is the type's own fault and stays as thrown.
template <typename Make>
auto RowBound(const std::optional<double>& value, double fallback, const std::wstring& field, Make make) {
    if (!value) return make(fallback);
    try {
        return make(*value);
    } catch (const std::exception& reason) {
        throw ValueRefused(field, reason);
    }
}

class CatalogueRow {
public:
    // The position only names the row in the message of a bad field.
    CatalogueRow(const xercesc::DOMElement& row, std::size_t position);

    bool Has(const std::wstring& field) const;
    std::wstring Text(const std::wstring& field) const;
    // An element whose content is not read but that must be there.
    void Require(const std::wstring& field) const;
    // The texts of every element of that name, in document order.
    std::vector<std::wstring> Texts(const std::wstring& field) const;
    // A value of this row that its type refused, named like a missing field.
    [[noreturn]] void Refuse(const ValueRefused& refused) const;

private:
    [[noreturn]] void Refuse(bool present, const std::wstring& field) const;
    [[noreturn]] void Fail(const std::wstring& what) const;
    // The first element of that name below the row, or null.
    const xercesc::DOMElement* First(const std::wstring& field) const;

    const xercesc::DOMElement& row_;
    std::size_t position_;
    // A row is asked for many fields: its subtree is walked once, here.
    std::vector<const xercesc::DOMElement*> elements_;
};

// Numbers as the C library reads them from a wide text: leading white space,
// an optional sign, then digits up to the first other character ("." and an
// exponent for a double); a text without digits gives 0. Always in the
// classic locale; an int beyond its range is held at the nearest end.
int LeadingInt(const std::wstring& text);
double LeadingDouble(const std::wstring& text);

}  // namespace Dravenco
