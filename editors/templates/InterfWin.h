#pragma once
// A whole dialog template built at run time: the container item, then the
// controls in creation order, which is also their tab order.
#include <cstddef>
#include <vector>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

class InterfWin {
public:
    // At least the container and one control.
    explicit InterfWin(std::vector<InterfItem> items);

    // The container's header, then every control entry, each at the next
    // multiple of 4 bytes (zero bytes between).
    VUC WinTemplate() const;
    size_t WinSize() const;

    const std::vector<InterfItem>& Items() const { return vItems_; }

private:
    std::vector<InterfItem> vItems_;
};

}  // namespace Dravenco
