#pragma once
// The shape a table document may have: no table is more than a few elements
// deep or holds more than some thousands of rows under one element, while a
// hostile file ten thousand times deeper or wider costs the parser time
// that grows with the square of its size (and a deep document overflows the
// stack of whatever walks it). The filter breaks off the parse at the first
// element beyond the limits and keeps the reason for the error log.
#include <string>
#include <vector>

#include <xercesc/dom/DOMLSParserFilter.hpp>

namespace Dravenco {

inline constexpr unsigned maxTableDepth = 64;
inline constexpr unsigned maxTableChildren = 200000;

class TableShapeFilter final : public xercesc::DOMLSParserFilter {
public:
    FilterAction acceptNode(xercesc::DOMNode* node) override;
    FilterAction startElement(xercesc::DOMElement* element) override;
    xercesc::DOMNodeFilter::ShowType getWhatToShow() const override;

    // Empty while the document keeps within the limits.
    const std::wstring& Refusal() const { return refusal_; }

private:
    FilterAction Refuse(std::wstring reason);

    std::vector<unsigned> children_;  // per open element, its children so far
    unsigned rootElements_ = 0;
    std::wstring refusal_;
};

}  // namespace Dravenco
