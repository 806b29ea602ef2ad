// Every stored field of an instrument under its own name in the document
// archive. A save and a reload cannot see two fields swapped, as the swap is
// the same both ways: each field is changed alone, and exactly the element of
// its name must change in the file, and read back into that field alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <boost/serialization/nvp.hpp>

#include "core/Utf8TextStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNet.h"
#include "network/NodeArchive.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

using boost::serialization::make_nvp;

// Writes the network to an archive in memory and returns the text as UTF-8, so that two saves can
// be compared line by line.
std::string Stored(const InstrNet& net) {
    std::wostringstream out;
    {
        // The inner block ends the archive's life before the text is taken: a Boost XML archive
        // writes its closing tag on destruction, and without the block that tag would be missing.
        DocOArchive archive(out, boost::archive::no_codecvt);
        NetOptForm form;
        // The form takes a pointer to a mutable network, so the const is cast away. The network is
        // only saved here, not changed.
        form.saved = const_cast<InstrNet*>(&net);
        archive << make_nvp("net", static_cast<const NetOptForm&>(form));
    }
    return WideToUtf8(out.str());
}

// The counterpart of Stored: the same element name "net" and the same archive flag, with the
// network arriving in the form's other member.
std::unique_ptr<InstrNet> Read(const std::string& text) {
    Utf8WideIStream in(text);
    DocIArchive archive(in, boost::archive::no_codecvt);
    NetOptForm form;
    archive >> make_nvp("net", form);
    // Ownership passes to the caller. The move has to be written out, as a member of a local
    // object isn't moved implicitly on return.
    return std::move(form.loaded);
}

