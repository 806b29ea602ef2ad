/*
 * Checks how MixSettings chooses between new and current values for the settable parameters. Each
 * value is a text marked with its source and position, so the result shows where it came from.
 * SetFree writes the flags, CheckMixing runs the accepted and the refused input sizes, and the two
 * tests apply both to a node and a Modbus instrument.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "network/MBNd.h"
#include "network/MixSettings.h"
#include "network/Node.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/LogCapture.h"

namespace Dravenco {
namespace {

// Values are copied, never looked at: marked texts show where each came from.
std::vector<boost::any> Marked(const std::wstring& mark, size_t count) {
    std::vector<boost::any> values;
    for (size_t i = 0; i < count; ++i) values.push_back(mark + std::to_wstring(i));
    return values;
}

std::wstring Text(const boost::any& value) {
    // An empty value must be caught first, as any_cast to wstring would throw on it.
    return value.empty() ? L"(empty)" : boost::any_cast<std::wstring>(value);
}

std::vector<std::wstring> MixTexts(const std::vector<boost::any>& values) {
    std::vector<std::wstring> texts;
    for (const auto& v : values) texts.push_back(Text(v));
    return texts;
}

// The flag pattern over the settable parameters; even means positions 0, 2, 4 among those, not
// among all parameters.
enum class Free { none, every, even };

// Free flags on every parameter of the model that is not settable too, so that they can be seen to play no part.
template <typename NodeT, typename Settable>
void SetFree(NodeT& n, Free free, Settable settable) {
    auto frm = n.FrmOpt();
    // The branch for the other type is discarded at compile time, so n needs just one of the two
    // accessors. The lambda is called at once to give the list a single name.
    const auto all = [&] {
        if constexpr (std::is_same_v<NodeT, Node>)
            return n.NodeInstr().GetIP();
        else
            return n.NodeInsMB().GetIP();
    }();
    // Here i runs over all parameters and j over the settable ones. The flags are indexed by i,
    // the mixed values by j.
    size_t j = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!settable(*all[i])) {
            frm[i].frmFreeOpt_ = true;
            continue;
        }
        frm[i].frmFreeOpt_ = free == Free::every || (free == Free::even && j % 2 == 0);
        ++j;
    }
    n.FrmOpt(frm);
}

template <typename NodeT, typename Settable>
void CheckMixing(NodeT& n, size_t size, Settable settable) {
    Testing::LogCapture logs;
    struct Case {
        const char* what;
        Free free;
        bool takeAll;
        size_t oldSize;
        size_t newSize;
        bool result;
        // The pattern repeats over the result: "no" with three settings means n0, o1, n2.
        const wchar_t* expected;  // per position: n new, o old, e empty
    };
    // A position that is not free needs a current value. Without one it stays empty and the result
    // is false, yet the free positions are still filled. Taking all ignores flags and lengths, so
    // even size + 3 values pass.
    const Case cases[] = {
        {"take all, wrong length", Free::none, true, 0, size + 3, true, L"nnn"},
        {"no current values, nothing free", Free::none, false, 0, size, false, L"e"},
        {"no current values, everything free", Free::every, false, 0, size, true, L"n"},
        {"free take new, others keep current", Free::even, false, size, size, true, L"no"},
        {"nothing free keeps current", Free::none, false, size, size, true, L"o"},
        {"no current values, some free", Free::even, false, 0, size, false, L"ne"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFree(n, c.free, settable);
        std::vector<boost::any> mixP;
        EXPECT_EQ(MixSettings(n, Marked(L"o", c.oldSize), Marked(L"n", c.newSize), mixP, c.takeAll), c.result);
        std::vector<std::wstring> expected;
        const std::wstring pattern = c.expected;
        const size_t count = c.takeAll ? c.newSize : size;
        for (size_t i = 0; i < count; ++i) {
            const wchar_t kind = pattern[i % pattern.size()];
            expected.push_back(kind == L'e' ? L"(empty)" : std::wstring(1, kind) + std::to_wstring(i));
        }
        EXPECT_EQ(MixTexts(mixP), expected);
    }

    struct Wrong {
        size_t oldSize;
        size_t newSize;
        const char* assertion;
    };
    // Current values may be absent altogether, but otherwise must match in number. Hence 0 is
    // accepted as an old size while 1 and size + 1 are refused.
    for (const Wrong& w : {Wrong{0, size - 1, "newP.size()==size"}, Wrong{size, size + 1, "newP.size()==size"},
                           Wrong{size + 1, size, "!oldV||oldP.size()==size"}, Wrong{1, size, "!oldV||oldP.size()==size"}}) {
        // Lengths are checked whatever the flags say, even when everything is free and the current
        // values would not be used.
        for (Free free : {Free::none, Free::every}) {
            SetFree(n, free, settable);
            std::vector<boost::any> mixP;
            try {
                MixSettings(n, Marked(L"o", w.oldSize), Marked(L"n", w.newSize), mixP, false);
                ADD_FAILURE() << w.assertion << " did not fail";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("Assertion failed: ") + w.assertion), std::string::npos)
                    << e.what();
            }
        }
    }
    // A failed assertion is written to the error log as well as thrown.
    EXPECT_NE(logs.Error().find("Assertion failed: newP.size()==size"), std::string::npos);
}

TEST(MixSettings, OlderNetworkFollowsTheFreeFlagsOfSettableParameters) {
    Testing::LoadDemoCatalogue();
    Node n(L"KC10");
    const size_t size = JustSet(n.NodeInstr().GetIP()).size();
    // Two settings are needed so that the even pattern leaves one that is not free, and so that
    // the old size 1 in CheckMixing is really wrong.
    ASSERT_GE(size, 2u);
    ASSERT_LT(size, n.NodeInstr().GetIP().size());  // read-only parameters take part in the walk
    CheckMixing(n, size, [](const InstrParPure& par) { return par.IsSet(); });
}

TEST(MixSettings, ModbusFollowsTheFreeFlagsOfWritableParameters) {
    Testing::LoadDemoCatalogue();
    MBNd n(L"XC1");
    const size_t size = JustSet(n.NodeInsMB().GetIP()).size();
    ASSERT_GE(size, 2u);
    // The model must also have parameters that are not writable, or the walk past them would go
    // untested.
    ASSERT_LT(size, n.NodeInsMB().GetIP().size());
    CheckMixing(n, size, [](const MbpPure& par) { return !par.IsRO(); });
}

}  // namespace
}  // namespace Dravenco
