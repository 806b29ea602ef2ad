// What the program saves it opens again, and what it opens is bounded: the
// rules both document formats share (the kinds of file and the size their
// readers take, the memory a load may cost, the plants their writers hold,
// the addresses a stored network may give).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/StoredBytes.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DocFile.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/OldDocFile.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ProcFs.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

namespace fs = std::filesystem;

enum class Format { portable, older };
const Format kFormats[] = {Format::portable, Format::older};
const char* Name(Format format) { return format == Format::portable ? "portable" : "older"; }

constexpr std::uintmax_t kMegabyte = std::uintmax_t{1} << 20;

DviDocF& Content(HeadlessDoc& doc) { return doc.IStd().RDviDocF(); }
InstrNet& Net(HeadlessDoc& doc) { return doc.IStd().PINO()->NCPIN(); }

void GiveNet(HeadlessDoc& doc, std::unique_ptr<InstrNet> net) {
    ModifyNet(doc.GetPIStd(), [&] { Net(doc).Map() = std::move(net->Map()); });
}

// A save as the document's shell asks for it: true or false, or the refusal
// it throws before writing.
bool Save(HeadlessDoc& doc, Format format, const fs::path& path) {
    const std::wstring wide = PathText(path);
    return format == Format::portable ? PortableSerialize(Content(doc), wide, true)
                                      : OldSerialize(Content(doc), wide, true);
}

// An open as the document's shell asks for it, with the reasons a failed one
// gave (the exception that left it, its message boxes, its error-log lines)
// and what the reading thread read meanwhile.
struct Opening {
    bool opened = false;
    std::string reason;
    unsigned long long bytesRead = 0;
};

