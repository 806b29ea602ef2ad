// The start-up loader of the catalogue against parsing the same files with
// Xerces alone, through the loader's own parse function so that both sides pay
// the same parser settings (the safety limits, the refused DOCTYPE), in two
// cases:
// - the demo catalogue shipped in XML/, as start-up reads it: its manifests
//   checked (the digests of every file they list) and the standard tables
//   they vouch for parsed, once in a process started afresh for each run (this
//   program run again), as the program does once per start: at most 1.2 times
//   the bare parse, which runs the same way;
// - a catalogue ten times that size (every row of every catalogue table copied
//   ten times under keys of its own), from custom tables without manifests:
//   at most 1.3 times.
// Usage: catalogue_load_bench [--scale N] [--runs R]
//
// The two sides run in turns, so that other work on the machine touches both
// alike; the median of the runs counts, with the spread printed beside it. The
// loader is called as the program calls it, with no use of the parser platform
// held around it; the bare parse holds one around its files, as the loader does
// around its own.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "bench/BenchSupport.h"

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrTables.h"
#include "catalogue/LoadXMLResources.h"
#include "core/AppState.h"
#include "core/Utf8WStreamBuf.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"
#include "core/XmlText.h"
#include "core/XmlWrite.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double startUpTarget = 1.2;
constexpr double scaledTarget = 1.3;

// The flag of a run started afresh: "bare" or "loader" follows it, then the
// folder of its logs.
constexpr const char* oneRunFlag = "--one-run";

extern "C" char** environ;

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

// The table files the loader reads from a folder whose manifests all hold:
// each standard table, and each custom one that has no standard twin.
std::vector<fs::path> FilesTheLoaderReads(const fs::path& xml) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(xml)) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() != ".xml") continue;
        if (name.starts_with("tbl") || (name.starts_with("chk") && !fs::exists(xml / ("tbl" + name.substr(3)))))
            files.push_back(entry.path());
    }
    return files;
}

// Every file parsed as the loader parses it, and nothing more done with it.
size_t BareParse(const std::vector<fs::path>& files) {
    const XmlPlatformUse platform;
    size_t elements = 0;
    for (const fs::path& file : files) {
        const XmlParseResult parsed = ParseXmlFile(PathText(file));
        if (!parsed.Document()) throw std::runtime_error("bare parse failed on " + file.string());
        elements += parsed.Document()->getElementsByTagName(u"*")->getLength();
    }
    return elements;
}

// One side's work, as a fresh process of this program does it; false when it failed.
bool OneRun(const std::string& side, const std::vector<fs::path>& shippedFiles) {
    if (side == "bare") return BareParse(shippedFiles) > 0;
    return LoadXMLResources(Utf8ToWide(X571M_SOURCE_DIR), false).empty() && !IsCustomXmlRes() &&
           InstrTable().size() == 3;
}

// A run's wall-clock time and the processor time its process spent on it (in
// the C library, the kernel's page faults and reads included), in ms.
struct RunTimes {
    double wall = -1, processor = -1;
};

double ProcessorMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One side's run in this program started afresh (exec'd, as the program
// starts, with nothing loaded, touched or resolved before), which prints its
// times; negative times when the run failed.
RunTimes InFreshProcess(const char* side, const fs::path& logs) {
    RunTimes times;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return times;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    char* const argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(oneRunFlag), const_cast<char*>(side),
                          const_cast<char*>(logs.c_str()), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0 || ::read(pipeEnds[0], &times, sizeof times) != sizeof times) times = {};
    ::close(pipeEnds[0]);
    int status = 0;
    if (error == 0 && (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        times = {};
    return times;
}

// The runs' times of one kind.
std::vector<double> Times(const std::vector<RunTimes>& runs, double RunTimes::*kind) {
    std::vector<double> times;
    for (const RunTimes& run : runs) times.push_back(run.*kind);
    return times;
}

// Prints the two sides and their ratio; false when a run failed.
bool Report(const char* what, const std::vector<double>& bare, const std::vector<double>& loader, double target) {
    if (std::find_if(bare.begin(), bare.end(), [](double t) { return t < 0; }) != bare.end() ||
        std::find_if(loader.begin(), loader.end(), [](double t) { return t < 0; }) != loader.end()) {
        std::fprintf(stderr, "a run of the %s failed\n", what);
        return false;
    }
    const Bench::Spread bareSpread = Bench::SpreadOf(bare), loaderSpread = Bench::SpreadOf(loader);
    const double ratio = loaderSpread.median / bareSpread.median;
    std::printf("  bare Xerces parse: %s\n", Bench::SpreadText(bareSpread, " ms").c_str());
    std::printf("  start-up loader:   %s\n", Bench::SpreadText(loaderSpread, " ms").c_str());
    std::printf("  loader / bare parse, medians: %.2f (target at most %.1f): %s\n", ratio, target,
                Bench::Verdict(ratio, target));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == oneRunFlag) {
        RunTimes times;
        try {
            PointLogStreamsAtFolder(argv[3]);
            const std::vector<fs::path> shippedFiles = FilesTheLoaderReads(shippedXml);
            bool done = false;
            const double processorBefore = ProcessorMilliseconds();
            times.wall = Bench::Milliseconds([&] { done = OneRun(argv[2], shippedFiles); });
            times.processor = ProcessorMilliseconds() - processorBefore;
            if (!done) times = {};
        } catch (const std::exception&) {
        }
        return ::write(STDOUT_FILENO, &times, sizeof times) == sizeof times ? 0 : 1;
    }
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--scale", {10, 20});
    const long scale = flags.size, runs = flags.runs;

    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-catalogue-" + std::to_string(getpid()));
    fs::create_directories(folder);
    PointLogStreamsAtFolder(folder);
    bool good = true;
    try {
        // The shipped catalogue first: nothing of it may be read in this process before.
        const std::vector<fs::path> shippedFiles = FilesTheLoaderReads(shippedXml);
        std::vector<RunTimes> bareRuns, loaderRuns;
        for (long run = 0; run < runs; ++run) {
            bareRuns.push_back(InFreshProcess("bare", folder));
            loaderRuns.push_back(InFreshProcess("loader", folder));
        }
        std::printf("demo catalogue as shipped, manifests checked: %zu tables read, %zu manifests; each run in this "
                    "program started afresh\n",
                    shippedFiles.size(),
                    static_cast<size_t>(std::count_if(fs::directory_iterator(shippedXml), fs::directory_iterator(),
                                                      [](const auto& e) { return e.path().extension() == ".md5"; })));
        std::printf(" wall-clock time, which counts the machine's other work too:\n");
        good = Report("shipped catalogue (standard tables chosen by their manifests)", Times(bareRuns, &RunTimes::wall),
                      Times(loaderRuns, &RunTimes::wall), startUpTarget);
        std::printf(" processor time of the process, page faults and reads included:\n");
        good = Report("shipped catalogue", Times(bareRuns, &RunTimes::processor),
                      Times(loaderRuns, &RunTimes::processor), startUpTarget) &&
               good;
        std::vector<double> bare, loader;

        MakeCatalogue(folder / "XML", scale);
        const std::vector<fs::path> scaledFiles = FilesTheLoaderReads(folder / "XML");
        size_t elements = 0;
        std::wstring result;
        for (long run = 0; run < runs; ++run) {
            bare.push_back(Bench::Milliseconds([&] { elements = BareParse(scaledFiles); }));
            loader.push_back(Bench::Milliseconds([&] { result = LoadXMLResources(PathText(folder), false); }));
        }
        std::printf("catalogue at %ld times the demo, custom tables without manifests: %zu elements, %zu older "
                    "models, %zu Modbus models\n",
                    scale, elements, InstrTable().size(), InsMBTable().size());
        good = Report("scaled catalogue", bare, loader, scaledTarget) && good;
        if (!result.empty() || InstrTable().size() != 3 * static_cast<size_t>(scale) ||
            InsMBTable().size() != 3 * static_cast<size_t>(scale)) {
            std::fprintf(stderr, "the loader answered \"%ls\" with %zu models\n", result.c_str(), InstrTable().size());
            good = false;
        }
        conditions.Print("the tables in the page cache; each run of the shipped catalogue in this program started "
                         "afresh (exec'd), the scaled one in this process",
                         runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalogue_load_bench: %s\n", error.what());
        good = false;
    }
    if (!std::getenv("KEEP")) fs::remove_all(folder);
    else std::printf("%s\n", folder.c_str());
    return good ? 0 : 1;
}
