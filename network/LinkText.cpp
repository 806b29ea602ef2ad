/*
 * Translates a link state into the operator's language by using its number as an index into a
 * token table. Both link enums number their states alike, so they share one table and one range
 * check.
 */
#include "network/LinkText.h"

#include <stdexcept>

#include "core/Dictionary.h"
#include "core/Tokens.h"

namespace Dravenco {
namespace {

std::wstring StateText(int k, const char* invalid) {
    const auto& tokens = LinkStateTokens();
    if (k < 0 || k >= static_cast<int>(tokens.size())) throw std::invalid_argument(invalid);
    return Translate(*tokens[k]);
}

}  // namespace

const std::array<const std::wstring*, 6>& LinkStateTokens() {
    // The order must follow the enum values: state 3, yes_link, picks CTW_LS_yes_link. Values such
    // as -1 or 6 are refused before the table is indexed.
    static const std::array<const std::wstring*, 6> tokens{&CTW_LS_to_check, &CTW_LS_not_yet,  &CTW_LS_no_link,
                                                           &CTW_LS_yes_link, &CTW_LS_int_link, &CTW_LS_lost_link};
    return tokens;
}

std::wstring LinkText(Node::InstrLink k) { return StateText(k, "Invalid argument in LinkText(Node::InstrLink k)"); }

std::wstring LinkText(MBNd::InsMBLink k) { return StateText(k, "Invalid argument in LinkText(MBNd::InsMBLink k)"); }

}  // namespace Dravenco
