// Reading a year of history at one line a minute (525,600 lines) of a model
// with 20 readable bytes into a series, against a tight reader of the same file
// written from the format's description for that model alone: the file read in
// large chunks, lines cut with memchr, the time read with from_chars, the digit
// pairs through a table and each number looked up in a table of every form of
// its measure, made before the reading, its series sized once from the file's
// size and the length of its first line, with no value type, cache or choice in
// between. The reader may cost at most 1.3 times the tight reader, with the
// file's pages in memory (warm) and with them dropped from the page cache
// before each read (cold), both in the program's own conditions: the C
// library's allocator as it comes, nothing tuned.
//
// On a machine where the first touch of a fresh page is dear, those faults
// (the series' memory, the same on both sides) can hide the readers' own work:
// the cost of one fault is measured here on fresh pages and each read's faults
// counted, and the readers' own work, as with their memory already touched,
// must stay within 1.3 times as well: the processor time a read spends in the
// reader itself, without the kernel's (its page faults, and the file's bytes
// copied out of the page cache, the same for both).
// Usage: history_read_bench [--lines N] [--runs R]
//
// Each run reads the file with both readers, warm and cold, in turns whose
// order changes from run to run, so that other work on the machine touches both
// alike; the median of the runs counts, with the spread printed beside it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchSupport.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryLine.h"
#include "comm/HistoryRead.h"
#include "core/HexBytes.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double target = 1.3;
constexpr size_t readingBytes = 20;
constexpr size_t seriesCount = 17;

// Six temperatures, two humidities, a delay and eight flags: 20 readable bytes;
// two settings between them do not stand in readings lines.
struct BenchModel {
    RTP<Temper> temper;
    RTP<Humidity> humidity;
    RTP<Delay3> delay;
    RTP<bool> flag;
    RTP<CharOne> setting;
    HistoryPars pars;

    BenchModel() {
        for (int i = 0; i < 6; ++i) pars.push_back({&temper, true, i == 0, i == 1});
        pars.push_back({&setting, false, false, false});
        for (int i = 0; i < 2; ++i) pars.push_back({&humidity, true, false, false});
        pars.push_back({&delay, true, false, false});
        pars.push_back({&setting, false, false, false});
        for (int i = 0; i < 8; ++i) pars.push_back({&flag, true, false, false});
    }
};

// Readings of a slowly changing plant, a delay counting every line, a lost
// link now and then and a settings line every hour.
size_t WriteYear(const fs::path& file, long lines) {
    std::ofstream out(file, std::ios::binary);
    const time_t start = 1451606400;  // 2016-01-01
    size_t readings = 0;
    for (long i = 0; i < lines; ++i) {
        const time_t t = start + 60 * i;
        if (i % 1440 == 700) {
            out << "*** no link ***\n";
            continue;
        }
        VUC bytes;
        for (int k = 0; k < 6; ++k) {
            int raw = 550 + static_cast<int>((i / 7 + 13 * k) % 300);
            bytes.push_back(static_cast<unsigned char>(raw >> 8));
            bytes.push_back(static_cast<unsigned char>(raw));
        }
        for (int k = 0; k < 2; ++k) bytes.insert(bytes.end(), {0x02, static_cast<unsigned char>(i % 251)});
        bytes.insert(bytes.end(), {0x00, static_cast<unsigned char>(i / 256 % 256), static_cast<unsigned char>(i)});
        bytes.push_back(static_cast<unsigned char>(i / 60));
        out << HistoryLineText(t, HistoryKind::readings, bytes);
        ++readings;
        if (i % 60 == 30) out << HistoryLineText(t, HistoryKind::settings, {0x01, 0x02});
    }
    out.close();
    return readings;
}

// The number of every two-byte form of a measure, worked out by the measure
// itself before any reading, as a reader written for one model would hold them.
template <class Measure>
std::vector<double> NumbersOfEveryForm() {
    std::vector<double> numbers(65536);
    for (unsigned form = 0; form < numbers.size(); ++form) {
        Measure measure;
        measure.raw_ = {static_cast<unsigned char>(form >> 8), static_cast<unsigned char>(form)};
        numbers[form] = measure.Number();
    }
    return numbers;
}

struct TightModel {
    std::vector<double> temper = NumbersOfEveryForm<Temper>();
    std::vector<double> humidity = NumbersOfEveryForm<Humidity>();
};

// The bench model's readings lines, by the reader's rules for this file's
// lines: one that names a lost link, lacks a time, lies outside the window or
// out of order, is no readings line or has a bad digit is passed over.
class TightReader {
public:
    TightReader(const TightModel& model, time_t from, time_t to) : model_(model), from_(from), to_(to) {
        series_.values.resize(seriesCount);
    }

