#pragma once
// The command catalogue: every command of the older network once, keyed by its
// abbreviation, read at start-up from "chkCommand.xml" alone (there is no
// standard file) and read-only afterwards. Abbreviations are unique: a second
// row with one stops the reading.
#include <cstdint>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>

#include "catalogue/InstrCommandPure.h"

namespace Dravenco {

struct ComXML {
    std::wstring comAbr;
    int32_t comNr = 0;
    int comShr = 0;  // dictionary positions of the two texts
    int comLng = 0;
};

// The table-backed command; its texts follow the language of the moment.
class ICPXMLRef final : public InstrCommandPure {
public:
    explicit ICPXMLRef(unsigned pos) : pos_(pos) {}

    std::wstring ShrText() const override;
    std::wstring LngText() const override;
    int Command() const override;

private:
    unsigned pos_;
};

// Fills the catalogue from a parsed table; false when there is no document.
// ComBadRef at the second row of a repeated abbreviation.
bool ComListLoad(const xercesc::DOMDocument* document, bool verbose);
bool LoadComTable(std::wstring folder, bool verbose);

// ComBadRef when no row has the abbreviation.
unsigned ComPos(const std::wstring& abbreviation);
// std::out_of_range for a position beyond the table.
const InstrCommandPure* ComAt(unsigned pos);
const InstrCommandPure* ComAt(const std::wstring& abbreviation);
const ComXML& ComRowAt(unsigned pos);
const ComXML& ComRowAt(const std::wstring& abbreviation);

}  // namespace Dravenco
