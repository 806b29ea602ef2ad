/*
 * Checks how a document is written to its XML file and read back: defaults, stored options, files
 * of older versions, damaged files and failed saves. Most cases run one round: fill a headless
 * document, save it into the temporary folder, edit the text or leave it, load it and compare. The
 * older and damaged files are made by small text edits on stored fixtures or on a fresh save, so
 * those edits depend on the exact characters there, tabs and class numbers included. A load goes
 * through the fixture class, which keeps the reason of a failure for the case to check. Documents
 * are reused within a case, so a later load meets what the earlier one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "document/DocFile.h"
#include "document/DocSignalHook.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/SafeTextSave.h"
#include "core/Utf8WStreamBuf.h"
#include "network/AlarmScript.h"
#include "network/InstrNetOpt.h"
#include "tests/support/ArchiveElements.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ProcFs.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Strings = std::vector<std::string>;

// This stored document holds one KM30 node at address 12, with one Modbus instrument at address 4
// below it, and both a user and a supervisor password. Cases replace literal pieces of its text,
// so changing the fixture means changing them as well.
std::string Fixture() {
    return Testing::TempFolder::Read(std::string(X571M_SOURCE_DIR) + "/tests/fixtures/documents/plant-v3.dvid");
}

// The first element of that name left with its attributes and no content.
std::string Emptied(std::string text, const std::string& element) {
    // The space after the name demands a tag with attributes and keeps out longer names that begin
    // alike. The cut runs from behind the tag's '>' to the first closing tag of that name, so both
    // tags stay.
    const size_t open = text.find(">", text.find("<" + element + " ")) + 1;
    const size_t close = text.find("</" + element + ">", open);
    return text.erase(open, close - open);
}

// `occurrence` counts from 0, so 1 picks the second hit. The exception matters: were a missing
// text passed over, a case would load the unedited file and no longer test what its name says.
std::string Replaced(std::string text, const std::string& from, const std::string& to, int occurrence = 0) {
    size_t at = text.find(from);
    while (occurrence-- > 0 && at != std::string::npos) at = text.find(from, at + 1);
    if (at == std::string::npos) throw std::invalid_argument("not in the text: " + from);
    return text.replace(at, from.size(), to);
}

// The text without the first stretch from `from` to the end of `to`.
std::string Cut(const std::string& text, const std::string& from, const std::string& to) {
    // The end is searched from the start onwards, so an earlier `to` is not taken by mistake. Both
    // marks go with the text between them, which lets a case drop a run of neighbouring elements
    // by naming the first opening and the last closing tag.
    const size_t start = text.find(from);
    const size_t end = text.find(to, start);
    if (start == std::string::npos || end == std::string::npos) throw std::invalid_argument("not in the text: " + from);
    return text.substr(0, start) + text.substr(end + to.size());
}

// Two documents are open in each case, so that one can be saved and the other, with different
// contents, can read the file. They share the temporary folder and its error log. The folder
// belongs to the base class, which is built before the documents and destroyed after them.
class DocFileTest : public Testing::TempFolderTest {
protected:
    DocFileTest() {
        Testing::LoadDemoCatalogue();
        PointLogStreamsAtFolder(folder_);  // the first catalogue load borrows the logs
        doc_.Open();
        other_.Open();
    }
    // The dictionary's language belongs to the whole program, not to a document. Without this
    // reset a case that switched it would hand its language on to the next one.
    ~DocFileTest() override { SetLanguage(0); }

    static DviDocF& Content(HeadlessDoc& doc) { return doc.IStd().RDviDocF(); }
    static InstrNet& Net(HeadlessDoc& doc) { return doc.IStd().PINO()->NCPIN(); }
    // Only the elements move: the document keeps its own network object, and the network passed in
    // is used up. The exchange runs inside ModifyNet because the network of an open document may
    // be changed only while it is suspended.
    static void GiveNet(HeadlessDoc& doc, std::unique_ptr<InstrNet> net) {
        ModifyNet(doc.GetPIStd(), [&] { Net(doc).Map() = std::move(net->Map()); });
    }
    std::wstring Save(HeadlessDoc& doc, const std::string& name) {
        const std::wstring path = temp_.Wide(name);
        // A failed save is recorded without ending the case, and the path is returned either way.
        EXPECT_TRUE(PortableSerialize(Content(doc), path, true));
        return path;
    }
    // A failed load throws its reason for the open's message; kept here.
    bool Load(HeadlessDoc& doc, const std::string& text) {
        // Cleared first, so that after a good load the reason is empty and cannot be one left over
        // from an earlier attempt.
        reason_.clear();
        try {
            // The text goes through a real file, always of the same name, so each load overwrites
            // the input of the one before. Exceptions other than DocFileFailure are not caught
            // here and fail the case.
            return PortableSerialize(Content(doc), WriteFile("in.dvid", text).wstring(), false);
        } catch (const DocFileFailure& failure) {
            reason_ = failure.what();
            return false;
        }
    }

    std::string reason_;

    HeadlessDoc doc_;
    HeadlessDoc other_;
};

// The first two values fit in 32 bits, so they are read without trouble and must then be limited:
// 1073741824 and 2147483647 both become 12345678, and -5 becomes 0. Doubling 1073741824 would
// already overflow an int.
TEST_F(DocFileTest, AStoredNetworkAlarmTimeBeyondTheDialogsRangeOpensHeldToIt) {
    const std::string xml = ReadFile(Save(doc_, "alarm.dvid"));
    const size_t field = xml.find("<intNetAlarm_");
    ASSERT_NE(field, std::string::npos) << xml;
    // A new document stores 300 as its alarm time. Searching from the field's tag avoids an equal
    // number elsewhere, and each round edits a fresh copy, so the position stays right although
    // the new values differ in length.
    const size_t value = xml.find("300", field);
    ASSERT_NE(value, std::string::npos);
    for (const char* text : {"1073741824", "2147483647", "-5"}) {
        SCOPED_TRACE(text);
        std::string edited = xml;
        edited.replace(value, 3, text);
        ASSERT_TRUE(Load(other_, edited)) << reason_;
        const int32_t held = other_.IStd().PINO()->NetO().intNetAlarm_.Ref();
        EXPECT_EQ(held, text[0] == '-' ? 0 : 12345678);
    }
}

// The order of the elements is part of the file format, so the lists below compare names and
// sequence. A change in the order of the members shows here before it makes stored files
// unreadable.
TEST_F(DocFileTest, ANewDocumentSavedAndReadBackHasTheDefaultsInTheStoredOrder) {
    const std::wstring path = Save(doc_, "new.dvid");
    const std::string xml = ReadFile(path);
    EXPECT_EQ(Testing::ChildElements(xml, "dviDocF_"), (Strings{"pIGph_", "pIMFC_", "pIStd_", "AnySer"}));
    EXPECT_EQ(Testing::ChildElements(xml, "pIGph_"),
              (Strings{"gO.gLF_", "gO.gRGB_", "gO.gphLTh_", "gO.gphDAg_", "gO.gphDRA_", "gO.gphRSp_", "gO.gphIsP_",
                       "gO.dteFmt_", "gO.gphNFm_"}));
    EXPECT_EQ(Testing::ChildElements(xml, "pIMFC_"), (Strings{"oLF_", "sLF_", "pLF_", "oRGB_", "sRGB_", "pRGB_"}));
    // The double "tm_dhms_" is intended: the first is the time display flag, the second holds the
    // network. The damaged-file case that renames the second one shows that reading insists on
    // this name.
    EXPECT_EQ(Testing::ChildElements(xml, "pIStd_"), (Strings{"PassWrap_pass_", "PassWrap_passSup_", "WrapSize_t_lng_",
                                                             "prgRows_", "tm_dhms_", "tm_dhms_"}));
    EXPECT_EQ(Testing::ChildElements(xml, "gO.dteFmt_"), Strings{"v"});
    EXPECT_EQ(Testing::ChildElements(xml, "v"), Strings{"bo"});
    EXPECT_NE(xml.find("<passScrambled></passScrambled>"), std::string::npos);
    EXPECT_NE(xml.find("<CStringAsWstring>%Y-%m-%d %H:%M:%S</CStringAsWstring>"), std::string::npos);

    // The second document starts far from the defaults; reading gives them all back.
    DviDocF& read = Content(other_);
    read.GetPIGph().gO.gphLTh_ = 3.0f;
    read.GetPIMFC().pLF_.Ref().lfHeight = -9;
    other_.IStd().PassSet(HashPassword(L"x"));
    other_.IStd().PrgRowsSet(12);
    other_.IStd().TimeAsDHMSSet(false);
    GiveNet(other_, Testing::DemoPlant());
    ASSERT_TRUE(PortableSerialize(read, path, false));
    EXPECT_EQ(read.GetPIGph(), DviDocIGph{});
    EXPECT_EQ(read.GetPIMFC(), DviDocIMFC{});
    // The comparison above uses a freshly built object, so it would still pass if the default
    // itself changed. The literal height pins the value down.
    EXPECT_EQ(read.GetPIMFC().pLF_.Ref().lfHeight, -20);
    EXPECT_EQ(other_.IStd().Pass(), L"");
    EXPECT_EQ(other_.IStd().PassSup(), L"");
    EXPECT_EQ(other_.IStd().PrgRows(), 44);
    EXPECT_TRUE(other_.IStd().TimeAsDHMS());
    // Reading replaces the network instead of merging: the demo plant given to this document
    // before is gone, since the file holds no nodes.
    EXPECT_EQ(Net(other_).size(), 0u);
    // The setters above changed the document, yet after a load its contents equal the file, so it
    // must not count as modified.
    EXPECT_FALSE(other_.IStd().IsModif());
}

// Values are chosen unlike the defaults, so that a member left out of the file or read into the
// wrong place makes a comparison fail. A new stored member belongs in this case too.
TEST_F(DocFileTest, EveryStoredMemberReadsBackEqual) {
    DviDocF& saved = Content(doc_);
    GraphOptions& gO = saved.GetPIGph().gO;
    gO.gLF_.Ref().lfFaceName.fill(u'x');
    gO.gLF_.Ref().lfFaceName[31] = 0;  // a face name of 31 characters
    gO.gRGB_ = 0x00FF8040;
    gO.gphDAg_ = -45.5f;
    gO.gphIsP_ = true;
    // The line break inside the format, and the angle brackets, ampersand and degree sign in the
    // next one, must survive escaping and UTF-8 conversion.
    gO.dteFmt_.Ref().text = L"%d.%m.%Y\n%H:%M";
    gO.gphNFm_ = L"<%6.2f> & \u00b0C";
    saved.GetPIMFC().sLF_.Ref().lfItalic = 1;
    saved.GetPIMFC().pRGB_ = 0x123456;
    doc_.IStd().PassSet(HashPassword(L"K\u00fchl\u20ac"));
    doc_.IStd().LngSet(1);
    doc_.IStd().PrgRowsSet(30);
    doc_.IStd().TimeAsDHMSSet(false);
    NetOpt options;
    options.rxEn_ = true;
    // The three arrays are set at different indexes, 2, 1 and 0, so that swapped arrays or shifted
    // elements are noticed.
    options.periodicBroadcastEn_[2] = true;
    options.periodicBroadcastInt_[1] = 600;
    options.periodicBroadcastAddr_[0] = 7;
    options.intNetAlarm_ = 900;
    doc_.IStd().PINO()->NetO(options);
    auto plant = Testing::DemoPlant();
    Node& room = plant->GetPresent(7);
    NodeOpt opt = room.NOpt();
    opt.cpyAdvFrm_ = 3;  // another KC model: repaired away before the save
    opt.cpyBasFrm_ = 9;
    opt.xs_ = 45;
    opt.gr_ = true;
    room.NOpt(opt);
    NodeSt state = room.NSt();
    state.xn_ = 1700000040;
    state.vn_ = 1700003600;
    room.NSt(state);
    auto frm = room.FrmOpt();
    frm[2].frmFreeOpt_ = true;
    frm[2].frmAdvOpt_ = true;
    room.FrmOpt(frm);
    MBNd& meter = room.SubMBNet().GetPresent(5);
    MBNdOpt mopt = meter.NOpt();
    // Flipped instead of set, so that it differs from the model's own default whatever that is. An
    // option that was not stored would come back as the default and fail the comparison.
    mopt.prtOpt_.isLEnd_ = !mopt.prtOpt_.isLEnd_;
    mopt.ntwOpt_.retries_ = 9;
    mopt.ntwOpt_.sPar_ = mbE;
    mopt.cpySubFrm_ = 1;
    meter.NOpt(mopt);
    // `room` and `meter` refer into this plant, so their changes have to be finished before it is
    // handed over.
    GiveNet(doc_, std::move(plant));
    const std::wstring path = Save(doc_, "plant.dvid");

    ASSERT_TRUE(PortableSerialize(Content(other_), path, false));
    DviDocF& read = Content(other_);
    EXPECT_EQ(read.GetPIGph(), saved.GetPIGph());
    EXPECT_EQ(read.GetPIGph().gO.gLF_.Ref().FaceName(), std::wstring(31, L'x'));
    EXPECT_EQ(read.GetPIMFC(), saved.GetPIMFC());
    EXPECT_EQ(other_.IStd().Pass(), doc_.IStd().Pass());
    EXPECT_EQ(other_.IStd().Lng(), 1u);
    EXPECT_EQ(other_.IStd().PrgRows(), 30);
    EXPECT_FALSE(other_.IStd().TimeAsDHMS());
    const NetOpt readOptions = other_.IStd().PINO()->NetO();
    EXPECT_TRUE(readOptions.rxEn_.Ref());
    EXPECT_TRUE(readOptions.periodicBroadcastEn_[2].Ref());
    EXPECT_EQ(readOptions.periodicBroadcastInt_[1].Ref(), 600);
    EXPECT_EQ(readOptions.periodicBroadcastAddr_[0].Ref(), 7);
    EXPECT_EQ(readOptions.intNetAlarm_.Ref(), 900);

    const InstrNet& before = Net(doc_);
    const InstrNet& after = Net(other_);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [address, node] : before.Map().Elements()) {
        SCOPED_TRACE(address);
        const Node& back = after.GetPresent(address);
        EXPECT_EQ(back.NodeInstr().Code(), node.NodeInstr().Code());
        EXPECT_EQ(back.NOpt(), node.NOpt());
        // The two times are compared one by one because the state as a whole does not come back:
        // further down, the loaded node has no valid reading and its link is still to be checked,
        // whatever it was when saved.
        EXPECT_EQ(back.NSt().xn_, node.NSt().xn_);
        EXPECT_EQ(back.NSt().vn_, node.NSt().vn_);
        EXPECT_EQ(back.StOpt(), node.StOpt());
        EXPECT_EQ(back.PltOpt(), node.PltOpt());
        EXPECT_EQ(back.FrmOpt(), node.FrmOpt());
        EXPECT_EQ(back.FrmOptSub(), node.FrmOptSub());
        EXPECT_EQ(back.FrmOptGrp(), node.FrmOptGrp());
        EXPECT_FALSE(back.IsValidRead());
        EXPECT_EQ(back.NSt().link_, InstrLinkStates::to_check);
        ASSERT_EQ(back.CSubMBNet().size(), node.CSubMBNet().size());
        for (const auto& [sad, sub] : node.CSubMBNet().Map().Elements()) {
            const MBNd& subBack = back.CSubMBNet().GetPresent(sad);
            EXPECT_EQ(subBack.NodeInsMB().Code(), sub.NodeInsMB().Code());
            EXPECT_EQ(subBack.NOpt(), sub.NOpt());
            EXPECT_EQ(subBack.FrmOpt(), sub.FrmOpt());
        }
    }
    // Node 7 is a KC20 and node 3 a KC10, so this link does not last. The options of both
    // documents were found equal above, so the saved document has lost it as well. The link to the
    // basics of node 9, a KM30, stays.
    EXPECT_EQ(after.GetPresent(7).NOpt().cpyAdvFrm_.Ref(), 0);
    EXPECT_EQ(after.GetPresent(7).NOpt().cpyBasFrm_.Ref(), 9);
    EXPECT_EQ(after.GetPresent(7).CSubMBNet().GetPresent(5).NOpt().ntwOpt_.retries_, 9);
}

// A document saved by the writer of the library version the program writes
// (escaped and non-ASCII texts in names and formats, a font, a Modbus
// instrument's line options): it reads, and is written again byte for byte.
TEST_F(DocFileTest, ADocumentOfTheCurrentFormIsWrittenBackByteForByte) {
    const std::string stored =
        Testing::TempFolder::Read(std::string(X571M_SOURCE_DIR) + "/tests/fixtures/documents/plant-v18.dvid");
    ASSERT_TRUE(Load(doc_, stored));
    // The byte comparison alone would also pass if reading and writing both left the escapes
    // untouched. This shows that the name was really decoded, including a character beyond 16
    // bits.
    EXPECT_EQ(Net(doc_).GetPresent(7).NOpt().nm_.Ref(), L"K\u00fchlraum <1> & \"A\" 'b' \U0001F9CA");
    EXPECT_EQ(ReadFile(Save(doc_, "again.dvid")), stored);
}

// Forms the writer never puts down but XML allows are read as they always
// were: the same plant, written back as the writer puts it.
TEST_F(DocFileTest, TagsAndTextsInOtherFormsReadAsTheWritersOwn) {
    const std::string stored =
        Testing::TempFolder::Read(std::string(X571M_SOURCE_DIR) + "/tests/fixtures/documents/plant-v18.dvid");
    const std::string tag = "<nm_ class_id=\"42\" tracking_level=\"0\" version=\"0\">";
    // Each variant changes the spelling of one tag or text and not its meaning. Codes 32 and
    // hexadecimal 20 are both the space, so the name is still "Cold room 1".
    const std::map<std::string, std::string> variants = {
        {"spaces around the equals signs and before the end",
         Replaced(stored, tag, "<nm_  class_id = \"42\" tracking_level=\"0\" version=\"0\" >")},
        {"a tab and a line break between attributes",
         Replaced(stored, tag, "<nm_\tclass_id=\"42\"\ntracking_level=\"0\" version=\"0\">")},
        {"a space in a closing tag", Replaced(stored, "</nm_>", "</nm_ >")},
        {"an escaped character in a plain text", Replaced(stored, "<v>Cold room 1</v>", "<v>Cold&#32;room 1</v>")},
        {"a hexadecimal reference", Replaced(stored, "<v>Cold room 1</v>", "<v>Cold&#x20;room 1</v>")},
    };
    for (const auto& [what, text] : variants) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Load(doc_, text));
        // Comparing with the unedited file shows both that the variant was understood and that
        // none of its spelling is carried into the next save.
        EXPECT_EQ(ReadFile(Save(doc_, "again.dvid")), stored);
    }
}

// Texts are decoded a megabyte at a time: wherever a stretch ends (inside a
// reference or a character of several bytes), a long name reads back whole.
TEST_F(DocFileTest, ALongTextReadsBackWholeWhereverItsStretchesEnd) {
    // Its written form: "&lt;" "é" "€" "🧊" "&amp;" "&gt;" "&quot;" "&apos;" "a", 35 bytes.
    const std::wstring pattern = L"<\u00e9\u20ac\U0001F9CA&>\"'a";
    // The pattern has 9 characters here, so the loop stops after 34445 rounds with 310005
    // characters, which take 1205575 bytes when written. That is more than a megabyte, so at least
    // one stretch ends inside the name.
    std::wstring name;
    while (name.size() < 310000) name += pattern;  // some 1.2 MB written
    auto plant = Testing::DemoPlant();
    NodeOpt options = plant->GetPresent(3).NOpt();
    options.nm_ = name;
    plant->GetPresent(3).NOpt(options);
    GiveNet(doc_, std::move(plant));
    const std::string saved = ReadFile(Save(doc_, "long.dvid"));
    // A longer start moves the stretch's end through every byte of the pattern.
    const size_t at = saved.find("<v>&lt;") + 3;
    // 35 shifts are enough, since the written pattern is 35 bytes long and the next shift would
    // repeat the first alignment. The added letters go directly behind the opening tag, before the
    // first reference.
    for (size_t shift = 0; shift < 35; ++shift) {
        SCOPED_TRACE(shift);
        ASSERT_TRUE(Load(other_, saved.substr(0, at) + std::string(shift, 'x') + saved.substr(at)));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both names, over 300000
        // characters each, on a failure.
        EXPECT_TRUE(Net(other_).GetPresent(3).NOpt().nm_.Ref() == std::wstring(shift, L'x') + name);
    }
}

TEST_F(DocFileTest, LoadingPostsNoSignalAndLeavesTheDictionaryToTheShell) {
    doc_.IStd().LngSet(1);
    const std::wstring path = Save(doc_, "plant.dvid");
    // The file stores language 1. With the program set to 0 before the load, a load that switched
    // the dictionary would be seen in the check of the language below.
    SetLanguage(0);
    std::vector<DocSignal> posted;
    SetPostSignalHook([&posted](const PostSignalDoArgs& args) { posted.push_back(args.sig_); });
    // The result is kept and asserted only after the hook is removed. The hook refers to the local
    // vector, and an assertion that left the function earlier would leave it installed with a
    // dangling reference.
    const bool loaded = PortableSerialize(Content(other_), path, false);
    SetPostSignalHook({});
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(other_.IStd().Lng(), 1u);
    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_FALSE(other_.IStd().IsModif());
}

TEST_F(DocFileTest, AFileOfTheOldestLibraryVersionLoadsWithItsNodesAndPasswords) {
    Testing::FakePrompts prompts;
    ASSERT_TRUE(Load(doc_, Fixture()));
    EXPECT_EQ(doc_.IStd().PrgRows(), 20);
    const InstrNet& net = Net(doc_);
    ASSERT_EQ(net.size(), 1u);
    const Node& pump = net.GetPresent(12);
    EXPECT_EQ(pump.NodeInstr().Code(), L"KM30");
    EXPECT_EQ(pump.NOpt().nm_.Ref(), L"Pump room");
    EXPECT_FALSE(pump.NOpt().act_.Ref());
    EXPECT_EQ(pump.NOpt().xs_.Ref(), 120);
    EXPECT_EQ(pump.NOpt().lostLinkDelay_.Ref(), 900);
    EXPECT_EQ(pump.NOpt().cpyBasFrm_.Ref(), 0);
    EXPECT_EQ(pump.StOpt()[0].stTextOpt_, L"Suction");
    EXPECT_EQ(pump.FrmOpt(), Node(L"KM30").FrmOpt());  // positions rebuilt, advanced flags false
    const MBNd& meter = pump.CSubMBNet().GetPresent(4);
    EXPECT_EQ(meter.NOpt().nm_.Ref(), L"Meter 4");
    EXPECT_EQ(meter.NOpt().xs_.Ref(), 30);
    // Options of that version carry no line options: the model's hold.
    EXPECT_EQ(meter.NOpt().prtOpt_, MBNd(L"XM1").NOpt().prtOpt_);
    EXPECT_EQ(meter.NOpt().ntwOpt_, MBNd(L"XM1").NOpt().ntwOpt_);

    // The user and supervisor passwords are separate: neither opens the other's check. Upper and
    // lower case count, and an empty entry opens neither because both are set in this file.
    struct Typed {
        std::wstring text;
        bool user;
        bool supervisor;
    };
    for (const Typed& typed : {Typed{L"geheim", true, false}, Typed{L"Kalt-42", false, true},
                               Typed{L"Geheim", false, false}, Typed{L"", false, false}}) {
        prompts.typedPassword = typed.text;
        EXPECT_EQ(CheckPass(doc_.IStd()), typed.user) << WideToUtf8(typed.text);
        EXPECT_EQ(CheckPassSup(doc_.IStd()), typed.supervisor) << WideToUtf8(typed.text);
    }

    const std::string resaved = ReadFile(Save(doc_, "resaved.dvid"));
    EXPECT_EQ(resaved.find("geheim"), std::string::npos);
    // The old file keeps its passwords in a reversible form. After a save neither the clear text
    // nor that form may remain, only the hash.
    EXPECT_EQ(resaved.find(WideToUtf8(ScramblePass(L"geheim", 2))), std::string::npos);
    EXPECT_EQ(resaved.find("Kalt-42"), std::string::npos);
    EXPECT_NE(resaved.find("<passScrambled>pbkdf2-sha256$"), std::string::npos);
}

TEST_F(DocFileTest, OlderClassVersionsAreReadWithoutTheirLaterElements) {
    const std::string v3 = Fixture();
    // An older file is imitated by two edits that belong together: the class version goes down to
    // 0 and the element that came with version 1 is taken out. One without the other would leave
    // the reader out of step with the text.
    const std::string nodeWithoutSubNetwork =
        Cut(Replaced(v3, "<second class_id=\"30\" tracking_level=\"0\" version=\"1\">",
                     "<second class_id=\"30\" tracking_level=\"0\" version=\"0\">"),
            "<insMBNet_", "</insMBNet_>");
    ASSERT_TRUE(Load(doc_, nodeWithoutSubNetwork));
    EXPECT_EQ(Net(doc_).GetPresent(12).CSubMBNet().size(), 0u);
    EXPECT_EQ(Net(doc_).GetPresent(12).NOpt().nm_.Ref(), L"Pump room");

    const std::string optionsWithoutCopyLinks =
        Cut(Replaced(v3, "<nodeOpt_ class_id=\"41\" tracking_level=\"0\" version=\"1\">",
                     "<nodeOpt_ class_id=\"41\" tracking_level=\"0\" version=\"0\">"),
            "<cpyBasFrm_>", "</cpySubFrm_>");
    ASSERT_TRUE(Load(doc_, optionsWithoutCopyLinks));
    EXPECT_EQ(Net(doc_).GetPresent(12).NOpt().cpyBasFrm_.Ref(), 0);
    // The unchanged interval shows that the options before and around the missing links were still
    // read into their own places, and the next check that the Modbus instrument below the node was
    // read too.
    EXPECT_EQ(Net(doc_).GetPresent(12).NOpt().xs_.Ref(), 120);
    EXPECT_EQ(Net(doc_).GetPresent(12).CSubMBNet().size(), 1u);
}

TEST_F(DocFileTest, AClearPasswordOfTheFirstStoredFormIsReadAsAHash) {
    Testing::FakePrompts prompts;
    // The line break and tabs are part of the search text so that the version changed is that of
    // the password's element and not of another class. Under version 1 the text is the clear
    // password, hence the plain "ge&lt;heim" put in below, which stands for "ge<heim".
    std::string text = Replaced(Fixture(), "tracking_level=\"0\" version=\"2\">\n\t\t\t\t<passScrambled>",
                                "tracking_level=\"0\" version=\"1\">\n\t\t\t\t<passScrambled>");
    text = Replaced(text, WideToUtf8(ScramblePass(L"geheim", 2)), "ge&lt;heim");
    ASSERT_TRUE(Load(doc_, text));
    // The clear text is hashed during the load, so the document in memory does not hold it even
    // before the first save.
    EXPECT_TRUE(IsPasswordHash(doc_.IStd().Pass()));
    prompts.typedPassword = L"ge<heim";
    EXPECT_TRUE(CheckPass(doc_.IStd()));
    prompts.typedPassword = L"geheim";
    EXPECT_FALSE(CheckPass(doc_.IStd()));
}

TEST_F(DocFileTest, ADamagedFileFailsWholeAndChangesNothing) {
    const std::string v3 = Fixture();
    GiveNet(other_, Testing::DemoPlant());
    // A second starting text, written by the program itself. It has what the old fixture lacks: an
    // empty password element and Modbus maps that refer back to a class declared earlier.
    const std::string own = ReadFile(Save(other_, "own.dvid"));
    struct Case {
        std::string what;
        std::string text;
        std::string logged;
    };
    // Each case names the damage, the damaged text and a piece of the log that tells why it
    // failed. The last part keeps a case from passing because the load stopped for some other
    // reason, so a new case should give a message as specific as it can.
    std::vector<Case> cases = {
        {"a model that gained a parameter", Replaced(v3, "<count>9</count>", "<count>8</count>"),
         "Assertion failed: vIPOSt_    .size()==size"},
        {"a Modbus model that lost one", Replaced(v3, "<count>14</count>", "<count>15</count>"),
         "Assertion failed: vMPOSt_    .size()==size"},
        {"a model the catalogue lacks", Replaced(v3, "<code>KM30</code>", "<code>KM99</code>"),
         "what= The catalogue holds no instrument model 'KM99'\n"},
        {"a count no file holds", Replaced(v3, "<count>1</count>", "<count>4000000000</count>"), "More than 254"},
        {"an unknown password version",
         Replaced(v3, "tracking_level=\"0\" version=\"2\">\n\t\t\t\t<passScrambled>",
                  "tracking_level=\"0\" version=\"7\">\n\t\t\t\t<passScrambled>"),
         "what= an exception of type Dravenco::BadPassVersion\n"},
        {"a password that is no hash",
         Replaced(own, "<passScrambled></passScrambled>", "<passScrambled>geheim</passScrambled>"),
         "no password hash"},
        {"the network under another name",
         Replaced(Replaced(v3, "<tm_dhms_", "<tm_dhmz_", 1), "</tm_dhms_>", "</tm_dhmz_>", 1), "what= "},
        {"a cut file", v3.substr(0, v3.size() / 2), "what= "},
        {"a damaged closing root element", Replaced(v3, "</boost_serialization>", "<+boost_serialization"),
         "closing root element"},
        {"no archive", "not a document", "what= "},
        // Tracking the graph options makes the network's pointer name them.
        {"a pointer naming an object read before",
         Replaced(v3, "<pIGph_ class_id=\"1\" tracking_level=\"0\"", "<pIGph_ class_id=\"1\" tracking_level=\"5\""),
         "what= "},
        {"a pointer naming an object read before, with nothing of its own",
         Emptied(Replaced(v3, "<pIGph_ class_id=\"1\" tracking_level=\"0\"",
                          "<pIGph_ class_id=\"1\" tracking_level=\"5\""),
                 "pIN_"),
         "A stored pointer names an object read before"},
        {"bytes that are not UTF-8", Replaced(v3, "Pump room", "Pump \xC3(\xA0room"), "not UTF-8 text"},
        {"a NUL inside a text", Replaced(v3, "Pump room", std::string("Pump\0room", 9)), "NUL character"},
        {"content after the archive", v3 + "<more/>\n", "Content follows the closing root element"},
        {"a reference to no character", Replaced(v3, "Pump room", "Pump&#0;room"), "the reference \"&#0;\" to no character"},
        {"a reference of no name", Replaced(v3, "Pump room", "Pump&nbsp;room"), "the reference \"&nbsp;\" to no character"},
        {"an '&' alone", Replaced(v3, "Pump room", "Pump & room"), "an '&' that starts no reference"},
        {"elements nested deeper than any archive",
         Replaced(v3, "Pump room", [] {
             // These 64 elements alone come to the limit. They stand inside the name of a node, so
             // the levels of the archive around it take the depth beyond 64.
             std::string nested;
             for (int i = 0; i < 64; ++i) nested = "<a>" + nested + "</a>";
             return nested;
         }()),
         "nested deeper than 64 levels"},
        {"a tag longer than any writer puts down", Replaced(v3, "<nm_ ", "<nm_" + std::string(5000, ' ')),
         "a tag longer than 4096 characters"},
        {"a head longer than any writer puts down", Replaced(v3, "<?xml ", "<?xml" + std::string(5000, ' ')),
         "does not begin with the declaration"},
        {"an object id out of turn",
         Replaced(v3, "version=\"0\" object_id=\"_1\">", "version=\"0\" object_id=\"_7\">"), "object id _7"},
    };
    // The class ids of the network's map and of a Modbus map below a node,
    // where the library would read a class by the number the file gives.
    const std::string second = "<mapImpl_ class_id_reference=\"";
    const size_t referenced = own.find(second);
    ASSERT_NE(referenced, std::string::npos);
    // The number depends on the classes written before it, so it is read from the text instead of
    // being fixed here. The conversion stops at the closing quote.
    const int innerId = std::stoi(own.substr(referenced + second.size()));
    // Small steps lead to neighbouring class numbers, the large one far away from them. The
    // network's map and the first Modbus map must carry exactly the number the writer gives, while
    // a later map refers back to a number already declared.
    for (int delta : {1, 2, 1000}) {
        const std::string plus = "+" + std::to_string(delta);
        cases.push_back({"the network map's class id " + plus,
                         Replaced(v3, "<mapImpl_ class_id=\"28\"",
                                  "<mapImpl_ class_id=\"" + std::to_string(28 + delta) + "\""),
                         "where the writer gives 28"});
        cases.push_back({"a Modbus map's class id " + plus,
                         Replaced(v3, "<mapImpl_ class_id=\"66\"",
                                  "<mapImpl_ class_id=\"" + std::to_string(66 + delta) + "\""),
                         "where the writer gives 66"});
        cases.push_back({"a later Modbus map's class id " + plus,
                         Replaced(own, second + std::to_string(innerId) + "\"",
                                  second + std::to_string(innerId + delta) + "\""),
                         "to no class of its own"});
    }
    cases.push_back({"a later Modbus map naming the network map's class",
                     Replaced(own, second + std::to_string(innerId) + "\"", second + "28\""),
                     "to no class of its own"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plant = Testing::DemoPlant();
        GiveNet(doc_, std::move(plant));
        doc_.IStd().PrgRowsSet(33);
        // Filling the document may have marked it as modified. With the mark cleared, finding it
        // set after the load would mean that the failed load touched the document.
        doc_.IStd().IsModifSet(false);
        EXPECT_FALSE(Load(doc_, c.text));
        EXPECT_FALSE(reason_.empty());
        // The load must take over everything or nothing. The demo plant has 3 nodes and the
        // document 33 rows and no password, whereas the old fixture has 1 node, 20 rows and a
        // password, so a partial takeover from it would show.
        EXPECT_EQ(Net(doc_).size(), 3u);
        EXPECT_EQ(doc_.IStd().PrgRows(), 33);
        EXPECT_EQ(doc_.IStd().Pass(), L"");
        EXPECT_FALSE(doc_.IStd().IsModif());
        const std::string log = WideToUtf8(temp_.ErrorLog());
        EXPECT_NE(log.find(" Error in DviDocIHlp::PortableSerialize!"), std::string::npos);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // Such an exception has no text of its own, so the operator gets the general message for a
        // damaged file with the type filled in. "what= " takes 6 characters and the line break 1,
        // which is why 6 are skipped and the length is reduced by 7.
        if (c.logged.starts_with("what= an exception of type "))
            EXPECT_EQ(reason_, WideToUtf8(Translate(L"CTW_Doc_damaged", {Utf8ToWide(c.logged.substr(6, c.logged.size() - 7))})));
    }
}

TEST_F(DocFileTest, LoadingKeepsEachNodesOptionsWhereItsCopyLinksPointAtOthers) {
    auto plant = Testing::DemoPlant();
    auto machineRoom = plant->GetPresent(9).NOpt();
    // An interval of 77 marks the machine room. If loading carried out the copy link, node 3 would
    // take over this value.
    machineRoom.xs_ = 77;
    plant->GetPresent(9).NOpt(machineRoom);
    GiveNet(other_, std::move(plant));
    const NodeOpt coldRoom = Net(other_).GetPresent(3).NOpt();
    std::string text = ReadFile(Save(other_, "own.dvid"));
    // The first node's links, to the machine room's basics and cold room 2's instruments.
    for (const auto& [link, to] : {std::pair{"<cpyBasFrm_>", "9"}, std::pair{"<cpySubFrm_>", "7"}}) {
        // The first "<v>0</v>" behind the link's tag is its unset value, 8 characters long. Node 3
        // has the lowest address and comes first in the file, so the first hit of the link belongs
        // to it.
        const size_t value = text.find("<v>0</v>", text.find(link));
        text.replace(value, 8, std::string("<v>") + to + "</v>");
    }
    ASSERT_TRUE(Load(doc_, text)) << WideToUtf8(temp_.ErrorLog());
    Node& loaded = Net(doc_).GetPresent(3);
    EXPECT_EQ(loaded.NOpt().cpyBasFrm_.Ref(), 9);
    EXPECT_EQ(loaded.NOpt().cpySubFrm_.Ref(), 7);
    EXPECT_EQ(loaded.NOpt().xs_.Ref(), coldRoom.xs_.Ref());
    // The link names node 7, which has Modbus instruments, yet node 3 gets none of them: a load
    // keeps the links as numbers and copies nothing along them.
    EXPECT_EQ(loaded.SubMBNet().size(), 0u);
    EXPECT_FALSE(doc_.IStd().IsModif());
}

// A folder named in Latin-1 (its name reaches us as the file picker lists it):
// the document is saved where it was opened, reads back, and finds its alarm
// script beside it.
TEST_F(DocFileTest, ADocumentInAFolderWhoseNameIsNoUtf8KeepsItsFolder) {
    // The literal is split before the "C" because that letter is a hexadecimal digit and would
    // otherwise be taken into the escape. The bytes FC and B0 standing alone are not valid UTF-8.
    const std::string latin1 = "K\xFChlraum \xB0" "C";
    std::filesystem::permissions(WriteFile(latin1 + "/alarm.bat", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran\"\n"),
                                 std::filesystem::perms::owner_all);
    HeadlessDoc doc(temp_.Wide(latin1 + "/plant.dvid"));
    doc.Open();
    GiveNet(doc, Testing::DemoPlant());
    EXPECT_EQ(doc.IStd().Folder(), temp_.Wide(latin1));
    ASSERT_TRUE(PortableSerialize(Content(doc), doc.IStd().RDviDocF().RDviDoc().PathName(), true));
    // Looked up with the raw bytes of the name, so the wide path must have been turned back into
    // exactly these bytes and not into a similar folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / latin1 / "plant.dvid"));
    ASSERT_TRUE(PortableSerialize(Content(other_), temp_.Wide(latin1 + "/plant.dvid"), false));
    EXPECT_EQ(Net(other_).size(), 3u);

    TestTheAlarm(&doc.IStd());
    // The script runs as a process of its own and may finish later, so the result is awaited. It
    // writes its arguments next to itself, which shows that the script of this folder was the one
    // started.
    EXPECT_TRUE(Testing::Eventually([&] { return ReadFile(folder_ / latin1 / "ran") == "1 0 0 test_room 0 test_alarm\n"; }));
    EXPECT_EQ(temp_.ErrorLog(), L"");
}

TEST_F(DocFileTest, AFailedSaveLeavesThePreviousFileAsItWas) {
    GiveNet(doc_, Testing::DemoPlant());
    const std::wstring path = Save(doc_, "plant.dvid");
    const std::string before = ReadFile(path);
    std::wstring error;
    const bool saved = SaveWideTextSafely(
        path,
        [&](std::wostream& out) {
            WriteDocument(Content(doc_), out);
            // Thrown after the whole document was written, the latest moment a writer can fail:
            // even complete output must not replace the file once an error is reported.
            throw std::runtime_error("disk pulled out");
        },
        error);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, L"disk pulled out");
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 4);  // the logs and the file

    // Both ways the reason reaches the caller, for the operator's message.
    const std::wstring nowhere = temp_.Wide("missing/plant.dvid");
    // The parent folder does not exist, so both directions fail, saving when it creates the file
    // and loading when it opens it. Either has to throw, and returning without an exception counts
    // as a failure.
    for (const bool save : {true, false}) {
        try {
            PortableSerialize(Content(doc_), nowhere, save);
            ADD_FAILURE() << save;
        } catch (const DocFileFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find("No such file or directory"), std::string::npos);
        }
    }
    const std::wstring log = temp_.ErrorLog();
    EXPECT_NE(log.find(nowhere), std::wstring::npos);
    EXPECT_NE(log.find(L"No such file or directory"), std::wstring::npos);
    // The failed load among the two attempts has left the document's own three nodes in place.
    EXPECT_EQ(Net(doc_).size(), 3u);
}

}  // namespace
}  // namespace Dravenco