Opening Open(const Testing::TempFolder& temp, HeadlessDoc& doc, Format format, const fs::path& path) {
    Testing::FakePrompts prompts;
    const size_t logged = temp.ErrorLog().size();
    Opening opening;
    const auto before = Testing::ThreadBytesRead();
    try {
        const std::wstring wide = PathText(path);
        opening.opened = format == Format::portable ? PortableSerialize(Content(doc), wide, false)
                                                    : OldSerialize(Content(doc), wide, false);
    } catch (const std::exception& error) {
        opening.reason = error.what();
    }
    opening.bytesRead = Testing::ThreadBytesRead() - before;
    for (const auto& box : prompts.boxes) opening.reason += "\n" + WideToUtf8(box.text);
    opening.reason += "\n" + WideToUtf8(temp.ErrorLog().substr(logged));
    return opening;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("not in the text: " + from);
    return text.replace(at, from.size(), to);
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
    if (text.find(from) == std::string::npos) throw std::invalid_argument("not in the text");
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The older format's pieces, as its files lay them out.
std::string Int32(int64_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}
std::string TaggedString(const std::wstring& text) {
    std::string bytes = "\xFF\xFE\xFF";
    bytes += static_cast<char>(text.size());
    for (wchar_t c : text) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}
// An untagged string of 8-bit characters with the longest length prefix.
std::string EightBitString(const std::string& text) {
    return "\xFF\xFF\xFF" + Int32(static_cast<int64_t>(text.size())) + text;
}

class StoredFilesTest : public Testing::TempFolderTest {
protected:
    StoredFilesTest() {
        Testing::LoadDemoCatalogue();
        PointLogStreamsAtFolder(folder_);
        doc_.Open();
        other_.Open();
    }
    ~StoredFilesTest() override { SetLanguage(0); }

    // The demo plant saved in the format; its bytes.
    std::string DemoFile(Format format) {
        GiveNet(doc_, Testing::DemoPlant());
        const fs::path path = folder_ / (format == Format::portable ? "demo.dvid" : "demo.dvi");
        EXPECT_TRUE(Save(doc_, format, path));
        return ReadFile(path);
    }

    // Runs the step in a process of its own, started afresh, which ends with
    // the number of failures it found.
    static void ExpectNoFailureInAFreshProcess(const std::function<void()>& step) {
        const std::string style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(step(), ::testing::ExitedWithCode(0), "");
        GTEST_FLAG_SET(death_test_style, style);
    }

    // In the process of a death test: loads each file of 100 MB in turn and
    // ends with the number of loads that failed or passed the bound.
    [[noreturn]] void MeasureLoads() {
        const std::string portable = DemoFile(Format::portable);
        const std::string older = DemoFile(Format::older);
        GiveNet(doc_, std::make_unique<InstrNet>());
        const size_t size = 100 * kMegabyte;
        const std::string name = "Cold room 1";
        const struct {
            const char* what;
            Format format;
            std::string unit;
            size_t characters;  // of the name, as read
        } shapes[] = {
            {"references", Format::portable, "&lt;", (size - portable.size()) / 4},
            {"one-byte characters", Format::portable, "a", size - portable.size()},
            {"8-bit strings", Format::older, "a", size - older.size()},
        };
        int failures = 0;
        for (const auto& shape : shapes) {
            const fs::path path = folder_ / (shape.format == Format::portable ? "big.dvid" : "big.dvi");
            {
                std::string text(shape.characters * shape.unit.size(), shape.unit[0]);
                for (size_t i = 1; i < shape.unit.size(); ++i)
                    for (size_t at = i; at < text.size(); at += shape.unit.size()) text[at] = shape.unit[i];
                std::ofstream out(path, std::ios::binary);
                if (shape.format == Format::portable) {
                    const size_t at = portable.find(">" + name + "<") + 1;
                    out << portable.substr(0, at) << text << portable.substr(at + name.size());
                } else {
                    // The last copy of the name is the one the file's own version reads.
                    const std::string stored = TaggedString(Utf8ToWide(name));
                    const size_t at = older.rfind(stored);
                    out << older.substr(0, at) << EightBitString(text) << older.substr(at + stored.size());
                }
            }
            const auto fileBytes = fs::file_size(path);
            HeadlessDoc doc;
            doc.Open();
            const bool reset = Testing::ResetPeakMemory();
            const bool opened = Open(temp_, doc, shape.format, path).opened;
            const auto peak = Testing::StatusKilobytes("VmHWM") * 1024;
            const bool read = opened && Net(doc).GetPresent(3).NOpt().nm_.Ref().size() == shape.characters;
            std::fprintf(stderr, "%s: file %ju MB, peak %llu MB%s\n", shape.what, std::uintmax_t(fileBytes >> 20),
                         peak >> 20, reset ? "" : " (the peak could not be reset)");
            failures += !read || peak > 4 * fileBytes + 100 * kMegabyte;
            doc.Close();
            fs::remove(path);
        }
        _exit(failures);
    }

    // In the process of a death test: loads each format's file of a name that
    // the address space left cannot hold; ends with the number of failures.
    [[noreturn]] void LoadUnderALimit() {
        const std::string name = "Cold room 1";
        // Sixteen million characters: 64 MB as wide text.
        const std::string text(16 * kMegabyte, 'a');
        const std::string portable = DemoFile(Format::portable);
        const size_t at = portable.find(">" + name + "<") + 1;
        const fs::path portablePath =
            WriteFile("big.dvid", portable.substr(0, at) + text + portable.substr(at + name.size()));
        const std::string older = DemoFile(Format::older);
        const std::string stored = TaggedString(Utf8ToWide(name));
        const size_t olderAt = older.rfind(stored);
        const fs::path olderPath =
            WriteFile("big.dvi", older.substr(0, olderAt) + EightBitString(text) + older.substr(olderAt + stored.size()));
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (40u << 20);
        const rlimit tight{limit, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &tight) != 0) _exit(3);
        const Opening portableOpening = Open(temp_, doc_, Format::portable, portablePath);
        const Opening olderOpening = Open(temp_, doc_, Format::older, olderPath);
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &unlimited);
        int failures = 0;
        for (const Opening& opening : {portableOpening, olderOpening}) {
            std::fprintf(stderr, "%s\n", opening.reason.c_str());
            failures += opening.opened || opening.reason.find("not enough memory to read the file of") ==
                                              std::string::npos;
        }
        failures += Net(doc_).size() != 3;
        _exit(failures);
    }

    HeadlessDoc doc_;
    HeadlessDoc other_;
};

