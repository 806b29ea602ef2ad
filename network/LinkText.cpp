#include "network/LinkText.h"

#include <stdexcept>

#include "core/Dictionary.h"
#include "core/Tokens.h"

namespace Dravenco {
namespace {

std::wstring StateText(int k, const char* invalid) {
    static const std::wstring* const tokens[] = {&CTW_LS_to_check, &CTW_LS_not_yet,  &CTW_LS_no_link,
                                                 &CTW_LS_yes_link, &CTW_LS_int_link, &CTW_LS_lost_link};
    if (k < 0 || k >= static_cast<int>(std::size(tokens))) throw std::invalid_argument(invalid);
    return Translate(*tokens[k]);
}

}  // namespace

std::wstring LinkText(Node::InstrLink k) { return StateText(k, "Invalid argument in LinkText(Node::InstrLink k)"); }

std::wstring LinkText(MBNd::InsMBLink k) { return StateText(k, "Invalid argument in LinkText(MBNd::InsMBLink k)"); }

}  // namespace Dravenco
