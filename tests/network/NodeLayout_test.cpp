#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/Groups.h"
#include "catalogue/InstrTables.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "core/Dictionary.h"
#include "network/FrameLayout.h"
#include "network/Node.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;

namespace {

class NodeLayout : public testing::Test {
protected:
    void SetUp() override {
        Testing::LoadDemoCatalogue();
        language_ = GetLanguage();
    }
    void TearDown() override { SetLanguage(language_); }

    int language_ = 0;
};

std::vector<uint32_t> SubRuns(const Node& node) {
    std::vector<uint32_t> runs;
    for (const auto& frm : node.FrmOpt()) runs.push_back(frm.frmSubPos_);
    return runs;
}

// The layouts of the demo models, worked out by hand from their tables.
struct LayoutCase {
    std::wstring code;
    std::vector<uint32_t> subRunOfParameter;
    std::vector<uint32_t> groupRunOfSubRun;
    std::vector<std::wstring> groupCaptions;
    std::vector<bool> groupShown;      // the group's first parameter is settable
    std::vector<bool> groupNewColumn;  // it begins where the settings begin
    std::vector<bool> subShown;        // the run's first parameter is readable
};

TEST_F(NodeLayout, EachDemoModelGetsItsGroupAndSubGroupRuns) {
    SetLanguage(0);
    ASSERT_EQ(GetLanguages()[0].first, L"EN");
    const LayoutCase cases[] = {
        {L"KC10",
         {0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 10, 10},
         {0, 0, 0, 1, 1, 2, 3, 3, 4, 5, 5},
         {L"Readings", L"Temperature control", L"Humidity control", L"Defrost and delays", L"Alarms", L"Service"},
         {false, true, true, true, true, true},
         {false, true, false, false, false, false},
         {true, true, true, false, false, false, false, false, false, false, false}},
        // Its late addition stays out of the model's parameters.
        {L"KC20",
         {0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 6, 7, 7, 7, 7, 8, 8, 9, 9, 9, 10, 11, 11},
         {0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 6},
         {L"Readings", L"Temperature control", L"Humidity control", L"Ethylene and ripening", L"Defrost and delays",
          L"Alarms", L"Service"},
         {false, true, true, true, true, true, true},
         {false, true, false, false, false, false, false},
         {true, true, true, true, false, false, false, false, false, false, false, false}},
        // Power and energy comes back at the end: a second, separate sub-group
        // and group run, inside the settings, so no new column there.
        {L"KM30",
         {0, 0, 0, 1, 1, 1, 2, 3, 4},
         {0, 0, 1, 2, 3},
         {L"Energy", L"Readings", L"Service", L"Energy"},
         {false, false, true, true},
         {false, false, true, false},
         {true, true, true, false, false}},
    };
    ASSERT_EQ(std::size(cases), InstrTable().size()) << "a demo model without a case";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Node node(c.code);
        EXPECT_EQ(SubRuns(node), c.subRunOfParameter);
        std::vector<uint32_t> groupRuns;
        std::vector<bool> subShown, subNewColumn;
        for (const auto& sub : node.FrmOptSub()) {
            groupRuns.push_back(sub.frmGrpPos_);
            subShown.push_back(sub.frmDefOptSub_);
            subNewColumn.push_back(sub.frmSubNewCol_);
            EXPECT_FALSE(sub.frmAdvOptSub_);
        }
        EXPECT_EQ(groupRuns, c.groupRunOfSubRun);
        EXPECT_EQ(subShown, c.subShown);
        // No demo model passes from settings back to readings.
        EXPECT_EQ(subNewColumn, std::vector<bool>(c.subShown.size(), false));
        std::vector<std::wstring> captions;
        std::vector<bool> groupShown, groupNewColumn;
        for (const auto& group : node.FrmOptGrp()) {
            captions.push_back(group.frmTextOptGrp_);
            groupShown.push_back(group.frmDefOptGrp_);
            groupNewColumn.push_back(group.frmGrpNewCol_);
            EXPECT_FALSE(group.frmAdvOptGrp_);
        }
        EXPECT_EQ(captions, c.groupCaptions);
        EXPECT_EQ(groupShown, c.groupShown);
        EXPECT_EQ(groupNewColumn, c.groupNewColumn);
        for (const auto& frm : node.FrmOpt()) {
            EXPECT_TRUE(frm.frmDefOpt_);
            EXPECT_FALSE(frm.frmFreeOpt_ || frm.frmNewCol_ || frm.frmAdvOpt_);
        }
    }
}

