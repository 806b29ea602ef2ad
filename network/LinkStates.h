#pragma once
// How sure the program is that an instrument answers on the line. Node and
// MBNd carry these as their own nested names (Node::InstrLink, MBNd::InsMBLink).
namespace Dravenco {

struct InstrLinkStates {
    enum InstrLink { to_check = 0, not_yet = 1, no_link = 2, yes_link = 3, int_link = 4, lost_link = 5 };
};

struct InsMBLinkStates {
    enum InsMBLink { m_to_check = 0, m_not_yet = 1, m_no_link = 2, m_yes_link = 3, m_int_link = 4, m_lost_link = 5 };
};

}  // namespace Dravenco
