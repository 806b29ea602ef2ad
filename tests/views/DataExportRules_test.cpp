// When the "Export Data" dialog gives a usable request, and what it starts with.
#include <gtest/gtest.h>

#include "views/DataExportDialog.h"

using namespace Dravenco;

// Each refused row breaks a rule while the rest of its request is sound. The template and the
// target are compared as paths, not as plain text: t.xls and ./t.xls are the same file and are
// refused, while T.xls counts as another file and is accepted.
TEST(DataExportRules, AcceptedOnlyWhenEveryRuleHolds) {
    struct Case {
        const char* what;
        bool ok;
        int add, sad;
        bool withSub, raw, quality;
        const wchar_t* templatePath;
        const wchar_t* target;
        bool accepted;
    } cases[] = {
        {"a node", true, 3, 0, false, false, true, L"", L"out.xls", true},
        {"a sub-instrument", true, 7, 5, true, true, false, L"t.xls", L"out.xls", true},
        {"cancelled", false, 3, 0, false, true, false, L"", L"out.xls", false},
        {"no instrument", true, 0, 0, false, true, false, L"", L"out.xls", false},
        {"sub-instrument asked for, none chosen", true, 7, 0, true, true, false, L"", L"out.xls", false},
        {"neither readings nor quality", true, 3, 0, false, false, false, L"", L"out.xls", false},
        {"quality of a sub-instrument", true, 7, 5, true, false, true, L"", L"out.xls", false},
        {"target is the template", true, 3, 0, false, true, false, L"t.xls", L"t.xls", false},
        {"target spelt otherwise", true, 3, 0, false, true, false, L"t.xls", L"./t.xls", false},
        {"target in another letter case", true, 3, 0, false, true, false, L"t.xls", L"T.xls", true},
        {"no target", true, 3, 0, false, true, false, L"", L"", false},
    };
    for (const Case& c : cases) {
        ExcelExportArgs args;
        args.add_ = c.add;
        args.sad_ = c.sad;
        args.withSub_ = c.withSub;
        args.raw_ = c.raw;
        args.quality_ = c.quality;
        args.template_ = c.templatePath;
        args.saveAs_ = c.target;
        // The acceptance takes the dialog's own answer as well, but the refusal text sees the
        // request alone. The cancelled row holds a sound request, so it is not accepted and still
        // gives no text.
        EXPECT_EQ(DataExportAccepted(c.ok, args), c.accepted) << c.what;
        // A request refused for what it holds says why, in words of its own.
        EXPECT_EQ(DataExportRefusal(args).empty(), !c.ok || c.accepted) << c.what;
    }
}

// A week is 7 * 86400 = 604800 seconds, so the span starts at 1699395200 for the first moment. No
// instrument is chosen yet, which leaves the address at 0.
TEST(DataExportRules, DefaultsAreTheLastWeekAndNothingChosen) {
    const ExcelExportArgs args = DataExportDefaults(1700000000);
    EXPECT_EQ(args.to_, 1700000000);
    EXPECT_EQ(args.from_, 1700000000 - 604800);
    EXPECT_FALSE(args.accepted_.value || args.raw_.value || args.quality_.value || args.useExcel_.value ||
                 args.openTarget_.value || args.withSub_.value);
    EXPECT_EQ(args.add_.value, 0);
    // A moment exactly one week after the epoch puts the start at 0.
    EXPECT_EQ(DataExportDefaults(604800).from_, 0);
}
