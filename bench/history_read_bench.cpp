// Reading a year of history at one line a minute (525,600 lines) of a model
// with 20 readable bytes into a series, against a tight reader of the same file
// written for that model alone: the file read in large chunks, lines cut with
// memchr, the time read with from_chars, the digit pairs through a table and
// each number looked up in a table of every form of its measure, made before
// the reading, with no value type, cache or choice in between. The reader may cost at most 1.5 times the tight reader
// on warm memory and twice on the first read.
// Usage: history_read_bench [--lines N] [--runs R]
//
// The first read of each runs in a process of its own, on memory that process
// never touched: a fresh page costs the kernel's zeroing, which on some virtual
// machines outweighs the read itself. The warm reads then run in turn in this
// process, whose allocator is told to keep its memory as a program that draws
// graphs all day would find it, and the best of each counts, so that other work
// on the machine touches both alike.
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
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

constexpr double warmTarget = 1.5;
constexpr double firstReadTarget = 2.0;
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
    TightReader(const TightModel& model, time_t from, time_t to, size_t fileSize)
        : model_(model), from_(from), to_(to) {
        series_.values.resize(seriesCount);
        const size_t lines = fileSize / (10 + 19 + 3 + 2 * readingBytes + 1);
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
    TightReader reader(model, from, to, fs::file_size(file));
    std::vector<char> chunk(4 << 20);
    size_t kept = 0;
    bool more = true;
    for (ssize_t got; more && (got = ::read(fd, chunk.data() + kept, chunk.size() - kept)) > 0;) {
        const char* begin = chunk.data();
        const char* end = begin + kept + got;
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

// The time of one run of the work in a child process that has touched no
// memory of its own yet; a negative time when the child failed.
template <typename Work>
double FirstRunMilliseconds(Work work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const double time = Bench::Milliseconds(work);
        const bool written = ::write(pipeEnds[1], &time, sizeof time) == sizeof time;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    double time = -1;
    if (child < 0 || ::read(pipeEnds[0], &time, sizeof time) != sizeof time) time = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return time;
}

}  // namespace

int main(int argc, char** argv) {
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
    auto readTight = [&] { return ReadTight(tightModel, file, from, to); };
    auto readHistory = [&] { return ReadHistory(file, model.pars, options, from, to, true); };

    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const double tightFirst = FirstRunMilliseconds(readTight);
    const double readerFirst = FirstRunMilliseconds(readHistory);
    LogSeries tight, series;
    double tightWarm = 1e300, readerWarm = 1e300;
    for (long run = 0; run < runs; ++run) {
        tightWarm = std::min(tightWarm, Bench::Milliseconds([&] {
            tight = LogSeries();
            tight = readTight();
        }));
        readerWarm = std::min(readerWarm, Bench::Milliseconds([&] {
            series = LogSeries();
            series = readHistory();
        }));
    }
    const double warmRatio = readerWarm / tightWarm;
    const double firstRatio = readerFirst / tightFirst;

    std::printf("history file: %ld lines, %.1f MB, %zu readings of %zu bytes\n", lines,
                static_cast<double>(fs::file_size(file)) / 1e6, readings, readingBytes);
    std::printf("tight reader:   %8.1f ms warm (best of %ld), %8.1f ms first read\n", tightWarm, runs, tightFirst);
    std::printf("history reader: %8.1f ms warm (best of %ld), %8.1f ms first read\n", readerWarm, runs, readerFirst);
    std::printf("reader / tight reader, warm:       %5.2f (target at most %.1f): %s\n", warmRatio, warmTarget,
                Bench::Verdict(warmRatio, warmTarget));
    std::printf("reader / tight reader, first read: %5.2f (target at most %.1f): %s\n", firstRatio, firstReadTarget,
                Bench::Verdict(firstRatio, firstReadTarget));
    if (!std::getenv("KEEP")) fs::remove_all(folder); else std::printf("%s\n", file.c_str());

    if (tightFirst < 0 || readerFirst < 0) {
        std::fprintf(stderr, "a first read in a process of its own failed\n");
        return 1;
    }
    if (series.times.size() != readings || series.times != tight.times || series.values != tight.values) {
        std::fprintf(stderr, "the reader gave %zu samples, the tight reader %zu, of %zu readings\n",
                     series.times.size(), tight.times.size(), readings);
        return 1;
    }
    return 0;
}