// A cold room at 7 with a meter at 5.
std::unique_ptr<InstrNet> Plant() {
    // Each call builds a new network, so a change made for one field can't leak into the next. The
    // catalogue must be loaded before the call.
    auto net = std::make_unique<InstrNet>();
    Node room(L"KC20");
    room.SubMBNet().InsertNew(5, MBNd(L"XM1"));
    // The meter goes in before this line because the room is moved from here.
    net->InsertNew(7, std::move(room));
    return net;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The elements open at the line, outermost first: the archive writes one
// element a line, each level one tab deeper.
std::vector<std::string> ElementsOpenAt(const std::vector<std::string>& lines, size_t at) {
    // Keeps a stack of element names while walking down from the first line. With net at depth 0,
    // a at depth 1 and b at depth 2, a further element c at depth 1 cuts the stack to one name and
    // gives net, c.
    std::vector<std::string> open;
    for (size_t i = 0; i <= at; ++i) {
        const std::string& line = lines[i];
        const size_t tabs = line.find_first_not_of('\t');
        // Blank lines, plain text and closing tags don't touch the stack. A closed element is
        // dropped when the next one opens at its depth or above.
        if (tabs == std::string::npos || line[tabs] != '<' || line.compare(tabs, 2, "</") == 0) continue;
        // The minimum lets the stack shrink but not grow, so a line that skips a level adds no
        // empty names. Header lines at depth 0 are replaced in the same way by the first real
        // element.
        open.resize(std::min(open.size(), tabs));
        // The name runs from behind the bracket to the first space, closing bracket or slash, so
        // attributes and values on the line are left out.
        open.push_back(line.substr(tabs + 1, line.find_first_of(" >/", tabs + 1) - tabs - 1));
    }
    return open;
}

// Splits at white space, so the opening tag's text lands in the front words and the closing tag
// sticks to the last one. Positions counted from the end don't depend on how many words the tag
// takes.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A change of the room, or of its meter: options, state and display vectors
// carry the same names in both, so one change is written for both.
using Change = std::function<void(Node& room)>;

// The edit is compiled for both Node and MBNd whatever the flag says, as the choice is made at run
// time. Edits are therefore generic lambdas that use members both types have.
template <typename Edit>
Change Instrument(bool meter, Edit edit) {
    // Captured by value, because the returned function is stored in a table and called long after
    // this one has returned.
    return [meter, edit](Node& room) {
        if (meter) edit(room.SubMBNet().GetPresent(5));
        else edit(room);
    };
}
template <typename Edit>
Change Options(bool meter, Edit edit) {
    // The options are read, changed and set again as a whole, so the fields not edited go back
    // with the values they had.
    return Instrument(meter, [edit](auto& n) {
        auto o = n.NOpt();
        edit(o);
        n.NOpt(o);
    });
}
template <typename Edit>
Change State(bool meter, Edit edit) {
    // As with the options, the whole state is written back with one field changed.
    return Instrument(meter, [edit](auto& n) {
        auto s = n.NSt();
        edit(s);
        n.NSt(s);
    });
}
// The entry of the first parameter in one of the display vectors.
enum class Display { status, plot, form, formSub, formGroup };
template <Display vector, typename Edit>
Change FirstEntry(bool meter, Edit edit) {
    // The display vector is a template argument, so the branches for the other vectors are
    // discarded at compile time and the edit meets just the entry type it was written for.
    return Instrument(meter, [edit](auto& n) {
        // Takes the vector by value and returns it changed, ready to be set again. The vector must
        // hold at least one entry, as entry 0 is used without a check.
        const auto editFirst = [&edit](auto entries) {
            edit(entries[0]);
            return entries;
        };
        if constexpr (vector == Display::status) n.StOpt(editFirst(n.StOpt()));
        if constexpr (vector == Display::plot) n.PltOpt(editFirst(n.PltOpt()));
        if constexpr (vector == Display::form) n.FrmOpt(editFirst(n.FrmOpt()));
        // The requires test lets an instrument type without this vector compile, where the change
        // then does nothing. FieldsOf offers these fields for the room alone, since a change
        // without effect would fail the count of changed lines.
        if constexpr (vector == Display::formSub && requires { n.FrmOptSub(); }) n.FrmOptSub(editFirst(n.FrmOptSub()));
        if constexpr (vector == Display::formGroup && requires { n.FrmOptGrp(); }) n.FrmOptGrp(editFirst(n.FrmOptGrp()));
    });
}

// The name is the element expected in the archive, and the change alters that one field in a plant
// made by Plant().
struct Field {
    std::string name;
    Change change;
};

std::vector<Field> FieldsOf(bool meter) {
    // A new value must differ from the default, or no line of the file changes: flags are flipped,
    // and numbers are unlike one another, so a value that turns up in the wrong field is noticed.
    // The link addresses 201, 209 and 210 name nothing in the plant, and the archive must keep
    // them as they are.
    std::vector<Field> fields = {
        {"nm_", Options(meter, [](auto& o) { o.nm_ = L"Changed name"; })},
        {"act_", Options(meter, [](auto& o) { o.act_ = !o.act_.Ref(); })},
        {"cpyAdvFrm_", Options(meter, [](auto& o) { o.cpyAdvFrm_ = 201; })},
        {"lostLinkDelay_", Options(meter, [](auto& o) { o.lostLinkDelay_ = 202; })},
        {"actOnLinkAlarm_", Options(meter, [](auto& o) { o.actOnLinkAlarm_ = !o.actOnLinkAlarm_.Ref(); })},
        {"xr_", Options(meter, [](auto& o) { o.xr_ = !o.xr_.Ref(); })},
        {"xs_", Options(meter, [](auto& o) { o.xs_ = 203; })},
        {"xt_", Options(meter, [](auto& o) { o.xt_ = !o.xt_.Ref(); })},
        {"yr_", Options(meter, [](auto& o) { o.yr_ = !o.yr_.Ref(); })},
        {"ys_", Options(meter, [](auto& o) { o.ys_ = 204; })},
        {"yt_", Options(meter, [](auto& o) { o.yt_ = !o.yt_.Ref(); })},
        {"gr_", Options(meter, [](auto& o) { o.gr_ = !o.gr_.Ref(); })},
        {"gs_", Options(meter, [](auto& o) { o.gs_ = 205; })},
        {"gt_", Options(meter, [](auto& o) { o.gt_ = !o.gt_.Ref(); })},
        {"hr_", Options(meter, [](auto& o) { o.hr_ = !o.hr_.Ref(); })},
        {"hs_", Options(meter, [](auto& o) { o.hs_ = 206; })},
        {"ht_", Options(meter, [](auto& o) { o.ht_ = !o.ht_.Ref(); })},
        {"pr_", Options(meter, [](auto& o) { o.pr_ = !o.pr_.Ref(); })},
        {"ps_", Options(meter, [](auto& o) { o.ps_ = 207; })},
        {"vr_", Options(meter, [](auto& o) { o.vr_ = !o.vr_.Ref(); })},
        {"vs_", Options(meter, [](auto& o) { o.vs_ = 208; })},
        {"cpyBasFrm_", Options(meter, [](auto& o) { o.cpyBasFrm_ = 209; })},
        {"cpySubFrm_", Options(meter, [](auto& o) { o.cpySubFrm_ = 210; })},
        {"xn_", State(meter, [](auto& s) { s.xn_ = 1700000001; })},
        {"yn_", State(meter, [](auto& s) { s.yn_ = 1700000002; })},
        {"gn_", State(meter, [](auto& s) { s.gn_ = 1700000003; })},
        {"hn_", State(meter, [](auto& s) { s.hn_ = 1700000004; })},
        {"pn_", State(meter, [](auto& s) { s.pn_ = 1700000005; })},
        {"vn_", State(meter, [](auto& s) { s.vn_ = 1700000006; })},
        {"stTextOpt_", FirstEntry<Display::status>(meter, [](auto& e) { e.stTextOpt_ = L"Changed"; })},
        {"stDefOpt_", FirstEntry<Display::status>(meter, [](auto& e) { e.stDefOpt_ = !e.stDefOpt_; })},
        {"pltTextOpt_", FirstEntry<Display::plot>(meter, [](auto& e) { e.pltTextOpt_ = L"Changed"; })},
        {"pltDefOpt_", FirstEntry<Display::plot>(meter, [](auto& e) { e.pltDefOpt_ = !e.pltDefOpt_; })},
        {"frmTextOpt_", FirstEntry<Display::form>(meter, [](auto& e) { e.frmTextOpt_ = L"Changed"; })},
        {"frmDefOpt_", FirstEntry<Display::form>(meter, [](auto& e) { e.frmDefOpt_ = !e.frmDefOpt_; })},
        {"frmFreeOpt_", FirstEntry<Display::form>(meter, [](auto& e) { e.frmFreeOpt_ = !e.frmFreeOpt_; })},
        {"frmNewCol_", FirstEntry<Display::form>(meter, [](auto& e) { e.frmNewCol_ = !e.frmNewCol_; })},
        {"frmAdvOpt_", FirstEntry<Display::form>(meter, [](auto& e) { e.frmAdvOpt_ = !e.frmAdvOpt_; })},
    };
    // The sub and group display vectors are tried on the room alone. The fields above run for both
    // instruments.
    if (!meter) {
        const std::vector<Field> roomOnly = {
            {"frmTextOptSub_", FirstEntry<Display::formSub>(meter, [](auto& e) { e.frmTextOptSub_ = L"Changed"; })},
            {"frmDefOptSub_", FirstEntry<Display::formSub>(meter, [](auto& e) { e.frmDefOptSub_ = !e.frmDefOptSub_; })},
            {"frmSubNewCol_", FirstEntry<Display::formSub>(meter, [](auto& e) { e.frmSubNewCol_ = !e.frmSubNewCol_; })},
            {"frmAdvOptSub_", FirstEntry<Display::formSub>(meter, [](auto& e) { e.frmAdvOptSub_ = !e.frmAdvOptSub_; })},
            {"frmTextOptGrp_", FirstEntry<Display::formGroup>(meter, [](auto& e) { e.frmTextOptGrp_ = L"Changed"; })},
            {"frmDefOptGrp_", FirstEntry<Display::formGroup>(meter, [](auto& e) { e.frmDefOptGrp_ = !e.frmDefOptGrp_; })},
            {"frmGrpNewCol_", FirstEntry<Display::formGroup>(meter, [](auto& e) { e.frmGrpNewCol_ = !e.frmGrpNewCol_; })},
            {"frmAdvOptGrp_", FirstEntry<Display::formGroup>(meter, [](auto& e) { e.frmAdvOptGrp_ = !e.frmAdvOptGrp_; })},
        };
        fields.insert(fields.end(), roomOnly.begin(), roomOnly.end());
    }
    return fields;
}

// The meter's line options travel as a text inside its element "AnySer", in
// this order, each field a word of its own counted from the text's end.
std::vector<std::pair<Field, size_t>> LineOptions() {
    // Takes a plain function pointer, which suits the lambdas below as they capture nothing. The
    // returned change holds the pointer and edits the meter directly, with no choice between room
    // and meter.
    const auto line = [](void (*edit)(MBNdOpt&)) -> Change {
        return [edit](Node& room) {
            MBNd& meter = room.SubMBNet().GetPresent(5);
            MBNdOpt o = meter.NOpt();
            edit(o);
            meter.NOpt(o);
        };
    };
    // The number is the word's position from the end, with 1 for the last. Positions 15 to 10
    // belong to prtOpt_ and 7 to 1 to ntwOpt_. No case here changes the words at 8 and 9, so the
    // numbering skips from 10 to 7.
    return {
        {{"isLEnd_", line([](MBNdOpt& o) { o.prtOpt_.isLEnd_ = !o.prtOpt_.isLEnd_; })}, 15},
        {{"isSkip2_", line([](MBNdOpt& o) { o.prtOpt_.isSkip2_ = !o.prtOpt_.isSkip2_; })}, 14},
        {{"isWrite1_", line([](MBNdOpt& o) { o.prtOpt_.isWrite1_ = !o.prtOpt_.isWrite1_; })}, 13},
        {{"noCRC_", line([](MBNdOpt& o) { o.prtOpt_.noCRC_ = !o.prtOpt_.noCRC_; })}, 12},
        {{"noLen_", line([](MBNdOpt& o) { o.prtOpt_.noLen_ = !o.prtOpt_.noLen_; })}, 11},
        {{"noSam_", line([](MBNdOpt& o) { o.prtOpt_.noSam_ = !o.prtOpt_.noSam_; })}, 10},
        {{"sPar_", line([](MBNdOpt& o) { o.ntwOpt_.sPar_ = 2; })}, 7},
        {{"diag_", line([](MBNdOpt& o) { o.ntwOpt_.diag_ = !o.ntwOpt_.diag_; })}, 6},
        {{"hang_", line([](MBNdOpt& o) { o.ntwOpt_.hang_ = !o.ntwOpt_.hang_; })}, 5},
        {{"noPar_", line([](MBNdOpt& o) { o.ntwOpt_.noPar_ = !o.ntwOpt_.noPar_; })}, 4},
        {{"retries_", line([](MBNdOpt& o) { o.ntwOpt_.retries_ = 9; })}, 3},
        {{"timeout_", line([](MBNdOpt& o) { o.ntwOpt_.timeout_ = 99; })}, 2},
        {{"mbTmout_", line([](MBNdOpt& o) { o.ntwOpt_.mbTmout_ = 7; })}, 1},
    };
}

// The one line of the changed file that differs from the unchanged one.
struct ChangedLine {
    std::vector<std::string> open;  // its elements, outermost first
    std::string before, after;
};

ChangedLine TheChangedLine(const std::string& unchanged, const std::string& changed) {
    const std::vector<std::string> was = Lines(unchanged), is = Lines(changed);
    // A line added or removed would shift all that follow, so the counts are compared first. These
    // are EXPECT checks because an ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(is.size(), was.size());
    ChangedLine found;
    size_t differing = 0;
    for (size_t i = 0; i < std::min(was.size(), is.size()); ++i) {
        if (was[i] == is[i]) continue;
        // Keeps the first difference and goes on counting, so that a change reaching two lines is
        // reported below instead of hidden.
        if (differing++ == 0) found = {ElementsOpenAt(is, i), was[i], is[i]};
    }
    // With no difference at all the result has no open elements, which callers must check before
    // they use it.
    EXPECT_EQ(differing, 1u) << "lines changed";
    return found;
}

// What a reload gives back: the instrument as changed, field for field.
void ExpectReadBackAsChanged(const std::string& stored, const InstrNet& changed) {
    // Finding the right name in the file says nothing about loading, so the text is read into a
    // new network and compared with the changed one. A value loaded into a neighbouring field
    // shows up as two unequal fields.
    const std::unique_ptr<InstrNet> read = Read(stored);
    const Node& room = read->GetPresent(7);
    const Node& was = changed.GetPresent(7);
    EXPECT_EQ(room.NOpt(), was.NOpt());
    EXPECT_EQ(room.NSt(), was.NSt());
    EXPECT_EQ(room.StOpt(), was.StOpt());
    EXPECT_EQ(room.PltOpt(), was.PltOpt());
    EXPECT_EQ(room.FrmOpt(), was.FrmOpt());
    EXPECT_EQ(room.FrmOptSub(), was.FrmOptSub());
    EXPECT_EQ(room.FrmOptGrp(), was.FrmOptGrp());
    // The meter is compared even when the room was changed, and the reverse, so a change can't
    // spill from one to the other unseen.
    const MBNd& meter = room.CSubMBNet().GetPresent(5);
    const MBNd& meterWas = was.CSubMBNet().GetPresent(5);
    EXPECT_EQ(meter.NOpt(), meterWas.NOpt());
    EXPECT_EQ(meter.NSt(), meterWas.NSt());
    EXPECT_EQ(meter.StOpt(), meterWas.StOpt());
    EXPECT_EQ(meter.PltOpt(), meterWas.PltOpt());
    EXPECT_EQ(meter.FrmOpt(), meterWas.FrmOpt());
}

class StoredFields : public testing::Test {
protected:
    StoredFields() {
        // Comes before Plant(), whose instruments are built from catalogue codes.
        Testing::LoadDemoCatalogue();
        unchanged_ = Stored(*Plant());
    }
    // The archive of the untouched plant, made anew for each test and compared with the save of
    // each changed plant.
    std::string unchanged_;
};

TEST_F(StoredFields, EachFieldIsStoredUnderItsOwnName) {
    // Room and meter use the same element names, so both are run and told apart further down by
    // the element around them.
    for (const bool meter : {false, true}) {
        for (const Field& field : FieldsOf(meter)) {
            SCOPED_TRACE((meter ? "meter's " : "room's ") + field.name);
            auto plant = Plant();
            field.change(plant->GetPresent(7));
            const std::string stored = Stored(*plant);
            const ChangedLine line = TheChangedLine(unchanged_, stored);
            // The element itself, or the value holder "v" inside it, below the meter's network or not.
            const auto& open = line.open;
            // Some values sit one level deeper in "v". For a path ending in xs_, v the index is
            // size - 2 and points at xs_, and for a path ending in nm_ it is size - 1.
            const size_t at = !open.empty() && open.back() == "v" ? open.size() - 2 : open.size() - 1;
            // With an empty path, or one holding nothing but "v", the unsigned subtraction wraps
            // to a huge number. This check then ends the test before open[at] is read.
            ASSERT_LT(at, open.size()) << line.after;
            EXPECT_EQ(open[at], field.name) << line.after;
            // Tells a meter's field from the room's field of the same name: the meter's lies
            // inside one insMBNet_, the room's inside none.
            EXPECT_EQ(std::count(open.begin(), open.end(), "insMBNet_"), meter ? 1 : 0) << line.after;
            ExpectReadBackAsChanged(stored, *plant);
        }
    }
}

TEST_F(StoredFields, EachLineOptionOfTheMeterHasItsOwnPlaceInItsText) {
    // Here the element name can't tell the fields apart, as they share a single text. The position
    // of the changed word takes its place as the proof.
    for (const auto& [field, fromTheEnd] : LineOptions()) {
        SCOPED_TRACE(field.name);
        auto plant = Plant();
        field.change(plant->GetPresent(7));
        const std::string stored = Stored(*plant);
        const ChangedLine line = TheChangedLine(unchanged_, stored);
        // back() needs at least one element, and there is none if the change left the file as it
        // was.
        ASSERT_FALSE(line.open.empty());
        EXPECT_EQ(line.open.back(), "AnySer");
        const std::vector<std::string> was = Words(line.before), is = Words(line.after);
        // Equal counts make the index k valid in both lines and keep positions from the end
        // comparable.
        ASSERT_EQ(is.size(), was.size());
        ASSERT_GE(is.size(), fromTheEnd);
        // Positions are noted from the end: with 20 words, a change at index 18 is recorded as 20
        // - 18 = 2, the place of timeout_. Comparing the whole list also fails if a second word
        // changed.
        std::vector<size_t> differing;
        for (size_t k = 0; k < is.size(); ++k)
            if (is[k] != was[k]) differing.push_back(is.size() - k);
        EXPECT_EQ(differing, std::vector<size_t>{fromTheEnd}) << line.after;
        // The right place in the text isn't enough: the reload must also take each word back into
        // the field it came from.
        ExpectReadBackAsChanged(stored, *plant);
    }
}

}  // namespace
}  // namespace Dravenco
