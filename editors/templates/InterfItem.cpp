/*
 * Turns one dialog item into template bytes, either as the header of a dialog or as the entry of
 * one control. Both writers append their fields in the fixed order of the format and then compare
 * the length with the matching size method, which works it out separately. InterfWin adds up the
 * same sizes for the whole template, so a field added to a writer must be added to its size method
 * too.
 */
#include "editors/templates/InterfItem.h"

#include <stdexcept>
#include <utility>

#include "core/ConstDisplay.h"
#include "core/ConstNumbers.h"
#include "editors/templates/TemplateBytes.h"

namespace Dravenco {

namespace {

constexpr uint32_t kClassOrdinalFollows = 0xFFFF;
constexpr unsigned kMaxControls = 0xFFFF;  // exclusive: the count is one word

// The header's fixed part: style, extended style, count, rectangle, menu and
// class (both none); the item's: style, extended style, rectangle, id and
// the class ordinal with its marker.
constexpr size_t kContainerFixed = 22;
constexpr size_t kItemFixed = 22;

int32_t PointSizeWritten(int32_t fontSize) { return fontSize == 0 ? CI_Dialog_Font_Points : fontSize; }

// A name that begins with a zero character would be written as an empty text, so it gets the
// default face as well.
std::wstring_view FaceNameWritten(const std::wstring& fontName) {
    return fontName.empty() || fontName[0] == L'\0' ? std::wstring_view(CW_Dialog_Face) : std::wstring_view(fontName);
}

// The casts keep the low bits of a negative value, so a position of -10 is written as 0xFFF6.
void AppendRectangle(VUC& v, const InterfItem& item) {
    AppendWord(v, static_cast<uint32_t>(item.x_));
    AppendWord(v, static_cast<uint32_t>(item.y_));
    AppendWord(v, static_cast<uint32_t>(item.cx_));
    AppendWord(v, static_cast<uint32_t>(item.cy_));
}

}  // namespace

InterfItem::InterfItem(int32_t id, int32_t cls, uint32_t style, std::wstring title, int32_t x, int32_t y, int32_t cx,
                       int32_t cy, uint32_t exStyle, int32_t fontSize, std::wstring fontName)
    : id_(id), cls_(cls), style_(style), title_(std::move(title)), x_(x), y_(y), cx_(cx), cy_(cy), exStyle_(exStyle),
      fontSize_(fontSize), fontName_(std::move(fontName)) {}

VUC InterfItem::ItemTemplate() const {
    VUC v;
    v.reserve(ItemSize());
    AppendDWord(v, style_);
    AppendDWord(v, exStyle_);
    AppendRectangle(v, *this);
    AppendWord(v, static_cast<uint32_t>(id_));
    AppendWord(v, kClassOrdinalFollows);
    AppendWord(v, static_cast<uint32_t>(cls_));
    AppendTemplateText(v, title_);
    AppendWord(v, 0);  // no creation data
    if (v.size() != ItemSize()) throw std::logic_error("In InterfItem::ItemTemplate(): v.size()!=ItemSize()");
    return v;
}

// The last 2 bytes are the creation data size; the title "OK" gives 22 + 2 * 3 + 2 = 30.
size_t InterfItem::ItemSize() const { return kItemFixed + 2 * (TemplateTextUnits(title_) + 1) + 2; }

VUC InterfItem::ContainerTemplate(unsigned n) const {
    // ParseWinTemplate refuses the same two counts, 0 and 65535, when it reads.
    if (!(0 < n && n < kMaxControls))
        throw std::range_error("In InterfItem::ContainerTemplate: !(0<n && n< std::numeric_limits<WORD>::max())");
    VUC v;
    v.reserve(ContainerSize());
    AppendDWord(v, style_);
    AppendDWord(v, 0);  // the extended style of a dialog is never written
    AppendWord(v, n);
    AppendRectangle(v, *this);
    AppendWord(v, 0);  // no menu
    AppendWord(v, 0);  // the standard dialog class
    AppendTemplateText(v, title_);
    AppendWord(v, static_cast<uint32_t>(PointSizeWritten(fontSize_)));
    AppendTemplateText(v, FaceNameWritten(fontName_));
    if (v.size() != ContainerSize())
        throw std::logic_error("In InterfItem::ContainerTemplate: !(v.size()==ContainerSize())");
    return v;
}

// A caption of four letters with the face "Arial" gives 22 + 10 + 2 + 12 = 46.
size_t InterfItem::ContainerSize() const {
    return kContainerFixed + 2 * (TemplateTextUnits(title_) + 1) + 2 +
           2 * (TemplateTextUnits(FaceNameWritten(fontName_)) + 1);
}

}  // namespace Dravenco
