#pragma once
// The shape a table document may have: no table is more than a few elements
// deep or holds more than some thousands of rows under one element, while a
// hostile file ten thousand times deeper or wider costs the parser time
// that grows with the square of its size (and a deep document overflows the
// stack of whatever walks it). The filter breaks off the parse at the first
// element beyond the limits and keeps the reason for the error log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/dom/DOMLSParserFilter.hpp>

namespace Dravenco {

inline constexpr unsigned maxTableDepth = 64;
inline constexpr unsigned maxTableChildren = 200000;
// No element of a table has more than a few attributes, while the parser's
// cost grows with the square of their number on one element.
inline constexpr unsigned maxTableAttributes = 64;
// Tables are some kilobytes; a file far beyond that is refused before it is
// read or digested (a sparse file may claim terabytes).
inline constexpr std::uintmax_t maxTableBytes = std::uintmax_t{16} << 20;

// Looked for in the bytes before the parse: the reason to refuse them (for
// the error line "No table has <reason>."), or empty.
std::wstring AttributeRefusal(std::string_view bytes);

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
