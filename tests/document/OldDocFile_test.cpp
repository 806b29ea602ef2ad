/*
 * Builds files of the old document format by hand and checks OldSerialize against them, both when
 * it writes and when it reads. Hand appends single values, the functions after it append blocks,
 * and File20, File24 and File26 join blocks into whole files. Tests pass such bytes to the
 * fixture's Open, which puts them in a temporary file, runs the reader and gathers its result,
 * error and message boxes. The order of the calls is the format itself: the blocks carry no names,
 * so one moved call changes the meaning of the bytes after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "catalogue/InsMB.h"
#include "catalogue/Instr.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/OldDocFile.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

// The bytes of a file as the format lays them out, written here by hand so
// that the program's own writer is checked against them.
struct Hand {
    std::string b;

    // Keeps the low four bytes of v, lowest first. The 64-bit parameter takes colours, sizes and
    // signed numbers alike: -1 becomes ff ff ff ff and 2^31 becomes 00 00 00 80. The cast to
    // unsigned keeps the shift independent of the sign.
    Hand& i32(int64_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Hand& flag(bool v) {
        b += v ? '\x01' : '\x00';
        return *this;
    }
    Hand& f32(float v) {
        // The bit pattern is stored, not a rounded number: 2.5f is 0x40200000 and goes out as 00
        // 00 20 40.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(bits);
    }
    // Short texts only: the one-byte length after the tag.
    Hand& str(const std::wstring& text) {
        b += "\xFF\xFE\xFF";
        b += static_cast<char>(text.size());
        // Two bytes per character, low byte first, so L"KC10" takes 3 + 1 + 8 = 12 bytes with its
        // tag and length. The braces make a string of two characters; parentheses would mean a
        // repeat count and a character.
        for (wchar_t c : text) b += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return *this;
    }
    // The 60-byte form keeps the low byte of each face character, the 92-byte one both.
    Hand& font(const LogFontW& f, bool wide) {
        // The leading number is the size of what follows it: five integers (20 bytes), eight
        // single bytes and the face, which is 20 + 8 + 32 = 60 in the narrow form and 20 + 8 + 64
        // = 92 in the wide one.
        i32(wide ? 92 : 60).i32(f.lfHeight).i32(f.lfWidth).i32(f.lfEscapement).i32(f.lfOrientation).i32(f.lfWeight);
        for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                          f.lfQuality, f.lfPitchAndFamily})
            b += static_cast<char>(v);
        // The whole face array is written, unused places included, because the record has a fixed
        // length.
        for (char16_t c : f.lfFaceName) {
            b += static_cast<char>(c & 0xFF);
            if (wide) b += static_cast<char>(c >> 8);
        }
        return *this;
    }
    Hand& fontA(const LogFontW& f) { return font(f, false); }
    Hand& fontW(const LogFontW& f) { return font(f, true); }
};

// The values a file holds besides the network and its options. storedPass goes into the file as it
// stands, so a test that needs a scrambled password must scramble it first.
struct DocValues {
    DviDocIMFC mfc;
    GraphOptions gO;
    unsigned lng = 0;
    std::wstring storedPass;
};

// Three pairs of colour and font, with the fonts in the narrow form. The document's pRGB_ and pLF_
// have no place here, which is why they do not survive a save.
void D20(Hand& h, const DocValues& d) {
    h.i32(d.mfc.oRGB_.Ref()).fontA(d.mfc.oLF_.Ref());
    h.i32(d.mfc.sRGB_.Ref()).fontA(d.mfc.sLF_.Ref());
    h.i32(d.gO.gRGB_.Ref()).fontA(d.gO.gLF_.Ref());
}

void D23(Hand& h, const GraphOptions& g) {
    h.f32(g.gphLTh_.Ref()).f32(g.gphDAg_.Ref()).flag(g.gphDRA_.Ref()).flag(g.gphRSp_.Ref());
    h.str(g.dteFmt_.Ref().text).str(g.gphNFm_.Ref());
}

// Repeats the password, colours, fonts, graph options and language that version 26 has already
// stored in its older parts, now with wide fonts, so that face characters above 0xFF are kept.
void D26(Hand& h, const DocValues& d) {
    h.str(d.storedPass);
    h.i32(d.mfc.oRGB_.Ref()).fontW(d.mfc.oLF_.Ref());
    h.i32(d.mfc.sRGB_.Ref()).fontW(d.mfc.sLF_.Ref());
    h.i32(d.gO.gRGB_.Ref()).fontW(d.gO.gLF_.Ref());
    D23(h, d.gO);
    h.i32(d.lng);
}

// The order is uneven and must stay so: three addresses, then the switch and interval of entries 1
// and 2, then rxEn_, and only then the switch and interval of entry 0. A single loop over all
// three would put the bytes in the wrong places.
void O22(Hand& h, const NetOpt& o) {
    for (int i = 0; i < 3; ++i) h.i32(o.periodicBroadcastAddr_[i].Ref());
    for (int i = 1; i < 3; ++i) h.flag(o.periodicBroadcastEn_[i].Ref()).i32(o.periodicBroadcastInt_[i].Ref());
    h.flag(o.rxEn_.Ref()).flag(o.periodicBroadcastEn_[0].Ref()).i32(o.periodicBroadcastInt_[0].Ref());
    h.flag(o.onNetAlarm_.Ref()).i32(o.intNetAlarm_.Ref());
}

// The same values as in O22, grouped by entry. Both blocks take 33 bytes, so mixing them up would
// not shift the data behind them; it would only swap values, which the differing numbers in
// SampleOptions bring to light.
void O26(Hand& h, const NetOpt& o) {
    for (int i = 0; i < 3; ++i)
        h.i32(o.periodicBroadcastAddr_[i].Ref()).flag(o.periodicBroadcastEn_[i].Ref()).i32(o.periodicBroadcastInt_[i].Ref());
    h.flag(o.rxEn_.Ref()).flag(o.onNetAlarm_.Ref()).i32(o.intNetAlarm_.Ref());
}

// One template serves Node and MBNd, whose options and states have the same member names. Options
// and state alternate in the file, so both arguments must come from the same node.
template <class Options, class State>
void Chain(Hand& h, const Options& o, const State& s) {
    h.str(o.nm_.Ref()).flag(o.act_.Ref()).flag(o.xr_.Ref()).i32(o.xs_.Ref()).i32(s.xn_.Ref());
    h.flag(o.gr_.Ref()).i32(o.gs_.Ref()).i32(s.gn_.Ref()).flag(o.vr_.Ref()).i32(o.vs_.Ref()).i32(s.vn_.Ref());
    h.flag(o.pr_.Ref()).i32(o.ps_.Ref()).i32(s.pn_.Ref()).i32(o.lostLinkDelay_.Ref()).flag(o.actOnLinkAlarm_.Ref());
}

// Returns indices into the model's parameter list, which also index StOpt(). Version 22 bodies
// count the pads among the readable parameters and later ones leave them out, so the wrong
// withPads gives a wrong entry count.
std::vector<size_t> ReadablePositions(const Node& n, bool withPads) {
    std::vector<size_t> positions;
    const InstrPars pars = n.NodeInstr().GetIP();
    for (size_t i = 0; i < pars.size(); ++i)
        if (pars[i]->IsRead() && (withPads || !pars[i]->IsPad())) positions.push_back(i);
    return positions;
}

// For a Modbus instrument IsRO alone decides, and there is no choice about pads.
std::vector<size_t> ReadablePositions(const MBNd& n) {
    std::vector<size_t> positions;
    const InsMBPars pars = n.NodeInsMB().GetIP();
    for (size_t i = 0; i < pars.size(); ++i)
        if (pars[i]->IsRO()) positions.push_back(i);
    return positions;
}

// Writes the count and then a text and a flag per entry. The positions themselves are not stored,
// so a reader has to derive the same list from the instrument's model.
template <class Entry>
void Entries(Hand& h, const std::vector<Entry>& st, const std::vector<size_t>& positions) {
    h.i32(positions.size());
    for (size_t p : positions) h.str(st[p].stTextOpt_).flag(st[p].stDefOpt_);
}

// The part of a node after its address and model code. The version chooses the layout: 22 includes
// pads, 25 leaves them out, and 26 adds the Modbus instruments below the node.
void Body(Hand& h, const Node& n, int version) {
    Entries(h, n.StOpt(), ReadablePositions(n, version == 22));
    Chain(h, n.NOpt(), n.NSt());
    if (version != 26) return;
    const auto& subs = n.CSubMBNet().Map().Elements();
    h.i32(subs.size());
    // All addresses and codes come before the first body. Both loops walk the same map, so the
    // bodies follow in the order of this list.
    for (const auto& [sad, sub] : subs) h.i32(sad).str(sub.NodeInsMB().Code());
    for (const auto& [sad, sub] : subs) {
        Entries(h, sub.StOpt(), ReadablePositions(sub));
        Chain(h, sub.NOpt(), sub.NSt());
    }
}

// Each node's body follows its own address and code directly, unlike M26, which lists the
// addresses and codes of all nodes first.
void M22(Hand& h, const InstrNet& net) {
    h.i32(net.size());
    for (const auto& [address, n] : net.Map().Elements()) {
        h.i32(address).str(n.NodeInstr().Code());
        Body(h, n, 22);
    }
}

void M26(Hand& h, const InstrNet& net, int version) {
    h.i32(net.size());
    for (const auto& [address, n] : net.Map().Elements()) h.i32(address).str(n.NodeInstr().Code());
    for (const auto& [address, n] : net.Map().Elements()) Body(h, n, version);
}

// A whole file of version 26 (or another number in its place).
std::string File26(const DocValues& d, const NetOpt& o, const InstrNet& net, int header = 26,
                   const InstrNet* older = nullptr) {
    // Without older, the three copies of the network in the file describe the same nodes. With it,
    // the first two describe other nodes, so a test can tell which copy the reader used.
    const InstrNet& first = older ? *older : net;
    Hand h;
    h.i32(header).str(d.storedPass);
    D20(h, d);
    O22(h, o);
    M22(h, first);
    D23(h, d.gO);
    h.i32(d.lng);
    // Up to here the layout is that of a version 24 file. What follows states the document again
    // in newer layouts, so the network options stand in the file three times.
    D26(h, d);
    O26(h, o);
    M26(h, first, 25);
    O26(h, o);
    M26(h, net, 26);
    return h.b;
}

LogFontW Font(const std::u16string& face, int32_t height) {
    LogFontW font;
    font.lfHeight = height;
    font.lfWeight = 400;
    // The copy does not check the length, so a face must fit the array; the longest one used here
    // has seven characters.
    std::copy(face.begin(), face.end(), font.lfFaceName.begin());
    return font;
}

// Values that differ from a fresh document's in every stored field.
DocValues SampleValues() {
    DocValues d;
    d.mfc.oRGB_ = 0x112233;
    // U+00E9 fits in one byte, so the narrow and the wide form both carry this face whole.
    d.mfc.oLF_ = Font(u"Opt\u00E9", -11);
    d.mfc.sRGB_ = 0x445566;
    d.mfc.sLF_ = Font(u"Status", -12);
    d.gO.gRGB_ = 0x778899;
    d.gO.gLF_ = Font(u"Graph", -13);
    d.gO.gphLTh_ = 2.5f;
    d.gO.gphDAg_ = 45.0f;
    d.gO.gphDRA_ = false;
    d.gO.gphRSp_ = true;
    d.gO.dteFmt_ = CStringText{L"%d/%m"};
    d.gO.gphNFm_ = L"%4.2f";
    d.lng = 1;
    return d;
}

NetOpt SampleOptions() {
    NetOpt o;  // polling stays off: the documents of these tests have no line
    o.onNetAlarm_ = false;
    o.intNetAlarm_ = 77;
    // Each entry gets its own numbers, for example address 12 and interval 102 for entry 2, and
    // entry 1 is switched off while its neighbours are on. Swapped entries therefore show up in a
    // comparison.
    for (int i = 0; i < 3; ++i) {
        o.periodicBroadcastEn_[i] = i != 1;
        o.periodicBroadcastInt_[i] = 100 + i;
        o.periodicBroadcastAddr_[i] = 10 + i;
    }
    return o;
}

// The four second counts are 1 to 4 times the argument (30, 60, 90 and 120 for 30) and the four
// times lie 100 apart, so that two exchanged fields cannot pass as equal.
Node SampleNode(const std::wstring& code, const std::wstring& name, int seconds) {
    Node n(code);
    NodeOpt o = n.NOpt();
    o.nm_ = name;
    o.act_ = false;
    o.xr_ = true, o.xs_ = seconds;
    o.gr_ = true, o.gs_ = 2 * seconds;
    o.vr_ = true, o.vs_ = 3 * seconds;
    o.pr_ = true, o.ps_ = 4 * seconds;
    o.lostLinkDelay_ = 99;
    o.actOnLinkAlarm_ = false;
    n.NOpt(o);
    NodeSt s = n.NSt();
    s.xn_ = 1700000000;
    s.gn_ = 1700000100;
    s.vn_ = 1700000200;
    s.pn_ = 1700000300;
    n.NSt(s);
    auto st = n.StOpt();
    // Pads are left out so that the changed entry is stored in every body layout. front() needs a
    // model with at least one readable parameter that is no pad.
    const auto positions = ReadablePositions(n, false);
    st[positions.front()].stTextOpt_ = L"Room";
    st[positions.front()].stDefOpt_ = true;
    n.StOpt(st);
    return n;
}

// Gives each test two open documents: usually one is filled and saved, and the other reads the
// bytes back, so that what it then holds came from the file and not from the save. The catalogue
// is loaded before either is opened.
class OldDocFileTest : public Testing::TempFolderTest {
protected:
    OldDocFileTest() {
        Testing::LoadDemoCatalogue();
        PointLogStreamsAtFolder(folder_);
        doc_.Open();
        other_.Open();
    }
    // The samples store language 1 and loading them sets it outside the documents, so language 0
    // is put back for the tests that follow.
    ~OldDocFileTest() override { SetLanguage(0); }

    static DviDocF& Content(HeadlessDoc& doc) { return doc.IStd().RDviDocF(); }
    static InstrNet& Net(HeadlessDoc& doc) { return doc.IStd().PINO()->NCPIN(); }
    // Only the map is moved, inside ModifyNet; the document keeps its own InstrNet object and the
    // one passed in is emptied and destroyed.
    static void GiveNet(HeadlessDoc& doc, std::unique_ptr<InstrNet> net) {
        ModifyNet(doc.GetPIStd(), [&] { Net(doc).Map() = std::move(net->Map()); });
    }

    // The reader answers in three ways: its return value, an exception or a message box. They are
    // kept apart so that a test can require one and rule out the others.
    struct Outcome {
        bool opened = false;
        std::string error;  // the exception's text, when one left the reader
        std::vector<std::wstring> boxes;
    };
    Outcome Open(HeadlessDoc& doc, const std::string& bytes) {
        // Stands in for the user during this one call; the box texts are copied out before it is
        // destroyed.
        Testing::FakePrompts prompts;
        Outcome outcome;
        try {
            outcome.opened = OldSerialize(Content(doc), WriteFile("in.dvi", bytes).wstring(), false);
        } catch (const std::exception& error) {
            outcome.error = error.what();
        } catch (...) {
            outcome.error = "not a standard exception";
        }
        for (const auto& box : prompts.boxes) outcome.boxes.push_back(box.text);
        return outcome;
    }

    HeadlessDoc doc_;
    HeadlessDoc other_;
};

const std::wstring kInvalid = L"Invalid file format while loading dvi document";

TEST_F(OldDocFileTest, AOneNodeDocumentIsWrittenAsVersion26ByteForByteAndReadsBack) {
    auto net = std::make_unique<InstrNet>();
    net->InsertNew(3, SampleNode(L"KC10", L"Cold room", 30));
    GiveNet(doc_, std::move(net));
    DviDocF& content = Content(doc_);
    const DocValues values = SampleValues();
    content.GetPIMFC().oRGB_ = values.mfc.oRGB_;
    content.GetPIMFC().oLF_ = values.mfc.oLF_;
    content.GetPIMFC().sRGB_ = values.mfc.sRGB_;
    content.GetPIMFC().sLF_ = values.mfc.sLF_;
    content.GetPIGph().gO = values.gO;
    doc_.IStd().LngSet(values.lng);
    doc_.IStd().PINO()->NetO(SampleOptions());
    // Never stored: these come back as a fresh document has them.
    content.GetPIMFC().pRGB_ = 0xABCDEF;
    content.GetPIMFC().pLF_ = Font(u"Program", -9);
    content.GetPIGph().gO.gphIsP_ = true;
    doc_.IStd().PrgRowsSet(doc_.IStd().PrgRows() + 3);
    doc_.IStd().TimeAsDHMSSet(!doc_.IStd().TimeAsDHMS());
    doc_.IStd().PassSupSet(HashPassword(L"sup"));

    const std::wstring path = temp_.Wide("a.dvi");
    ASSERT_TRUE(OldSerialize(content, path, true));
    const std::string written = Testing::TempFolder::Read(WidePath(path));
    // Both sides describe the same network, since the expected bytes are built from the document's
    // own. The password field is empty in them: only the PassSup password was set, and it is not
    // stored.
    EXPECT_EQ(written, File26(values, SampleOptions(), Net(doc_)));

    // fresh is a reference and will show the loaded state later, so the values to compare with are
    // copied before Open changes the document.
    const DviDocIStd& fresh = other_.IStd();
    const DviDocIMFC freshMfc = Content(other_).GetPIMFC();
    const GraphOptions freshGraph = Content(other_).GetPIGph().gO;
    const int freshRows = fresh.PrgRows();
    const bool freshDhms = fresh.TimeAsDHMS();
    const std::wstring freshSup = fresh.PassSup();
    const Outcome outcome = Open(other_, written);
    ASSERT_TRUE(outcome.opened) << outcome.error;
    EXPECT_TRUE(outcome.boxes.empty());
    const InstrNet& back = Net(other_);
    ASSERT_EQ(back.size(), 1u);
    const Node& node = back.GetPresent(3);
    const Node& saved = Net(doc_).GetPresent(3);
    EXPECT_EQ(node.NodeInstr().Code(), L"KC10");
    // Only the readable parameters' entries are stored; the others take the
    // texts of the language the document then sets.
    for (size_t i : ReadablePositions(node, false)) EXPECT_EQ(node.StOpt()[i], saved.StOpt()[i]) << i;
    EXPECT_EQ(node.NOpt(), saved.NOpt());
    EXPECT_EQ(node.NSt().xn_.Ref(), 1700000000);
    EXPECT_EQ(node.NSt().pn_.Ref(), 1700000300);
    const NetOpt options = other_.IStd().PINOC()->NetO();
    EXPECT_EQ(options.intNetAlarm_.Ref(), 77);
    EXPECT_EQ(options.periodicBroadcastAddr_[2].Ref(), 12);
    const DviDocIMFC& mfc = Content(other_).GetPIMFC();
    EXPECT_EQ(mfc.oLF_.Ref(), values.mfc.oLF_.Ref());
    EXPECT_EQ(mfc.sRGB_.Ref(), values.mfc.sRGB_.Ref());
    EXPECT_EQ(mfc.pLF_, freshMfc.pLF_);
    EXPECT_EQ(mfc.pRGB_, freshMfc.pRGB_);
    // Start from the saved options and take gphIsP_, which the file does not hold, from the fresh
    // document; this is exactly what a load should give.
    GraphOptions expected = values.gO;
    expected.gphIsP_ = freshGraph.gphIsP_;
    EXPECT_EQ(Content(other_).GetPIGph().gO, expected);
    EXPECT_EQ(fresh.Lng(), 1u);
    EXPECT_EQ(fresh.PrgRows(), freshRows);
    EXPECT_EQ(fresh.TimeAsDHMS(), freshDhms);
    EXPECT_EQ(fresh.PassSup(), freshSup);
    EXPECT_TRUE(fresh.Pass().empty());
}

TEST_F(OldDocFileTest, TimesBeyondFourBytesAreWrittenClamped) {
    auto net = std::make_unique<InstrNet>();
    Node n(L"KC10");
    NodeSt s = n.NSt();
    // 2^40 is far beyond 2147483647. Its low four bytes are zero, and so are those of its
    // negative, so plain truncation would give 0 twice instead of the two limits expected below.
    s.xn_ = time_t{1} << 40;
    s.gn_ = -(time_t{1} << 40);
    n.NSt(s);
    net->InsertNew(4, n);
    GiveNet(doc_, std::move(net));
    const std::wstring path = temp_.Wide("t.dvi");
    ASSERT_TRUE(OldSerialize(Content(doc_), path, true));
    ASSERT_TRUE(Open(other_, Testing::TempFolder::Read(WidePath(path))).opened);
    EXPECT_EQ(Net(other_).GetPresent(4).NSt().xn_.Ref(), INT32_MAX);
    EXPECT_EQ(Net(other_).GetPresent(4).NSt().gn_.Ref(), INT32_MIN);
}

// The oldest files: version 20 has its fonts and options, and the network it
// ends with is one this program cannot read.
std::string File20(const DocValues& d, const NetOpt& o, int header = 20) {
    Hand h;
    // No password field comes before the fonts in this layout. The header can be replaced to
    // present the same bytes under a version number that is refused.
    h.i32(header);
    D20(h, d);
    O22(h, o);
    h.b += "unreadable older network";
    return h.b;
}

TEST_F(OldDocFileTest, Version20LoadsItsFontsAndOptionsWithAnEmptyNetwork) {
    DocValues d = SampleValues();
    d.mfc.oLF_ = Font(u"\u00E9t\u00E9", -10);  // the face byte 0xE9
    doc_.IStd().PassSet(HashPassword(L"kept"));
    const std::wstring passBefore = doc_.IStd().Pass();
    const Outcome outcome = Open(doc_, File20(d, SampleOptions()));
    ASSERT_TRUE(outcome.opened) << outcome.error;
    // The unreadable network is reported in a box and the load still succeeds; a refused version,
    // by contrast, ends in an exception without a box.
    EXPECT_EQ(outcome.boxes, std::vector<std::wstring>{kInvalid});
    EXPECT_EQ(Content(doc_).GetPIMFC().oLF_.Ref().FaceName(), L"\u00E9t\u00E9");
    EXPECT_EQ(Content(doc_).GetPIGph().gO.gLF_.Ref(), d.gO.gLF_.Ref());
    EXPECT_EQ(doc_.IStd().PINOC()->NetO().intNetAlarm_.Ref(), 77);
    EXPECT_EQ(Net(doc_).size(), 0u);
    // Version 20 stores no password, so loading must leave the one the document has.
    EXPECT_EQ(doc_.IStd().Pass(), passBefore);
}

TEST_F(OldDocFileTest, ANetworkAlarmTimeBeyondTheDialogsRangeOpensHeldToIt) {
    for (const int32_t stored : {1 << 30, -1}) {
        NetOpt o = SampleOptions();
        o.intNetAlarm_ = stored;  // -1: the four bytes ff ff ff ff
        ASSERT_TRUE(Open(doc_, File20(SampleValues(), o)).opened);
        // 2^30 is 1073741824 and is held to 12345678. The -1 must be read as signed and become 0;
        // read as unsigned it would be held to the upper limit instead.
        EXPECT_EQ(doc_.IStd().PINOC()->NetO().intNetAlarm_.Ref(), stored < 0 ? 0 : 12345678) << stored;
    }
}

// Versions 22 to 24: each part loads in turn.
std::string File24(const DocValues& d, const NetOpt& o, const InstrNet& net, int version) {
    Hand h;
    h.i32(version).str(d.storedPass);
    D20(h, d);
    O22(h, o);
    M22(h, net);
    if (version >= 23) D23(h, d.gO);
    if (version >= 24) h.i32(d.lng);
    return h.b;
}

TEST_F(OldDocFileTest, Versions23And24LoadTheirGraphOptionsAndLanguage) {
    InstrNet net;
    net.InsertNew(3, SampleNode(L"KC10", L"Cold room", 30));
    net.InsertNew(9, SampleNode(L"KM30", L"Machines", 60));
    const DocValues d = SampleValues();
    // In turn into one document: each later version adds a part the earlier lack.
    HeadlessDoc& doc = doc_;
    const GraphOptions freshGraph = Content(doc).GetPIGph().gO;
    // The rising order matters: versions 22 and 23 are expected to show the fresh language, and 22
    // the fresh graph options, which an earlier load of version 24 would have replaced.
    for (int version : {22, 23, 24}) {
        SCOPED_TRACE(version);
        const Outcome outcome = Open(doc, File24(d, SampleOptions(), net, version));
        ASSERT_TRUE(outcome.opened) << outcome.error;
        EXPECT_TRUE(outcome.boxes.empty());
        ASSERT_EQ(Net(doc).size(), 2u);
        EXPECT_EQ(Net(doc).GetPresent(9).NOpt().nm_.Ref(), L"Machines");
        // Pads are included because these versions store their entries too.
        for (size_t i : ReadablePositions(net.GetPresent(3), true))
            EXPECT_EQ(Net(doc).GetPresent(3).StOpt()[i], net.GetPresent(3).StOpt()[i]) << i;
        EXPECT_EQ(Content(doc).GetPIMFC().sLF_.Ref(), d.mfc.sLF_.Ref());
        EXPECT_EQ(Content(doc).GetPIGph().gO.gphNFm_.Ref(), version >= 23 ? d.gO.gphNFm_.Ref() : freshGraph.gphNFm_.Ref());
        EXPECT_EQ(Content(doc).GetPIGph().gO.gphLTh_.Ref(), version >= 23 ? 2.5f : freshGraph.gphLTh_.Ref());
        EXPECT_EQ(doc.IStd().Lng(), version >= 24 ? 1u : 0u);
    }
}

TEST_F(OldDocFileTest, Version26LoadsModbusInstrumentsAndIgnoresItsOlderParts) {
    InstrNet net;
    Node n = SampleNode(L"KC20", L"Cold room 2", 30);
    MBNd sub(L"XC1");
    MBNdOpt so = sub.NOpt();
    so.nm_ = L"Evaporator";
    so.xr_ = true, so.xs_ = 15;
    so.pr_ = true, so.ps_ = 900;
    sub.NOpt(so);
    auto st = sub.StOpt();
    // The last stored entry is changed, so a reader that loses its place among the entries before
    // it does not find this text.
    st[ReadablePositions(sub).back()].stTextOpt_ = L"Probe";
    sub.StOpt(st);
    n.SubMBNet().InsertNew(4, sub);
    net.InsertNew(7, n);
    // The discarded older parts hold other nodes, flags and names.
    InstrNet older;
    Node other = SampleNode(L"KC20", L"Older name", 5);
    auto otherSt = other.StOpt();
    // Every entry differs from the wanted node's, so a flag or text left over from the discarded
    // parts would be noticed, as would the second node at address 8.
    for (auto& entry : otherSt) entry.stDefOpt_ = true, entry.stTextOpt_ = L"old";
    other.StOpt(otherSt);
    older.InsertNew(7, other);
    older.InsertNew(8, SampleNode(L"KC10", L"Gone", 5));

    for (int header : {26, 27}) {
        SCOPED_TRACE(header);
        // Each header gets its own document, so that the second load cannot pass on what the first
        // one left behind. Version 27 is laid out and read like 26.
        HeadlessDoc& doc = header == 26 ? doc_ : other_;
        const Outcome outcome = Open(doc, File26(SampleValues(), SampleOptions(), net, header, &older));
        ASSERT_TRUE(outcome.opened) << outcome.error;
        EXPECT_TRUE(outcome.boxes.empty());
        ASSERT_EQ(Net(doc).size(), 1u);
        const Node& loaded = Net(doc).GetPresent(7);
        EXPECT_EQ(loaded.NOpt().nm_.Ref(), L"Cold room 2");
        for (size_t i : ReadablePositions(n, false)) EXPECT_EQ(loaded.StOpt()[i], n.StOpt()[i]) << i;
        ASSERT_EQ(loaded.CSubMBNet().size(), 1u);
        const MBNd& loadedSub = loaded.CSubMBNet().GetPresent(4);
        EXPECT_EQ(loadedSub.NOpt().nm_.Ref(), L"Evaporator");
        EXPECT_EQ(loadedSub.NOpt().xs_.Ref(), 15);
        EXPECT_EQ(loadedSub.NOpt().ps_.Ref(), 900);
        for (size_t i : ReadablePositions(sub)) EXPECT_EQ(loadedSub.StOpt()[i], sub.StOpt()[i]) << i;
    }
}

// Runs damaged files one after another into the same filled document. Each must end in one
// exception, show no box and leave the network and graph options as they were.
TEST_F(OldDocFileTest, RefusedVersionsAndDamagedFilesFailWholeWithOneError) {
    InstrNet net;
    net.InsertNew(3, SampleNode(L"KC10", L"Cold room", 30));
    const DocValues d = SampleValues();
    const std::string good = File24(d, SampleOptions(), net, 22);
    const std::string head = File24(d, SampleOptions(), InstrNet(), 22);
    // With no nodes the file ends in its four-byte count, so cutting that off leaves a prefix to
    // which each case adds its own count and nodes.
    const std::string nodes = head.substr(0, head.size() - 4);  // up to the node count
    Hand body;
    Body(body, net.GetPresent(3), 22);
    // The body is that of a KC10 whatever code is given, so the unknown model fails on its code
    // while the rest of its bytes are well formed.
    auto node = [&](int64_t address, const std::wstring& code = L"KC10") {
        Hand h;
        h.i32(address).str(code);
        return h.b + body.b;
    };
    auto count = [](int64_t n) { return Hand().i32(n).b; };
    std::string wrongCount = good;
    // Skips the node count (4), the address (4) and the code string (12) to reach the lowest byte
    // of the first node's entry count. Raising it by one makes it disagree with the model.
    const size_t countAt = nodes.size() + 4 + 4 + Hand().str(L"KC10").b.size();
    wrongCount[countAt] = static_cast<char>(wrongCount[countAt] + 1);
    const struct {
        const char* name;
        std::string bytes;
        // A "*" asks for some error without fixing its text; other texts must match exactly.
        std::string error;  // empty: the format's refusal, as damage
    } cases[] = {
        {"version 14", File20(d, SampleOptions(), 14), ""},
        {"negative version", File20(d, SampleOptions(), -1), ""},
        {"body count", wrongCount, ""},
        {"2^31 nodes", nodes + count(int64_t{1} << 31), ""},
        {"255 nodes", nodes + count(255), ""},
        {"unknown model", nodes + count(1) + node(5, L"ZZ99"),
         WideToUtf8(Translate(L"CTW_Doc_damaged", {L"The catalogue holds no instrument model 'ZZ99'"}))},
        {"a byte after the end", good + "x",
         WideToUtf8(Translate(L"CTW_Doc_damaged",
                              {L"the file holds 1 byte after the end of the document: it is damaged"}))},
        {"string beyond the end", nodes + count(1) + Hand().i32(5).b + "\xFF\xFE\xFF\xC8" "KC", "*"},
        {"cut short", good.substr(0, good.size() - 1), "*"},
        {"font count 59", Hand().i32(20).i32(0).i32(59).b + std::string(59, 'x'),
         WideToUtf8(Translate(L"CTW_Doc_damaged", {L"In UVector2Struct"}))},
    };
    auto before = std::make_unique<InstrNet>();
    before->InsertNew(100, Node(L"KM30"));
    GiveNet(doc_, std::move(before));
    Content(doc_).GetPIGph().gO.gphNFm_ = L"kept";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Open(doc_, c.bytes);
        EXPECT_FALSE(outcome.opened);
        if (c.error.empty()) {
            // Said once, by the open's own message: no box of the format's.
            EXPECT_EQ(outcome.error, WideToUtf8(Translate(L"CTW_Doc_damaged", {kInvalid})));
            EXPECT_TRUE(outcome.boxes.empty());
        } else {
            EXPECT_FALSE(outcome.error.empty());
            if (c.error != "*") {
                EXPECT_EQ(outcome.error, c.error);
            }
            EXPECT_TRUE(outcome.boxes.empty());
        }
        // Nothing half-loaded.
        EXPECT_EQ(Net(doc_).size(), 1u);
        EXPECT_TRUE(Net(doc_).IsPresent(100));
        EXPECT_EQ(Content(doc_).GetPIGph().gO.gphNFm_.Ref(), L"kept");
    }
    // The undamaged bytes open in the same document, which shows that the cases failed through
    // their changes and that the refusals left the document usable.
    EXPECT_TRUE(Open(doc_, good).opened);
}

// The stored form depends on the file version: 22 holds scrambled text and 21 plain text. In both
// cases the document keeps only a hash, and a document with a user password cannot be saved in
// this format.
TEST_F(OldDocFileTest, StoredPasswordsBecomeHashesAndAreNeverWrittenBack) {
    DocValues d = SampleValues();
    d.storedPass = ScramblePass(L"abc", 2);
    // If scrambling left the text alone, the test would not show that the reader undoes it.
    ASSERT_NE(d.storedPass, L"abc");
    ASSERT_TRUE(Open(doc_, File24(d, SampleOptions(), InstrNet(), 22)).opened);
    EXPECT_TRUE(IsPasswordHash(doc_.IStd().Pass()));
    {
        Testing::FakePrompts prompts;
        prompts.typedPassword = L"abc";
        EXPECT_TRUE(CheckPass(doc_.IStd()));
        prompts.typedPassword = L"abd";
        EXPECT_FALSE(CheckPass(doc_.IStd()));
    }
    // Version 21 kept the password itself.
    d.storedPass = L"plain";
    // The file ends after the options, with no network at all, and still opens.
    Hand v21;
    v21.i32(21).str(d.storedPass);
    D20(v21, d);
    O22(v21, SampleOptions());
    ASSERT_TRUE(Open(other_, v21.b).opened);
    EXPECT_TRUE(PasswordMatches(L"plain", other_.IStd().Pass()));

    const auto existing = WriteFile("kept.dvi", "the bytes of an older file");
    std::string error;
    try {
        OldSerialize(Content(doc_), existing.wstring(), true);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // If no exception came, error is still empty and the search fails, so a silent save is caught
    // here too.
    EXPECT_NE(error.find("user password"), std::string::npos) << error;
    EXPECT_EQ(Testing::TempFolder::Read(existing), "the bytes of an older file");
}

TEST_F(OldDocFileTest, AFileWithoutAReadableNetworkIsOverwrittenOnlyWhenTheUserSaysSo) {
    // Version 18 has the network options but neither a password nor fonts in front of them.
    const std::string v18 = Hand().i32(18).b + [] {
        Hand h;
        O22(h, SampleOptions());
        return h.b;
    }() + "older network";
    const auto path = WriteFile("old.dvi", v18);
    Testing::FakePrompts prompts;
    ASSERT_TRUE(OldSerialize(Content(doc_), path.wstring(), false));
    EXPECT_EQ(Net(doc_).size(), 0u);
    EXPECT_EQ(prompts.boxes.size(), 1u);
    prompts.answer = Answer::no;
    EXPECT_FALSE(OldSerialize(Content(doc_), path.wstring(), true));
    // One question was asked, and refusing it must leave the file byte for byte as it was.
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(Testing::TempFolder::Read(path), v18);
    // Another path is no overwrite.
    EXPECT_TRUE(OldSerialize(Content(doc_), temp_.Wide("new.dvi"), true));
    EXPECT_EQ(prompts.questions.size(), 1u);
    prompts.answer = Answer::yes;
    EXPECT_TRUE(OldSerialize(Content(doc_), path.wstring(), true));
    // Saving under another name did not settle the matter for the first path, so it is asked about
    // again. After a yes it holds the same bytes as the new file.
    EXPECT_EQ(prompts.questions.size(), 2u);
    EXPECT_EQ(Testing::TempFolder::Read(path), Testing::TempFolder::Read(temp_.Path() / "new.dvi"));
}

}  // namespace
}  // namespace Dravenco