    // Room for every line the file can hold, all as long as its first.
    void Reserve(size_t lines) {
        series_.times.reserve(lines);
        for (auto& values : series_.values) values.reserve(lines);
    }

    // False once a line beyond the window ends the reading.
    bool Line(std::string_view line) {
        if (line.find("*** no link ***") != std::string_view::npos) return true;
        long long t = 0;
        const auto [after, error] = std::from_chars(line.data(), line.data() + line.size(), t);
        if (error != std::errc() || t < from_ || t <= last_) return true;
        if (t > to_) return false;
        const char* kind = after + 19;
        if (line.data() + line.size() - kind < static_cast<long>(2 + 2 * readingBytes) || *kind != ':') return true;
        std::array<unsigned char, readingBytes> bytes;
        int bad = 0;
        for (size_t i = 0; i < readingBytes; ++i) {
            const int high = HexDigitValue(kind[2 + 2 * i]);
            const int low = HexDigitValue(kind[3 + 2 * i]);
            bad |= high | low;
            bytes[i] = static_cast<unsigned char>(high * 16 + low);
        }
        if (bad < 0) return true;
        series_.times.push_back(static_cast<int>(t - from_));
        auto values = series_.values.begin();
        auto form = [&](size_t at) { return bytes[at] << 8 | bytes[at + 1]; };
        for (size_t k = 0; k < 6; ++k) (values++)->push_back(model_.temper[form(2 * k)]);
        for (size_t k = 0; k < 2; ++k) (values++)->push_back(model_.humidity[form(12 + 2 * k)]);
        (values++)->push_back(bytes[16] << 16 | bytes[17] << 8 | bytes[18]);
        for (unsigned bit = 0; bit < 8; ++bit) (values++)->push_back((bytes[19] >> bit) & 1u);
        last_ = t;
        return true;
    }

    LogSeries Take() { return std::move(series_); }

private:
    const TightModel& model_;
    time_t from_, to_, last_ = 0;
    LogSeries series_;
};

LogSeries ReadTight(const TightModel& model, const fs::path& file, time_t from, time_t to) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    TightReader reader(model, from, to);
    std::vector<char> chunk(4 << 20);
    size_t kept = 0;
    bool more = true;
    bool sized = false;
    for (ssize_t got; more && (got = ::read(fd, chunk.data() + kept, chunk.size() - kept)) > 0;) {
        const char* begin = chunk.data();
        const char* end = begin + kept + got;
        if (!sized) {
            const char* firstEnd = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
            if (firstEnd) reader.Reserve(fs::file_size(file) / static_cast<size_t>(firstEnd - begin + 1) + 1);
            sized = true;
        }
        for (const char* newline; more && (newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin)));
             begin = newline + 1)
            more = reader.Line({begin, static_cast<size_t>(newline - begin)});
        kept = static_cast<size_t>(end - begin);
        std::memmove(chunk.data(), begin, kept);
    }
    if (more && kept > 0) reader.Line({chunk.data(), kept});
    ::close(fd);
    return reader.Take();
}

// The share of the file's pages in the page cache.
double ResidentShare(const fs::path& file) {
    const size_t size = fs::file_size(file);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    void* mapped = size ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED) return size ? 1 : 0;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((size + page - 1) / page);
    size_t count = resident.size();
    if (::mincore(mapped, size, resident.data()) == 0)
        count = static_cast<size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
    ::munmap(mapped, size);
    return static_cast<double>(count) / static_cast<double>(resident.size());
}

// Drops the file's pages from the page cache, as after a restart of the
// machine; gives the share that stayed (a file system that keeps its files in
// memory drops nothing).
double DropFromCache(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);  // a dirty page is never dropped
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    return ResidentShare(file);
}

// Minor page faults of this thread so far, and its processor time outside the kernel.
struct Usage {
    long faults;
    double userMs;
};

Usage ThreadUsage() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_minflt, usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3};
}

long PageFaults() { return ThreadUsage().faults; }

// What the first touch of one fresh page of memory costs here, in ms: the
// median over a few regions of 64 MB, each touched once and given back.
double PageFaultMilliseconds() {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), size = size_t{64} << 20;
    std::vector<double> costs;
    for (int i = 0; i < 5; ++i) {
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return 0;
        auto* bytes = static_cast<volatile char*>(memory);
        const long before = PageFaults();
        const double ms = Bench::Milliseconds([&] {
            for (size_t at = 0; at < size; at += page) bytes[at] = 1;
        });
        const long faults = PageFaults() - before;
        ::munmap(memory, size);
        if (faults > 0) costs.push_back(ms / static_cast<double>(faults));
    }
    return Bench::SpreadOf(costs).median;
}

// A read's time, its page faults and its processor time outside the kernel.
struct Read {
    double ms;
    long faults;
    double userMs;
};

