// The rules of the settings export and import dialogs, with the file pickers answered by a script.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "tests/support/FakePrompts.h"
#include "tests/views/SettingsFixture.h"
#include "views/SettingsDialogState.h"
#include "views/SettingsPickers.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// The dialog states are never handed prompts_, yet their picker calls are recorded in it and
// answered from it.
class SettingsDialogs : public SettingsTest {
protected:
    FakePrompts prompts_;
};

}  // namespace

TEST_F(SettingsDialogs, ExportAcceptsOnlyOkWithATargetThatIsNotTheTemplate) {
    // Acceptance needs OK, a target that is not empty and a target that is not the template. The
    // two paths are compared as places and not as plain text, so a leading "./" does not get round
    // the rule, while a different letter case counts as another file.
    struct Case {
        const char* what;
        bool ok;
        const wchar_t* templatePath;
        const wchar_t* target;
        bool accepted;
    } cases[] = {
        {"target is the template", true, L"t.xls", L"t.xls", false},
        {"target spelt otherwise", true, L"t.xls", L"./t.xls", false},
        {"target in another letter case", true, L"t.xls", L"T.xls", true},
        {"empty target", true, L"t.xls", L"", false},
        {"no template", true, L"", L"out.xls", true},
        {"cancelled", false, L"", L"out.xls", false},
    };
    for (const Case& c : cases) {
        SettingExportState state(document_.Network(), 3, 0);
        state.args.template_ = c.templatePath;
        state.args.saveAs_ = c.target;
        EXPECT_EQ(state.Result(c.ok).accepted_.value, c.accepted) << c.what;
    }
    // An import has no target to compare; it needs only OK and an origin. Result decides anew at
    // each call, so cancelling after an accepted call gives false.
    SettingImportState import;
    EXPECT_FALSE(import.Result(true).accepted_.value);
    import.args.origin_ = L"in.xls";
    EXPECT_TRUE(import.Result(true).accepted_.value);
    EXPECT_FALSE(import.Result(false).accepted_.value);
}

TEST_F(SettingsDialogs, InstrumentTakenFromTheNetworkAndAbsentOnesRefused) {
    const SettingExportState node(document_.Network(), 3, 0);
    EXPECT_EQ(node.args.model_, L"KC10");
    EXPECT_EQ(node.args.name_, L"Cold room 1");
    const SettingExportState meter(document_.Network(), 7, 5);
    EXPECT_EQ(meter.args.model_, L"XM1");
    EXPECT_EQ(meter.args.name_, L"Meter");
    // The pairs cover an absent node, an absent sub-instrument below a present node, and both
    // absent. All three must give the same message, which is why the text is caught and compared.
    for (auto [add, sad] : {std::pair{4, 0}, std::pair{7, 2}, std::pair{4, 1}}) {
        try {
            SettingExportState absent(document_.Network(), add, sad);
            ADD_FAILURE() << add << "/" << sad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Not present address in MAP::GetPresent");
        }
    }
    // Building a state only looks up the network; no picker opens before a browse button is used.
    EXPECT_TRUE(prompts_.picks.empty());
}

TEST_F(SettingsDialogs, BrowseButtons) {
    SettingExportState state(document_.Network(), 3, 0);
    state.args.template_ = L"old template";
    state.args.saveAs_ = L"old target";
    // Cancelled pickers: the template field is emptied, the target kept.
    state.BrowseTemplate();
    // An emptied template means an export without one, which is accepted, whereas an emptied
    // target would make OK fail.
    state.BrowseTarget();
    EXPECT_EQ(state.args.template_, L"");
    EXPECT_EQ(state.args.saveAs_, L"old target");
    ASSERT_EQ(prompts_.picks.size(), 2u);
    EXPECT_FALSE(prompts_.picks[0].save);
    EXPECT_TRUE(prompts_.picks[1].save);
    // The proposed name starts with the address padded to three digits and the model. A
    // sub-instrument adds its own padded address, so (7, 5) gives 007_005_XM1.
    EXPECT_TRUE(std::regex_match(prompts_.picks[1].initialName, std::wregex(L"003_KC10_.+\\.xls")))
        << prompts_.picks[1].initialName;

    // pickedPath is the scripted answer for the pickers that follow; while it is empty, each pick
    // counts as cancelled.
    prompts_.pickedPath = L"/tmp/chosen.xls";
    state.BrowseTarget();
    EXPECT_EQ(state.args.saveAs_, L"/tmp/chosen.xls");
    SettingExportState meter(document_.Network(), 7, 5);
    meter.BrowseTarget();
    EXPECT_TRUE(std::regex_match(prompts_.picks.back().initialName, std::wregex(L"007_005_XM1_.+\\.xls")))
        << prompts_.picks.back().initialName;

    SettingImportState import;
    import.args.origin_ = L"kept";
    prompts_.pickedPath.clear();
    import.BrowseOrigin();
    EXPECT_EQ(import.args.origin_, L"kept");
    // Scripts call the pickers themselves and see the cancel.
    EXPECT_THROW(PickFileNameForExcelImport(), std::runtime_error);
    // The export picker throws on a cancel and BrowseTarget absorbs that, which is how the old
    // target survives. The template picker returns an empty path instead, and BrowseTemplate
    // stores it.
    try {
        PickFileNameForExcelExport(NodeAt(3), 3);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "length of file name==0");
    }
    EXPECT_EQ(PickFileNameForExcelTemplate(), L"");
}
