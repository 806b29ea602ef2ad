#include "core/XmlRows.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include "core/XmlText.h"

namespace Dravenco {

using namespace xercesc;

std::vector<const DOMElement*> TableRows(const DOMDocument& document, const std::wstring& rowName) {
    std::vector<const DOMElement*> rows;
    const DOMNodeList* found = document.getElementsByTagName(WideToXml(rowName).c_str());
    for (XMLSize_t i = 0; i < found->getLength(); ++i) rows.push_back(static_cast<const DOMElement*>(found->item(i)));
    return rows;
}

namespace {

const DOMElement* FirstField(const DOMElement& row, const std::wstring& fieldName) {
    const DOMNodeList* found = row.getElementsByTagName(WideToXml(fieldName).c_str());
    return found->getLength() > 0 ? static_cast<const DOMElement*>(found->item(0)) : nullptr;
}

}  // namespace

std::wstring FirstChildText(const DOMElement& element) {
    const DOMNode* first = element.getFirstChild();
    return first ? XmlToWide(first->getNodeValue()) : std::wstring();
}

std::optional<std::wstring> RowField(const DOMElement& row, const std::wstring& fieldName) {
    const DOMElement* field = FirstField(row, fieldName);
    if (!field) return std::nullopt;
    return FirstChildText(*field);
}

bool RowHasField(const DOMElement& row, const std::wstring& fieldName) { return FirstField(row, fieldName) != nullptr; }

}  // namespace Dravenco
