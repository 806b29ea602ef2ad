/*
 * Joins the container's header and the control entries into one template, with padding before each
 * entry and none after the last.
 */
#include "editors/templates/InterfWin.h"

#include <stdexcept>
#include <utility>

#include "editors/templates/TemplateBytes.h"

namespace Dravenco {

InterfWin::InterfWin(std::vector<InterfItem> items) : vItems_(std::move(items)) {
    if (!(1 < vItems_.size())) throw std::logic_error("In InterfWin::InterfWin: !(1<vItems_.size())");
}

VUC InterfWin::WinTemplate() const {
    // The container is not a control, so three items give a count of 2.
    VUC v = vItems_.front().ContainerTemplate(static_cast<unsigned>(vItems_.size() - 1));
    v.reserve(WinSize());
    for (size_t i = 1; i < vItems_.size(); ++i) {
        // A header of 46 bytes is filled up to 48 before the first entry.
        v.resize(AlignedSize(v.size()), 0);
        const VUC item = vItems_[i].ItemTemplate();
        v.insert(v.end(), item.begin(), item.end());
    }
    if (v.size() != WinSize()) throw std::logic_error("In InterfWin::WinTemplate: !(v.size()==WinSize())");
    return v;
}

size_t InterfWin::WinSize() const {
    size_t size = vItems_.front().ContainerSize();
    for (size_t i = 1; i < vItems_.size(); ++i) size = AlignedSize(size) + vItems_[i].ItemSize();
    return size;
}

}  // namespace Dravenco