TEST_F(NodeLayout, CaptionsKeepTheLanguageOfTheirNode) {
    ASSERT_GE(GetLanguages().size(), 2u);
    SetLanguage(1);
    const Node italian(L"KM30");
    SetLanguage(0);
    const Node english(L"KM30");
    EXPECT_EQ(italian.FrmOptGrp()[0].frmTextOptGrp_, L"Energia");
    EXPECT_EQ(italian.FrmOptSub()[1].frmTextOptSub_, L"Linea");
    EXPECT_EQ(english.FrmOptGrp()[0].frmTextOptGrp_, L"Energy");
    EXPECT_EQ(english.FrmOptSub()[1].frmTextOptSub_, L"Line");
}

// A parameter of the demo sub-group named, readable or settable.
class GroupedPar : public Testing::HandMadeInstrPar {
public:
    GroupedPar(const std::wstring& subGroup, bool settable)
        : HandMadeInstrPar(std::make_shared<RTP<CharOne>>(), {.read = !settable, .set = settable}),
          sub_(GroupSubAt(subGroup)) {}
    const GroupSubXML& SubGroup() const override { return sub_; }

private:
    const GroupSubXML& sub_;
};

TEST_F(NodeLayout, NewColumnsWhereTheListPassesBetweenSettingsAndReadings) {
    // Set points (settings), Differentials (readings) in the same group, then
    // Humidity set points: settings, readings inside one sub-group, settings.
    const GroupedPar p0(L"SG_TC_SP", true), p1(L"SG_TC_DI", false), p2(L"SG_HC_SP", true), p3(L"SG_HC_SP", false),
        p4(L"SG_HC_SP", true);
    const FrameLayout layout = NewFrameLayout({&p0, &p1, &p2, &p3, &p4});

    ASSERT_EQ(layout.sub.size(), 3u);
    EXPECT_FALSE(layout.sub[0].frmSubNewCol_);  // nothing for the first parameter
    EXPECT_TRUE(layout.sub[1].frmSubNewCol_);   // from settings to readings
    EXPECT_FALSE(layout.sub[2].frmSubNewCol_);  // a sub-group of settings: its group proposes
    ASSERT_EQ(layout.grp.size(), 2u);
    EXPECT_FALSE(layout.grp[0].frmGrpNewCol_);
    EXPECT_TRUE(layout.grp[1].frmGrpNewCol_);   // from readings to settings
    // Changes inside a run propose nothing.
    std::vector<uint32_t> runs;
    for (const auto& frm : layout.frm) runs.push_back(frm.frmSubPos_);
    EXPECT_EQ(runs, (std::vector<uint32_t>{0, 1, 2, 2, 2}));
}

TEST_F(NodeLayout, TheRunPositionsAreDerivedWhateverTheSetterIsGiven) {
    Node node(L"KM30");
    const std::vector<uint32_t> derived = SubRuns(node);
    std::vector<InstrParOptFrm> frm = node.FrmOpt();
    for (auto& f : frm) f.frmSubPos_ = 99;
    frm[2].frmTextOpt_ = L"kept";
    node.FrmOpt(frm);
    EXPECT_EQ(SubRuns(node), derived);
    EXPECT_EQ(node.FrmOpt()[2].frmTextOpt_, L"kept");

    std::vector<InstrParOptFrmSub> sub = node.FrmOptSub();
    for (auto& s : sub) s.frmGrpPos_ = 99;
    node.FrmOptSub(sub);
    std::vector<uint32_t> groupRuns;
    for (const auto& s : node.FrmOptSub()) groupRuns.push_back(s.frmGrpPos_);
    EXPECT_EQ(groupRuns, (std::vector<uint32_t>{0, 0, 1, 2, 3}));
}

}  // namespace
