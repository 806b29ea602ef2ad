#pragma once
// Defaults of saved options: node options of both networks, document and
// graph options. The holders of the options (NoInitS) take them by name.
#include <cstdint>
#include <string>

#include "core/LogFontW.h"

namespace Dravenco {

inline const std::wstring CTW_CTW_New_instrument = L"New instrument";
inline const std::wstring CTW_CTW_New_ins_modbus = L"New modbus instrument";

// Node options of an instrument of the older network.
inline constexpr bool CB_act = true;      // active
inline constexpr int32_t CL_lld = 3600;      // lost-link delay, seconds
inline constexpr bool CB_ola = true;      // act on a link alarm
inline constexpr bool CB_xr = true;       // periodic reading
inline constexpr int32_t CL_xs = 30;
inline constexpr bool CB_xt = true;       // retry reading while invalid
inline constexpr bool CB_yr = true;       // periodic settings reading
inline constexpr int32_t CL_ys = 3600;
inline constexpr bool CB_yt = true;
inline constexpr bool CB_gr = true;       // readings into the history file
inline constexpr int32_t CL_gs = 300;
inline constexpr bool CB_gt = true;
inline constexpr bool CB_hr = true;       // settings into the history file
inline constexpr int32_t CL_hs = 3600;
inline constexpr bool CB_ht = true;
inline constexpr bool CB_pr = false;      // periodic print of the graph
inline constexpr int32_t CL_ps = 604800;     // 7 days
inline constexpr bool CB_vr = false;      // periodic graph view
inline constexpr int32_t CL_vs = 300;

// Their Modbus twins.
inline constexpr bool CB_mact = CB_act;
inline constexpr int32_t CL_mlld = CL_lld;
inline constexpr bool CB_mola = CB_ola;
inline constexpr bool CB_mxr = CB_xr;
inline constexpr int32_t CL_mxs = CL_xs;
inline constexpr bool CB_mxt = CB_xt;
inline constexpr bool CB_myr = CB_yr;
inline constexpr int32_t CL_mys = CL_ys;
inline constexpr bool CB_myt = CB_yt;
inline constexpr bool CB_mgr = CB_gr;
inline constexpr int32_t CL_mgs = CL_gs;
inline constexpr bool CB_mgt = CB_gt;
inline constexpr bool CB_mhr = CB_hr;
inline constexpr int32_t CL_mhs = CL_hs;
inline constexpr bool CB_mht = CB_ht;
inline constexpr bool CB_mpr = CB_pr;
inline constexpr int32_t CL_mps = CL_ps;
inline constexpr bool CB_mvr = CB_vr;
inline constexpr int32_t CL_mvs = CL_vs;

// Document and graph options.
inline constexpr int CI_Prg_Rows = 44;
inline constexpr bool CB_Time_As_ddhhmmss = true;
inline constexpr float CCPGL_line_width = 0.5f;
inline constexpr float CCPGL_time_angle = 10.0f;
inline constexpr bool CCPGL_date_right_align = true;
inline constexpr bool CCPGL_regular_spacing = false;
inline const std::wstring CCS_DATE_FORMAT = L"%Y-%m-%d %H:%M:%S";
inline const std::wstring CCPGLGphNrFmt = L"%5.1f";

// Arial, variable pitch, Swiss family, stroke precision.
constexpr LogFontW ArialFont(int32_t height) {
    LogFontW font;
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x22;
    font.lfFaceName = {u'A', u'r', u'i', u'a', u'l'};
    return font;
}
inline constexpr LogFontW LGF_options = ArialFont(-27);
inline constexpr LogFontW LGF_status = ArialFont(-27);
inline constexpr LogFontW LGF_program = ArialFont(-20);
inline constexpr LogFontW LGF_graph = ArialFont(-27);

}  // namespace Dravenco