// A pipe, a device, a folder, files larger than the limit (one a sparse file
// of 40 GB, which costs no disk), an empty file and a missing one: each is
// refused with its reason before a byte of it is read, by both readers, and
// the open document keeps its plant.
TEST_F(StoredFilesTest, BothReadersRefuseWhatIsNoDocumentBeforeReadingAnyOfIt) {
    GiveNet(doc_, Testing::DemoPlant());
    const fs::path huge = WriteFile("huge.dvi", "");
    fs::resize_file(huge, std::uintmax_t{40} << 30);
    const fs::path over = WriteFile("over.dvi", "");
    fs::resize_file(over, maxStoredFileBytes + 1);
    const struct {
        const char* what;
        fs::path path;
        const char* reason;
    } cases[] = {
        {"a pipe", temp_.Fifo("pipe.dvi"), "not a regular file"},
        {"a device", "/dev/zero", "not a regular file"},
        {"a folder", folder_, "not a regular file"},
        {"40 GB", huge, "The file is larger than 128 MB."},
        {"one byte over the limit", over, "The file is larger than 128 MB."},
        {"an empty file", WriteFile("empty.dvi", ""), "The file is empty."},
        {"a missing file", folder_ / "missing.dvi", "No such file or directory"},
    };
    for (const Format format : kFormats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(format)) + ": " + c.what);
            const Opening opening = Open(temp_, doc_, format, c.path);
            EXPECT_FALSE(opening.opened);
            EXPECT_NE(opening.reason.find(c.reason), std::string::npos) << opening.reason;
            EXPECT_LT(opening.bytesRead, 64u * 1024);
            EXPECT_EQ(Net(doc_).size(), 3u);
        }
    }
}

// The peak memory of a load, measured as the process's own, stays within
// four times the file and 100 MB for the texts that cost the most: character
// references ("&lt;", four bytes for one character), one-byte characters
// (each four bytes in memory) and the older format's 8-bit strings. In a
// process of its own started afresh, one file of 100 MB at a time.
TEST_F(StoredFilesTest, ALoadTakesAtMostFourTimesItsFileAndAHundredMegabytes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's own memory is no measure of the program's";
#endif
    ExpectNoFailureInAFreshProcess([this] { MeasureLoads(); });
}

// Under an address-space limit that cannot hold the name a file gives, both
// readers say in words that the memory ran out, and nothing is loaded.
TEST_F(StoredFilesTest, ALoadThatRunsOutOfMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    ExpectNoFailureInAFreshProcess([this] { LoadUnderALimit(); });
}

// 254 nodes with 46 Modbus instruments each: the portable file would pass
// the readers' limit, so its save is refused before the file is touched,
// while the older format holds the plant, saves it and opens it again. A
// name too long for the older format is refused by its writer the same way.
TEST_F(StoredFilesTest, WhatTheReadersWouldRefuseIsNeverWritten) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "writing 128 MB twice takes half a minute under a sanitizer; the plain tree runs it";
#endif
    auto plant = std::make_unique<InstrNet>();
    for (int address = 1; address <= kHighestAddress; ++address) {
        Node node(L"KC20");
        for (int sub = 1; sub <= 46; ++sub) node.SubMBNet().InsertNew(sub, MBNd(L"XM1"));
        plant->InsertNew(address, std::move(node));
    }
    GiveNet(doc_, std::move(plant));
    const auto refused = [&](Format format) {
        const fs::path path = WriteFile(format == Format::portable ? "plant.dvid" : "plant.dvi", "the file before");
        std::string reason;
        try {
            Save(doc_, format, path);
        } catch (const StoredFileTooLarge& error) {
            reason = error.what();
        }
        EXPECT_NE(reason.find("larger than 128 MB"), std::string::npos) << reason;
        EXPECT_TRUE(ReadFile(path) == "the file before");
    };
    refused(Format::portable);

    const fs::path older = folder_ / "whole.dvi";
    ASSERT_TRUE(Save(doc_, Format::older, older));
    EXPECT_LT(fs::file_size(older), maxStoredFileBytes);
    const Opening opening = Open(temp_, other_, Format::older, older);
    ASSERT_TRUE(opening.opened) << opening.reason;
    ASSERT_EQ(Net(other_).size(), unsigned(kHighestAddress));
    EXPECT_EQ(Net(other_).GetPresent(kHighestAddress).CSubMBNet().size(), 46u);

    // Twelve million characters of two UTF-16 units each, in the three
    // networks the older format writes: 144 MB.
    const std::wstring name(12'000'000, L'\U0001F9CA');
    auto named = std::make_unique<InstrNet>();
    named->InsertNew(3, Testing::Named<Node>(L"KC10", name));
    GiveNet(doc_, std::move(named));
    refused(Format::older);
    const std::vector<std::string> left = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(left, (std::vector<std::string>{"DV_Activity_Log_W.txt", "DV_Error_Log_W.txt", "DV_Ser_Comm_Log_W.txt",
                                              "plant.dvi", "plant.dvid", "whole.dvi"}));
}

