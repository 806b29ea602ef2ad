/*
 * Runs link states through scripted transfers and checks the state and deadline after each, then
 * checks the texts of the states. LinkAfterTransfer changes the state in place, so the steps of a
 * timeline build on one another and their order matters. The same table serves the node and Modbus
 * state types, which must behave alike.
 */
#include <gtest/gtest.h>

#include <vector>

#include "network/LinkText.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;

namespace {

// One transfer outcome and the state expected after it.
struct Step {
    time_t now;
    bool ok;
    int link;
    // The expected lostLinkTimeOut_, in the same seconds as now; 0 where no failure has set it
    // yet.
    time_t deadline;
};

struct Timeline {
    const char* name;
    int32_t delay;
    int startLink;
    std::vector<Step> steps;
};

// The first failure from a linked or untested state sets the deadline to now + delay, and later
// failures leave it. With a delay of 60, a failure at 10 gives 70; 69 is still not_yet and 70 is
// no_link. An instrument that has answered before ends as lost_link instead. A success keeps the
// old deadline, but the next failure at 2000 starts afresh with 2000 + 3600 = 5600. A delay of -5
// gives 10 - 5 = 5, already past, so the link is lost at once.
const Timeline timelines[] = {
    {"a link that breaks, then is lost after its delay", 3600, Node::yes_link,
     {{0, false, Node::int_link, 3600}, {1800, false, Node::int_link, 3600}, {3600, false, Node::lost_link, 3600}}},
    {"a success at any point links again and leaves the deadline", 3600, Node::yes_link,
     {{0, false, Node::int_link, 3600}, {1800, true, Node::yes_link, 3600}, {2000, false, Node::int_link, 5600}}},
    {"a failure after the loss changes nothing", 3600, Node::lost_link,
     {{100, false, Node::lost_link, 0}, {9000, true, Node::yes_link, 0}}},
    {"an instrument that never answers", 60, Node::to_check,
     {{10, false, Node::not_yet, 70}, {69, false, Node::not_yet, 70}, {70, false, Node::no_link, 70},
      {500, false, Node::no_link, 70}, {501, true, Node::yes_link, 70}}},
    {"no delay: the first failure gives up at once", 0, Node::to_check, {{10, false, Node::no_link, 10}}},
    {"no delay after a success", 0, Node::yes_link, {{10, false, Node::lost_link, 10}}},
    {"a negative delay is no delay", -5, Node::yes_link, {{10, false, Node::lost_link, 5}}},
    {"a state outside the six is kept by a failure", 3600, 7, {{10, false, 7, 0}, {11, true, Node::yes_link, 0}}},
};

template <typename State>
void RunTimeline(const Timeline& timeline) {
    State state;
    // The cast lets the table use plain numbers for both enums, including 7, which names no state.
    state.link_ = static_cast<decltype(state.link_)>(timeline.startLink);
    for (const Step& step : timeline.steps) {
        LinkAfterTransfer(state, timeline.delay, step.ok, step.now);
        EXPECT_EQ(state.link_, step.link) << timeline.name << " at " << step.now;
        EXPECT_EQ(state.lostLinkTimeOut_.Ref(), step.deadline) << timeline.name << " at " << step.now;
    }
}

TEST(LinkStates, FollowTheTransfersOfBothKinds) {
    for (const Timeline& timeline : timelines) {
        RunTimeline<NodeSt>(timeline);
        RunTimeline<MBNdSt>(timeline);
    }
}

TEST(LinkStates, TextsOfTheSixStatesAndNoOther) {
    Testing::LoadDemoCatalogue();
    EXPECT_EQ(LinkText(Node::yes_link), L"Linked");
    EXPECT_EQ(LinkText(MBNd::m_to_check), L"To check");
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(LinkText(static_cast<Node::InstrLink>(k)).empty());
        // Both enums must number their states alike, since the tests elsewhere cast one number to
        // either.
        EXPECT_EQ(LinkText(static_cast<Node::InstrLink>(k)), LinkText(static_cast<MBNd::InsMBLink>(k)));
    }
    // The values 6 and -1 lie just outside the range 0 to 5, and the message names the overload
    // that refused them.
    EXPECT_EQ(Testing::InvalidArgument([] { LinkText(static_cast<Node::InstrLink>(6)); }),
              "Invalid argument in LinkText(Node::InstrLink k)");
    EXPECT_EQ(Testing::InvalidArgument([] { LinkText(static_cast<Node::InstrLink>(-1)); }),
              "Invalid argument in LinkText(Node::InstrLink k)");
    EXPECT_EQ(Testing::InvalidArgument([] { LinkText(static_cast<MBNd::InsMBLink>(6)); }),
              "Invalid argument in LinkText(MBNd::InsMBLink k)");
}

}  // namespace
