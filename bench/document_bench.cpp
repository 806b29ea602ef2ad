// A document of a large plant: 254 nodes, each with 8 Modbus instruments, and
// one of 254 nodes with 45 each (near the largest file the readers take).
// Times its save and its load, the longest wait for the network lock while it
// saves (polling waits that long), and the peak memory of the 8-instrument
// plant's run. Every timed save follows a load, as the first save after a
// document was opened does, and each is made twice: alone, and while a script
// changes an option of the network every 20 ms through the program's script
// bindings (the change the save's walk of the network must notice).
// Targets on an idle machine: save 2 s, load 1.5 s (the 8-instrument plant),
// lock 50 ms (every save of both plants, with and without the script), peak
// 150 MB. Each time is judged by the worst of the runs, each printed.
// Usage: document_bench [--nodes N] [--runs R]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/python.hpp>

#include "bench/BenchSupport.h"
#include "catalogue/LoadXMLResources.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DocFile.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNetOpt.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double saveTarget = 2000, loadTarget = 1500, lockTarget = 50, peakTarget = 150;

void Build(InstrNet& net, long nodes, long instruments) {
    for (long address = 1; address <= nodes; ++address) {
        Node node(L"KC20");
        for (long sub = 1; sub <= instruments; ++sub) node.SubMBNet().InsertNew(int(sub), MBNd(L"XM1"));
        net.InsertNew(int(address), node);
    }
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct Figures {
    double save = 0, load = 0, lock = 0;
};

// A script that changes an option of the network every 20 ms while it runs,
// through the program's script bindings, as an operator's script on a thread
// of its own would.
class OptionChangingScript {
public:
    explicit OptionChangingScript(HeadlessDoc& doc) {
        Run("for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode'):\n"
            "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
            "import _x571mDviDocIStd as DD\n"
            "opts = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(&doc)) + ").PINO()\n");
    }
    ~OptionChangingScript() { Stop(); }

    void Start() {
        running_ = true;
        thread_ = std::thread([this] {
            while (running_) {
                Run("opts.NetO(opts.NetO())\n");
                ++changes_;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    void Stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    long Changes() const { return changes_; }

private:
    static void Run(const std::string& statements) {
        const Python::GILGuard guard;
        try {
            boost::python::exec(statements.c_str(), Python::MainNamespace());
        } catch (const boost::python::error_already_set&) {
            std::fprintf(stderr, "the script failed: %ls\n", Python::ExtractException().c_str());
            std::exit(1);
        }
    }

    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<long> changes_{0};
};

// One save with the polling's side waiting on the lock meanwhile (and the
// script changing the network, when given), then one load.
Figures SaveAndLoad(HeadlessDoc& doc, const std::wstring& path, OptionChangingScript* script) {
    std::atomic<bool> saving{true};
    Figures figures;
    std::thread poller([&] {
        std::recursive_mutex& lock = doc.IStd().PINO()->NetLock();
        while (saving) {
            const double waited = Bench::Milliseconds([&] { const std::lock_guard held(lock); });
            figures.lock = std::max(figures.lock, waited);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    if (script) script->Start();
    bool saved = false;
    figures.save = Bench::Milliseconds([&] { saved = PortableSerialize(doc.IStd().RDviDocF(), path, true); });
    if (script) script->Stop();
    saving = false;
    poller.join();
    bool loaded = false;
    figures.load = Bench::Milliseconds([&] { loaded = PortableSerialize(doc.IStd().RDviDocF(), path, false); });
    if (!saved || !loaded) {
        std::fprintf(stderr, "the document did not %s\n", saved ? "load" : "save");
        std::exit(1);
    }
    return figures;
}

std::string EachText(const std::vector<double>& figures) {
    std::string text;
    for (double figure : figures) {
        char one[32];
        std::snprintf(one, sizeof one, "%s%.1f", text.empty() ? "" : ", ", figure);
        text += one;
    }
    return text;
}

// The figures of one plant's runs.
struct PlantRuns {
    std::vector<double> saves, loads, locks, scriptedLocks;
    long scriptChanges = 0;
    std::uintmax_t megabytes = 0;
};

PlantRuns RunPlant(long nodes, long instruments, long runs, const fs::path& folder) {
    PlantRuns result;
    HeadlessDoc doc;
    doc.Open();
    ModifyNet(doc.GetPIStd(), [&] { Build(doc.IStd().PINO()->NCPIN(), nodes, instruments); });
    const std::wstring path = PathText(folder / "plant.dvid");
    // Every timed save follows a load, the first one too.
    SaveAndLoad(doc, path, nullptr);
    OptionChangingScript script(doc);
    for (long run = 0; run < runs; ++run) {
        const Figures plain = SaveAndLoad(doc, path, nullptr);
        result.saves.push_back(plain.save);
        result.loads.push_back(plain.load);
        result.locks.push_back(plain.lock);
        result.scriptedLocks.push_back(SaveAndLoad(doc, path, &script).lock);
    }
    result.scriptChanges = script.Changes();
    result.megabytes = fs::file_size(folder / "plant.dvid") >> 20;
    doc.Close();
    return result;
}

// Prints the lock waits of a plant's saves.
void PrintLocks(const PlantRuns& plant) {
    const double worst = std::max(Bench::SpreadOf(plant.locks).worst, Bench::SpreadOf(plant.scriptedLocks).worst);
    std::printf("longest wait for the network lock in each save: alone %s ms; with a script changing an option "
                "every 20 ms (%ld changes in all) %s ms; worst %.1f ms (target %.0f): %s\n",
                EachText(plant.locks).c_str(), plant.scriptChanges, EachText(plant.scriptedLocks).c_str(), worst,
                lockTarget, Bench::Verdict(worst, lockTarget));
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--nodes", {254, 3});
    const long nodes = flags.size;
    const fs::path folder = fs::temp_directory_path() / ("x571m-document-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    ErrorLogStream.RedirectToFile(folder / "error.log");
    ActivityLogStream.RedirectToFile(folder / "activity.log");
    if (!LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false).empty()) {
        std::fprintf(stderr, "the catalogue in XML/ did not load\n");
        return 1;
    }
    const PlantRuns plant = RunPlant(nodes, 8, flags.runs, folder);
    const double peak = PeakMegabytes();
    const PlantRuns large = RunPlant(nodes, 45, flags.runs, folder);
    fs::remove_all(folder);
    const Bench::Spread save = Bench::SpreadOf(plant.saves), load = Bench::SpreadOf(plant.loads);
    std::printf("%ld nodes x 8 instruments, %ju MB\n", nodes, plant.megabytes);
    std::printf("save: %s (target %.0f ms for the worst): %s\n", Bench::SpreadText(save, " ms").c_str(), saveTarget,
                Bench::Verdict(save.worst, saveTarget));
    std::printf("load: %s (target %.0f ms for the worst): %s\n", Bench::SpreadText(load, " ms").c_str(), loadTarget,
                Bench::Verdict(load.worst, loadTarget));
    PrintLocks(plant);
    std::printf("peak memory %.0f MB (target %.0f): %s\n", peak, peakTarget, Bench::Verdict(peak, peakTarget));
    std::printf("%ld nodes x 45 instruments, %ju MB; save %s, load %s\n", nodes, large.megabytes,
                Bench::SpreadText(Bench::SpreadOf(large.saves), " ms").c_str(),
                Bench::SpreadText(Bench::SpreadOf(large.loads), " ms").c_str());
    PrintLocks(large);
    conditions.Print("the document written to the page cache and read back from it; each save after a load",
                     flags.runs);
    return 0;
}
