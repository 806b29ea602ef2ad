/*
 * Refuses tables of an extreme shape in two stages: the raw bytes are scanned for attributes
 * before a parse, and the filter counts elements while the tree grows. startElement pushes a zero
 * counter for each element it lets in and acceptNode, called when an element is complete, pops it,
 * so the stack's size is the current depth.
 */
#include "core/XmlLimits.h"


namespace Dravenco {

using xercesc::DOMNodeFilter;

std::wstring AttributeRefusal(std::string_view bytes) {
    // One pass over the text: inside a start tag, each "=" outside quotes
    // begins an attribute's value. Comments and declarations are skipped.
    size_t at = 0;
    while ((at = bytes.find('<', at)) != std::string_view::npos) {
        ++at;
        if (at < bytes.size() && (bytes[at] == '!' || bytes[at] == '?' || bytes[at] == '/')) continue;
        unsigned attributes = 0;
        char quote = 0;
        for (; at < bytes.size(); ++at) {
            const char c = bytes[at];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++attributes > maxTableAttributes)
                    return L"more than " + std::to_wstring(maxTableAttributes) + L" attributes on one element";
            } else if (c == '>' || c == '<') {
                // The '<' is not consumed, so the outer search finds it again as the next tag.
                break;
            }
        }
    }
    return {};
}

TableShapeFilter::FilterAction TableShapeFilter::startElement(xercesc::DOMElement*) {
    unsigned& siblings = children_.empty() ? rootElements_ : children_.back();
    if (++siblings > maxTableChildren)
        return Refuse(L"more than " + std::to_wstring(maxTableChildren) + L" elements inside one element");
    // The size still counts only the open ancestors: with 64 open, this element would be level 65.
    if (children_.size() >= maxTableDepth)
        return Refuse(L"elements nested deeper than " + std::to_wstring(maxTableDepth) + L" levels");
    children_.push_back(0);
    return FILTER_ACCEPT;
}

TableShapeFilter::FilterAction TableShapeFilter::acceptNode(xercesc::DOMNode*) {
    if (!children_.empty()) children_.pop_back();
    return FILTER_ACCEPT;
}

// Other node types would pop counters they never pushed.
DOMNodeFilter::ShowType TableShapeFilter::getWhatToShow() const { return DOMNodeFilter::SHOW_ELEMENT; }

TableShapeFilter::FilterAction TableShapeFilter::Refuse(std::wstring reason) {
    if (refusal_.empty()) refusal_ = std::move(reason);
    return FILTER_INTERRUPT;
}

}  // namespace Dravenco
