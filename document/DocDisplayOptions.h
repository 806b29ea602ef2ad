#pragma once
// The document's graph options and the fonts and colours of its views: plain
// data kept with the document and saved in its file, turned into the GUI
// library's fonts and colours by the views.
#include <string>

#include "core/ConstDefaults.h"
#include "core/LogFontW.h"
#include "core/NoInit.h"

namespace Dravenco {

// The class library's string as document files hold it (its own element).
struct CStringText {
    std::wstring text;
    friend bool operator==(const CStringText&, const CStringText&) = default;
};
inline const CStringText CCS_DATE_FORMAT_TEXT{CCS_DATE_FORMAT};

struct GraphOptions {
    NoInitS<LogFontW, LGF_graph> gLF_;
    NoInit<unsigned long, 0> gRGB_;  // a COLORREF
    NoInitS<float, CCPGL_line_width> gphLTh_;
    NoInitS<float, CCPGL_time_angle> gphDAg_;  // angle of the date labels, degrees
    NoInitS<bool, CCPGL_date_right_align> gphDRA_;
    NoInitS<bool, CCPGL_regular_spacing> gphRSp_;
    NoInit<bool, false> gphIsP_;
    NoInitS<CStringText, CCS_DATE_FORMAT_TEXT> dteFmt_;
    NoInitS<std::wstring, CCPGLGphNrFmt> gphNFm_;
    friend bool operator==(const GraphOptions&, const GraphOptions&) = default;
};

struct DviDocIGph {
    GraphOptions gO;
    friend bool operator==(const DviDocIGph&, const DviDocIGph&) = default;
};

struct DviDocIMFC {
    NoInitS<LogFontW, LGF_options> oLF_;  // options view
    NoInitS<LogFontW, LGF_status> sLF_;   // status and serial-log views
    NoInitS<LogFontW, LGF_program> pLF_;  // program pages of the instrument windows
    NoInit<unsigned long, 0> oRGB_;
    NoInit<unsigned long, 0> sRGB_;
    NoInit<unsigned long, 0> pRGB_;
    friend bool operator==(const DviDocIMFC&, const DviDocIMFC&) = default;
};

}  // namespace Dravenco
