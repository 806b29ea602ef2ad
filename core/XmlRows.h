#pragma once
// How every table reader walks a parsed table: each element with the row's
// name, at any depth and in document order, is one row; a field of a row is
// the first element of that name below the row, and its text is the value of
// that element's first child node. Attributes are never read.
#include <optional>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace Dravenco {

std::vector<const xercesc::DOMElement*> TableRows(const xercesc::DOMDocument& document, const std::wstring& rowName);

// Nothing when the row has no such element; the empty text when the element
// has no child or its first child carries no value (an element).
std::optional<std::wstring> RowField(const xercesc::DOMElement& row, const std::wstring& fieldName);

// A flag field: true when the row has the element.
bool RowHasField(const xercesc::DOMElement& row, const std::wstring& fieldName);

// Every element below the node, in document order: one walk, for a reader
// that looks up many fields of the same row.
std::vector<const xercesc::DOMElement*> ElementsBelow(const xercesc::DOMElement& row);

// Whether the element carries that name.
bool HasName(const xercesc::DOMElement& element, const std::wstring& name);

// The value of the element's own first child node, or the empty text.
std::wstring FirstChildText(const xercesc::DOMElement& element);

}  // namespace Dravenco