std::vector<double> Times(const std::vector<Read>& reads, double Read::*kind) {
    std::vector<double> times;
    for (const Read& read : reads) times.push_back(read.*kind);
    return times;
}

std::vector<Read> Joined(std::vector<Read> first, const std::vector<Read>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

long MedianFaults(const std::vector<Read>& reads) {
    std::vector<double> faults;
    for (const Read& read : reads) faults.push_back(static_cast<double>(read.faults));
    return static_cast<long>(Bench::SpreadOf(faults).median);
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--lines", {525600, 5});
    const long lines = flags.size, runs = flags.runs;

    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "DV_Master_Log_0001.txt";
    const size_t readings = WriteYear(file, lines);
    const BenchModel model;
    const TightModel tightModel;
    const std::vector<InstrParOptPlt> options(model.pars.size());
    const time_t from = 0, to = 4102444800;

    // What both readers must give; each timed read starts from the same
    // memory, its result compared and freed before the next read.
    const LogSeries expected = ReadTight(tightModel, file, from, to);
    bool same = expected.times.size() == readings;
    std::vector<Read> tightWarm, readerWarm, tightCold, readerCold;
    double leftResident = 0;
    const auto timed = [&](const auto& read) {
        LogSeries result;
        const Usage before = ThreadUsage();
        const double ms = Bench::Milliseconds([&] { result = read(); });
        const Usage after = ThreadUsage();
        same = same && result.times == expected.times && result.values == expected.values;
        return Read{ms, after.faults - before.faults, after.userMs - before.userMs};
    };
    const auto readTight = [&](std::vector<Read>& reads) {
        reads.push_back(timed([&] { return ReadTight(tightModel, file, from, to); }));
    };
    const auto readHistory = [&](std::vector<Read>& reads) {
        reads.push_back(timed([&] { return ReadHistory(file, model.pars, options, from, to, true); }));
    };
    const auto cold = [&](const auto& read, std::vector<Read>& reads) {
        leftResident = std::max(leftResident, DropFromCache(file));
        read(reads);
    };
    for (long run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            readTight(tightWarm), readHistory(readerWarm);
            cold(readTight, tightCold), cold(readHistory, readerCold);
        } else {
            readHistory(readerWarm), readTight(tightWarm);
            cold(readHistory, readerCold), cold(readTight, tightCold);
        }
    }
    const double faultMs = PageFaultMilliseconds();

    std::printf("history file: %ld lines, %.1f MB, %zu readings of %zu bytes\n", lines,
                static_cast<double>(fs::file_size(file)) / 1e6, readings, readingBytes);
    const auto report = [&](const char* what, const std::vector<double>& tight, const std::vector<double>& reader) {
        const auto tightSpread = Bench::SpreadOf(tight), readerSpread = Bench::SpreadOf(reader);
        const double ratio = readerSpread.median / tightSpread.median;
        std::printf("%s:\n  tight reader:   %s\n  history reader: %s\n", what,
                    Bench::SpreadText(tightSpread, " ms").c_str(), Bench::SpreadText(readerSpread, " ms").c_str());
        std::printf("  reader / tight reader, medians: %5.2f (target at most %.1f): %s\n", ratio, target,
                    Bench::Verdict(ratio, target));
    };
    report("warm", Times(tightWarm, &Read::ms), Times(readerWarm, &Read::ms));
    report("cold", Times(tightCold, &Read::ms), Times(readerCold, &Read::ms));
    std::printf("page faults: one first touch of a fresh page costs %.1f us here; per read (median) the tight "
                "reader %ld (%.1f ms), the history reader %ld (%.1f ms)\n",
                1000 * faultMs, MedianFaults(tightWarm), static_cast<double>(MedianFaults(tightWarm)) * faultMs,
                MedianFaults(readerWarm), static_cast<double>(MedianFaults(readerWarm)) * faultMs);
    report("own work, warm and cold (processor time in the reader itself, the kernel's page faults and reads left "
           "out)",
           Times(Joined(tightWarm, tightCold), &Read::userMs), Times(Joined(readerWarm, readerCold), &Read::userMs));
    char cache[200];
    std::snprintf(cache, sizeof cache,
                  "warm: the file in the page cache; cold: its pages dropped before each read "
                  "(posix_fadvise DONTNEED, at most %.0f%% stayed)",
                  100 * leftResident);
    conditions.Print(cache, runs);
    if (!std::getenv("KEEP")) fs::remove_all(folder); else std::printf("%s\n", file.c_str());

    if (!same) {
        std::fprintf(stderr, "the readers disagree, or the tight reader gave %zu samples of %zu readings\n",
                     expected.times.size(), readings);
        return 1;
    }
    return 0;
}
