// Loading a catalogue ten times the size of the demo one shipped in XML/ (every
// row of every catalogue table copied ten times under keys of its own) with the
// start-up loader, against parsing the same files with Xerces alone, through the
// loader's own parse function so that both sides pay the same parser settings
// (the safety limits, the refused DOCTYPE). The loader may cost at most 1.3
// times the bare parse.
// Usage: catalogue_load_bench [--scale N] [--runs R]
//
// The two are run in turn and the best time of each counts, so that other work
// on the machine touches both alike. The loader is called as the program calls
// it, with no use of the parser platform held around it; the bare parse holds
// one around its files, as the loader does around its own.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "bench/BenchSupport.h"

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrTables.h"
#include "catalogue/LoadXMLResources.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"
#include "core/XmlText.h"
#include "core/XmlWrite.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double targetRatio = 1.3;

const fs::path shippedXml = fs::path(X571M_SOURCE_DIR) / "XML";

struct CatalogueTable {
    const char* file;
    const wchar_t* row;
};

const CatalogueTable catalogueTables[] = {
    {"chkGroup.xml", L"group"},         {"chkGroupSub.xml", L"groupSub"},   {"chkRem.xml", L"rem"},
    {"chkParam.xml", L"param"},         {"chkCommand.xml", L"command"},     {"chkAlarm.xml", L"alarm"},
    {"chkInstr.xml", L"instrument"},    {"chkInstrPar.xml", L"instrParRef"}, {"chkInstrCom.xml", L"instrComRef"},
    {"chkInstrAl.xml", L"instrAlRef"},  {"chkMbp.xml", L"mbp"},             {"chkInsMB.xml", L"insMB"},
    {"chkInsMbp.xml", L"insMbpRef"},
};

// The fields that hold a key or name one; a copy gets the same suffix in all.
const wchar_t* const keyFields[] = {
    L"groupId", L"groupSubId", L"groupSubGroup", L"remId",   L"parId",   L"parSubGroup", L"parRem",
    L"comAbr",  L"alId",       L"instrId",       L"instrRef", L"parRef", L"comRef",      L"alRef",
    L"mbpId",   L"insMBId",    L"insMBRef",      L"mbpRef",
};

// The demo table with every row followed by scale - 1 copies under new keys.
void WriteScaledTable(const CatalogueTable& table, long scale, const fs::path& target) {
    const XmlParseResult parsed = ParseXmlFile(PathText(shippedXml / table.file));
    if (!parsed.Document()) throw std::runtime_error(std::string("cannot read the demo table ") + table.file);
    for (const xercesc::DOMElement* row : TableRows(*parsed.Document(), table.row)) {
        for (long copy = 1; copy < scale; ++copy) {
            auto* clone = static_cast<xercesc::DOMElement*>(row->cloneNode(true));
            for (const wchar_t* field : keyFields) {
                const xercesc::DOMNodeList* found = clone->getElementsByTagName(WideToXml(field).c_str());
                for (XMLSize_t i = 0; i < found->getLength(); ++i) {
                    xercesc::DOMNode* text = found->item(i)->getFirstChild();
                    const std::wstring key = XmlToWide(text->getNodeValue()) + L"_" + std::to_wstring(copy);
                    text->setNodeValue(WideToXml(key).c_str());
                }
            }
            row->getParentNode()->appendChild(clone);
        }
    }
    if (!WriteXmlFile(parsed.Document(), PathText(target))) throw std::runtime_error("cannot write " + target.string());
}

// The dictionary as shipped, read from its custom files, and the scaled catalogue.
void MakeCatalogue(const fs::path& xml, long scale) {
    fs::create_directories(xml);
    for (const auto& entry : fs::directory_iterator(shippedXml)) {
        const std::string name = entry.path().filename();
        if (name == "tblLng.xml" || name == "tblToTranslate.xml" ||
            (name.starts_with("chkTrTo_") && name.ends_with(".xml")))
            fs::copy_file(entry.path(), xml / name);
    }
    for (const auto& table : catalogueTables) WriteScaledTable(table, scale, xml / table.file);
}

// Every table file parsed as the loader parses it, and nothing more done with it.
size_t BareParse(const fs::path& xml) {
    const XmlPlatformUse platform;
    size_t elements = 0;
    for (const auto& entry : fs::directory_iterator(xml)) {
        if (entry.path().extension() != ".xml") continue;
        const XmlParseResult parsed = ParseXmlFile(PathText(entry.path()));
        if (!parsed.Document()) throw std::runtime_error("bare parse failed on " + entry.path().string());
        elements += parsed.Document()->getElementsByTagName(u"*")->getLength();
    }
    return elements;
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--scale", {10, 5});
    const long scale = flags.size, runs = flags.runs;

    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-catalogue-" + std::to_string(getpid()));
    fs::create_directories(folder);
    PointLogStreamsAtFolder(folder);
    try {
        MakeCatalogue(folder / "XML", scale);
        size_t elements = 0;
        std::wstring result;
        double bare = 1e300, loader = 1e300;
        for (int run = 0; run < runs; ++run) {
            bare = std::min(bare, Bench::Milliseconds([&] { elements = BareParse(folder / "XML"); }));
            loader = std::min(loader, Bench::Milliseconds([&] { result = LoadXMLResources(PathText(folder), false); }));
        }
        const double ratio = loader / bare;

        std::printf("catalogue at %ld times the demo: %zu elements, %zu older models, %zu Modbus models\n", scale,
                    elements, InstrTable().size(), InsMBTable().size());
        std::printf("bare Xerces parse:  %8.1f ms (best of %ld, the loader's parser settings)\n", bare, runs);
        std::printf("start-up loader:    %8.1f ms (best of %ld)\n", loader, runs);
        std::printf("loader / bare parse: %7.2f (target at most %.1f): %s\n", ratio, targetRatio,
                    Bench::Verdict(ratio, targetRatio));
        if (!result.empty() || InstrTable().size() != 3 * static_cast<size_t>(scale) || InsMBTable().size() != 3 * static_cast<size_t>(scale)) {
            std::fprintf(stderr, "the loader answered \"%ls\" with %zu models\n", result.c_str(), InstrTable().size());
            fs::remove_all(folder);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalogue_load_bench: %s\n", error.what());
        fs::remove_all(folder);
        return 1;
    }
    if (!std::getenv("KEEP")) fs::remove_all(folder);
    else std::printf("%s\n", folder.c_str());
    return 0;
}
