// Loading a catalogue ten times the size of the demo one shipped in XML/ (every
// row of every catalogue table copied ten times under keys of its own) with the
// start-up loader, against parsing the same files with Xerces alone. The loader
// may cost at most twice the bare parse.
// Usage: catalogue_load_bench [--scale N] [--runs R]
//
// The two are run in turn and the best time of each counts, so that other work
// on the machine touches both alike. The bench holds one use of the parser
// platform throughout, as both sides would otherwise pay its set-up per file.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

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

constexpr double targetRatio = 2.0;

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
void WriteScaledTable(const CatalogueTable& table, int scale, const fs::path& target) {
    const XmlParseResult parsed = ParseXmlFile(PathText(shippedXml / table.file));
    if (!parsed.Document()) throw std::runtime_error(std::string("cannot read the demo table ") + table.file);
    for (const xercesc::DOMElement* row : TableRows(*parsed.Document(), table.row)) {
        for (int copy = 1; copy < scale; ++copy) {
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
void MakeCatalogue(const fs::path& xml, int scale) {
    fs::create_directories(xml);
    for (const auto& entry : fs::directory_iterator(shippedXml)) {
        const std::string name = entry.path().filename();
        if (name == "tblLng.xml" || name == "tblToTranslate.xml" ||
            (name.starts_with("chkTrTo_") && name.ends_with(".xml")))
            fs::copy_file(entry.path(), xml / name);
    }
    for (const auto& table : catalogueTables) WriteScaledTable(table, scale, xml / table.file);
}

template <typename Work>
double Milliseconds(Work work) {
    auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Every table file parsed as Xerces parses it by default, one parser per file.
size_t BareParse(const fs::path& xml) {
    size_t elements = 0;
    for (const auto& entry : fs::directory_iterator(xml)) {
        if (entry.path().extension() != ".xml") continue;
        xercesc::XercesDOMParser parser;
        parser.parse(entry.path().c_str());
        if (parser.getErrorCount() || !parser.getDocument()) throw std::runtime_error("bare parse failed");
        elements += parser.getDocument()->getElementsByTagName(u"*")->getLength();
    }
    return elements;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 10;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    }
    if (scale <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: catalogue_load_bench [--scale N] [--runs R]\n");
        return 2;
    }

    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-catalogue-" + std::to_string(getpid()));
    const XmlPlatformUse platform;
    fs::create_directories(folder);
    PointLogStreamsAtFolder(folder);
    try {
        MakeCatalogue(folder / "XML", scale);
        size_t elements = 0;
        std::wstring result;
        double bare = 1e300, loader = 1e300;
        for (int run = 0; run < runs; ++run) {
            bare = std::min(bare, Milliseconds([&] { elements = BareParse(folder / "XML"); }));
            loader = std::min(loader, Milliseconds([&] { result = LoadXMLResources(PathText(folder), false); }));
        }
        const double ratio = loader / bare;

        std::printf("catalogue at %d times the demo: %zu elements, %zu older models, %zu Modbus models\n", scale,
                    elements, InstrTable().size(), InsMBTable().size());
        std::printf("bare Xerces parse:  %8.1f ms (best of %d)\n", bare, runs);
        std::printf("start-up loader:    %8.1f ms (best of %d)\n", loader, runs);
        std::printf("loader / bare parse: %7.2f (target at most %.0f): %s\n", ratio, targetRatio,
                    ratio <= targetRatio ? "met" : "NOT MET");
        if (!result.empty() || InstrTable().size() != 3u * scale || InsMBTable().size() != 3u * scale) {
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
