#include "core/XmlRows.h"

#include "core/XmlText.h"

namespace Dravenco {

using namespace xercesc;

namespace {

// Element names are plain ASCII, so the parser's characters compare one to one.
bool SameName(const XMLCh* name, const std::wstring& wanted) {
    size_t i = 0;
    for (; name[i] != 0; ++i)
        if (i == wanted.size() || static_cast<wchar_t>(name[i]) != wanted[i]) return false;
    return i == wanted.size();
}

// Visits the elements below the node in document order until the visitor
// returns false. The walk steps through the tree's own links, down, on and
// back up: nothing is allocated for it, the parser's live node lists (which
// walk the whole tree again on every length asked) are not used, and a deeply
// nested file does not exhaust the call stack.
template <typename Visit>
void VisitElementsBelow(const DOMNode& top, Visit visit) {
    const DOMNode* node = top.getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE && !visit(static_cast<const DOMElement*>(node))) return;
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node != &top && !node->getNextSibling()) node = node->getParentNode();
        node = node == &top ? nullptr : node->getNextSibling();
    }
}

const DOMElement* FirstField(const DOMElement& row, const std::wstring& fieldName) {
    const DOMElement* field = nullptr;
    VisitElementsBelow(row, [&](const DOMElement* element) {
        if (SameName(element->getTagName(), fieldName)) field = element;
        return field == nullptr;
    });
    return field;
}

}  // namespace

std::vector<const DOMElement*> TableRows(const DOMDocument& document, const std::wstring& rowName) {
    std::vector<const DOMElement*> rows;
    VisitElementsBelow(document, [&](const DOMElement* element) {
        if (SameName(element->getTagName(), rowName)) rows.push_back(element);
        return true;
    });
    return rows;
}

std::vector<const DOMElement*> ElementsBelow(const DOMElement& row) {
    std::vector<const DOMElement*> elements;
    VisitElementsBelow(row, [&](const DOMElement* element) {
        elements.push_back(element);
        return true;
    });
    return elements;
}

bool HasName(const DOMElement& element, const std::wstring& name) { return SameName(element.getTagName(), name); }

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
