/*
 * Holds the command table as plain rows and as view objects, with an index from abbreviation to
 * position. ComListLoad fills all three in one pass; a view then reads its row and translates its
 * texts on each call. Lookups by abbreviation go through ComPos and end in the lookups by
 * position.
 */
#include "catalogue/InstrCommand.h"

#include <memory>
#include <vector>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/KeyIndex.h"
#include "core/ConstFiles.h"
#include "core/ConstXmlNames.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

struct ComTables {
    // Element p of this list and of comPureList describe the same row, so the two must grow
    // together.
    std::vector<ComXML> comList;
    std::vector<std::unique_ptr<ICPXMLRef>> comPureList;
    KeyIndex index;
};

ComTables& Coms() {
    static ComTables tables;
    return tables;
}

}  // namespace

std::wstring ICPXMLRef::ShrText() const { return TranslateAt(ComRowAt(pos_).comShr); }
std::wstring ICPXMLRef::LngText() const { return TranslateAt(ComRowAt(pos_).comLng); }
int ICPXMLRef::Command() const { return ComRowAt(pos_).comNr; }

bool ComListLoad(const xercesc::DOMDocument* document, bool verbose) {
    // The test comes before the tables are cleared, so a missing document leaves the earlier
    // contents in place.
    if (!document) return false;
    const auto rows = TableRows(*document, CX_command);
    if (verbose) LogActivity(L"\nCommand list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& tables = Coms();
    tables.comList.clear();
    tables.comPureList.clear();
    tables.index.Clear();
    tables.comList.reserve(rows.size());
    tables.comPureList.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        const std::wstring abbreviation = row.Text(CX_comAbr);
        const std::wstring number = row.Text(CX_comNr);
        const std::wstring shortText = row.Text(CX_comShr);
        const std::wstring longText = row.Text(CX_comLng);
        if (verbose) LogActivity(L"\tcomId=" + abbreviation + L"\tcomShr=" + shortText + L"\n");
        ComXML command{abbreviation, LeadingInt(number), TokenPos(shortText), TokenPos(longText)};
        // The key is tried before either list grows. If rows 0 and 3 share an abbreviation, the
        // exception leaves rows 0 to 2 loaded and the lists equally long.
        if (!tables.index.Insert(abbreviation, static_cast<unsigned>(i))) throw ComBadRef();
        tables.comList.push_back(std::move(command));
        // The view gets its position instead of a pointer to the row, and being allocated on its
        // own it keeps its address when the list grows.
        tables.comPureList.push_back(std::make_unique<ICPXMLRef>(static_cast<unsigned>(i)));
    }
    if (verbose && !tables.comList.empty()) {
        const std::wstring sample = L"comNewRipening";
        // Without the sample command the first row is shown in its place, which is why the table
        // must not be empty here.
        const ComXML& shown = tables.comList[tables.index.Find(sample).value_or(0)];
        LogActivity(L"\tThe command " + sample + L" is: id=" + shown.comAbr + L" - short text=" +
                    TranslateAt(shown.comShr) + L"\n");
    }
    return true;
}

bool LoadComTable(std::wstring folder, bool verbose) {
    const auto parsed = ParseXmlFile(folder + CW_XML_chkCommand);
    return ComListLoad(parsed.Document(), verbose);
}

unsigned ComPos(const std::wstring& abbreviation) { return Coms().index.PosOr<ComBadRef>(abbreviation); }
const InstrCommandPure* ComAt(unsigned pos) { return Coms().comPureList.at(pos).get(); }
const InstrCommandPure* ComAt(const std::wstring& abbreviation) { return ComAt(ComPos(abbreviation)); }
const ComXML& ComRowAt(unsigned pos) { return Coms().comList.at(pos); }
const ComXML& ComRowAt(const std::wstring& abbreviation) { return ComRowAt(ComPos(abbreviation)); }

}  // namespace Dravenco