// A name, a label or a format holding NUL or half a surrogate pair (an older
// writer's file, or a text that got past every way in): the older format's
// reader leaves those characters out, the portable writer never writes them,
// and what either saves opens again with the same texts.
TEST_F(StoredFilesTest, NoStoredTextHoldsWhatThePortableDocumentCannot) {
    const std::wstring nul(L"Cold\0room", 9);
    const auto hostile = [&] {
        auto net = std::make_unique<InstrNet>();
        Node room = Testing::Named<Node>(L"KC20", nul);
        auto labels = room.StOpt();
        labels.front().stTextOpt_ = L"Probe\xDC80";
        room.StOpt(labels);
        room.SubMBNet().InsertNew(4, Testing::Named<MBNd>(L"XM1", L"\xD800Meter"));
        net->InsertNew(7, std::move(room));
        return net;
    };
    const auto expectClean = [&](HeadlessDoc& doc) {
        ASSERT_EQ(Net(doc).size(), 1u);
        const Node& room = Net(doc).GetPresent(7);
        EXPECT_EQ(room.NOpt().nm_.Ref(), L"Coldroom");
        EXPECT_EQ(room.StOpt().front().stTextOpt_, L"Probe");
        EXPECT_EQ(room.CSubMBNet().GetPresent(4).NOpt().nm_.Ref(), L"Meter");
        EXPECT_EQ(Content(doc).GetPIGph().gO.gphNFm_.Ref(), L"%5.2f");
    };
    const std::wstring format(L"%5.2f\0\xDFFF", 7);
    for (const Format first : kFormats) {
        SCOPED_TRACE(Name(first));
        GiveNet(doc_, hostile());
        Content(doc_).GetPIGph().gO.gphNFm_ = format;
        const fs::path saved = folder_ / (first == Format::portable ? "hostile.dvid" : "hostile.dvi");
        ASSERT_TRUE(Save(doc_, first, saved));
        const Opening opened = Open(temp_, other_, first, saved);
        ASSERT_TRUE(opened.opened) << opened.reason;
        expectClean(other_);
        // Saved again in the portable form, it opens again unchanged.
        const fs::path again = folder_ / "again.dvid";
        ASSERT_TRUE(Save(other_, Format::portable, again));
        const Opening reopened = Open(temp_, doc_, Format::portable, again);
        ASSERT_TRUE(reopened.opened) << reopened.reason;
        expectClean(doc_);
    }
}

