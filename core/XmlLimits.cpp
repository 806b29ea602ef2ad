#include "core/XmlLimits.h"


namespace Dravenco {

using xercesc::DOMNodeFilter;

TableShapeFilter::FilterAction TableShapeFilter::startElement(xercesc::DOMElement*) {
    unsigned& siblings = children_.empty() ? rootElements_ : children_.back();
    if (++siblings > maxTableChildren)
        return Refuse(L"more than " + std::to_wstring(maxTableChildren) + L" elements inside one element");
    if (children_.size() >= maxTableDepth)
        return Refuse(L"elements nested deeper than " + std::to_wstring(maxTableDepth) + L" levels");
    children_.push_back(0);
    return FILTER_ACCEPT;
}

TableShapeFilter::FilterAction TableShapeFilter::acceptNode(xercesc::DOMNode*) {
    if (!children_.empty()) children_.pop_back();
    return FILTER_ACCEPT;
}

DOMNodeFilter::ShowType TableShapeFilter::getWhatToShow() const { return DOMNodeFilter::SHOW_ELEMENT; }

TableShapeFilter::FilterAction TableShapeFilter::Refuse(std::wstring reason) {
    if (refusal_.empty()) refusal_ = std::move(reason);
    return FILTER_INTERRUPT;
}

}  // namespace Dravenco