// The writers' size for a plant grows with its instruments: from the files
// of one node, the largest plant of each format is computed. Every plant of
// default names fits the older format (254 nodes of 254 Modbus instruments);
// the portable one holds 254 nodes of 45 meters, or of 32 controllers, whose
// models store more parameters each.
TEST_F(StoredFilesTest, TheLargestPlantsFitTheReadersLimit) {
    const auto fileSize = [&](Format format, int subs, const wchar_t* model) {
        auto net = std::make_unique<InstrNet>();
        if (subs >= 0) {
            Node node(L"KC20");
            for (int sub = 1; sub <= subs; ++sub) node.SubMBNet().InsertNew(sub, MBNd(model));
            net->InsertNew(1, std::move(node));
        }
        GiveNet(doc_, std::move(net));
        const fs::path path = folder_ / (format == Format::portable ? "one.dvid" : "one.dvi");
        EXPECT_TRUE(Save(doc_, format, path));
        return fs::file_size(path);
    };
    const auto largest = [&](Format format, int subs, const wchar_t* model) {
        const auto empty = fileSize(format, -1, model);
        return empty + kHighestAddress * (fileSize(format, subs, model) - empty);
    };
    const struct {
        const wchar_t* model;
        int portable;  // instruments per node
    } models[] = {{L"XM1", 45}, {L"XC1", 32}, {L"XC1L", 32}};
    for (const auto& m : models) {
        SCOPED_TRACE(WideToUtf8(m.model));
        EXPECT_LE(largest(Format::older, kHighestAddress, m.model), maxStoredFileBytes);
        EXPECT_LE(largest(Format::portable, m.portable, m.model), maxStoredFileBytes);
        EXPECT_GT(largest(Format::portable, m.portable + 1, m.model), maxStoredFileBytes);
    }
}

// Addresses and sub addresses run from 1 to 254 on every way in: the
// network refuses others (scripts and commands insert through it), so no
// writer meets one; both readers refuse a stored address outside the range
// with the same words, and keep the instrument read first at a repeated one.
TEST_F(StoredFilesTest, OneAddressRuleForBothWritersAndBothReaders) {
    const auto extremes = [] {
        auto net = std::make_unique<InstrNet>();
        net->InsertNew(1, Testing::Named<Node>(L"KC20", L"First"));
        Node last = Testing::Named<Node>(L"KC20", L"Second");
        last.SubMBNet().InsertNew(2, Testing::Named<MBNd>(L"XM1", L"Meter 2"));
        last.SubMBNet().InsertNew(253, Testing::Named<MBNd>(L"XM1", L"Meter 253"));
        net->InsertNew(kHighestAddress, std::move(last));
        return net;
    };
    for (const int address : {0, 255, -1, 300})
        EXPECT_THROW(extremes()->InsertNew(address, Node(L"KC20")), std::invalid_argument) << address;
    EXPECT_THROW(extremes()->GetPresent(1).SubMBNet().InsertNew(255, MBNd(L"XM1")), std::invalid_argument);

    for (const Format format : kFormats) {
        SCOPED_TRACE(Name(format));
        GiveNet(doc_, extremes());
        const fs::path path = folder_ / (format == Format::portable ? "a.dvid" : "a.dvi");
        ASSERT_TRUE(Save(doc_, format, path));
        const std::string saved = ReadFile(path);
        ASSERT_TRUE(Open(temp_, other_, format, path).opened);
        ASSERT_EQ(Net(other_).size(), 2u);
        EXPECT_EQ(Net(other_).GetPresent(kHighestAddress).CSubMBNet().GetPresent(253).NOpt().nm_.Ref(), L"Meter 253");

        // A node's or a sub-node's address changed in the file, in every
        // network part that gives it.
        const auto withNode = [&](int64_t address) {
            return format == Format::portable
                       ? Replaced(saved, "<first>254</first>", "<first>" + std::to_string(address) + "</first>")
                       : ReplacedAll(saved, Int32(254) + TaggedString(L"KC20"), Int32(address) + TaggedString(L"KC20"));
        };
        const auto withSub = [&](int64_t address) {
            return format == Format::portable
                       ? Replaced(saved, "<first>253</first>", "<first>" + std::to_string(address) + "</first>")
                       : ReplacedAll(saved, Int32(253) + TaggedString(L"XM1"), Int32(address) + TaggedString(L"XM1"));
        };
        const struct {
            const char* what;
            std::string bytes;
            const char* reason;
        } refusedCases[] = {
            {"node 0", withNode(0), "Address 0 out of range 1..254 in a stored network"},
            {"node 255", withNode(255), "Address 255 out of range 1..254 in a stored network"},
            {"node -1", withNode(-1), "Address -1 out of range 1..254 in a stored network"},
            {"sub-node -1", withSub(-1), "Address -1 out of range 1..254 in a stored network"},
            {"sub-node 0", withSub(0), "Address 0 out of range 1..254 in a stored network"},
            {"sub-node 255", withSub(255), "Address 255 out of range 1..254 in a stored network"},
        };
        // Both formats call the file damaged and say why.
        const std::wstring damaged = Translate(L"CTW_Doc_damaged", {L"\x1F"});
        const std::string damagedStart = WideToUtf8(damaged.substr(0, damaged.find(L'\x1F')));
        for (const auto& c : refusedCases) {
            SCOPED_TRACE(c.what);
            const Opening opening = Open(temp_, other_, format, WriteFile("bad", c.bytes));
            EXPECT_FALSE(opening.opened);
            EXPECT_EQ(opening.reason.rfind(damagedStart, 0), 0u) << opening.reason;
            EXPECT_NE(opening.reason.find(c.reason), std::string::npos) << opening.reason;
            EXPECT_EQ(Net(other_).size(), 2u);
        }
    }

    // The portable file gives each address once per network; the older one
    // gives its heads, then the bodies of the nodes it keeps.
    GiveNet(doc_, extremes());
    const fs::path portable = folder_ / "a.dvid";
    ASSERT_TRUE(Save(doc_, Format::portable, portable));
    auto single = std::make_unique<InstrNet>();
    single->InsertNew(1, Testing::Named<Node>(L"KC20", L"First"));
    GiveNet(doc_, std::move(single));
    const fs::path older = folder_ / "one.dvi";
    ASSERT_TRUE(Save(doc_, Format::older, older));
    std::string repeatedOlder = ReadFile(older);
    const std::string head = Int32(1) + Int32(1) + TaggedString(L"KC20");
    // The second and third network parts list their heads first; the first
    // part, read and dropped, is left alone.
    const size_t first = repeatedOlder.find(head);
    for (size_t at = repeatedOlder.find(head, first + 1); at != std::string::npos;
         at = repeatedOlder.find(head, at + 2 * head.size()))
        repeatedOlder.replace(at, head.size(), Int32(2) + Int32(1) + TaggedString(L"KC20") + Int32(1) + TaggedString(L"KC10"));
    const struct {
        const char* what;
        Format format;
        std::string bytes;
        int address;
        std::wstring kept;
    } repeats[] = {
        {"a node", Format::portable,
         Replaced(ReadFile(portable), "<first>254</first>", "<first>1</first>"), 1, L"First"},
        {"a sub-node", Format::portable,
         Replaced(ReadFile(portable), "<first>253</first>", "<first>2</first>"), 2, L"Meter 2"},
        {"an older file's node", Format::older, repeatedOlder, 1, L"First"},
    };
    for (const auto& r : repeats) {
        SCOPED_TRACE(r.what);
        const size_t logged = temp_.ErrorLog().size();
        const Opening opening = Open(temp_, other_, r.format, WriteFile("repeated", r.bytes));
        ASSERT_TRUE(opening.opened) << opening.reason;
        const std::wstring log = temp_.ErrorLog().substr(logged);
        // Said once, also where the file gives the network more than once.
        const std::wstring said = L"A stored network holds address " + std::to_wstring(r.address) +
                                  L" more than once: the instrument read first is kept";
        const size_t at = log.find(said);
        EXPECT_NE(at, std::wstring::npos) << WideToUtf8(log);
        EXPECT_EQ(log.find(said, at + 1), std::wstring::npos) << WideToUtf8(log);
        const InstrNet& net = Net(other_);
        if (std::string(r.what) == "a sub-node") {
            const InsMBNet& subs = net.GetPresent(kHighestAddress).CSubMBNet();
            ASSERT_EQ(subs.size(), 1u);
            EXPECT_EQ(subs.GetPresent(2).NOpt().nm_.Ref(), r.kept);
        } else {
            ASSERT_EQ(net.size(), 1u);
            EXPECT_EQ(net.GetPresent(1).NOpt().nm_.Ref(), r.kept);
            EXPECT_EQ(net.GetPresent(1).NodeInstr().Code(), L"KC20");
        }
    }
}

}  // namespace
}  // namespace Dravenco
