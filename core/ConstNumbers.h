#pragma once
// Numbers shared by several users: limits, periods and time-outs, fixed dates,
// command identifiers.
#include <chrono>
#include <cmath>
#include <ctime>

namespace Dravenco {

// Newest version of the older document format.
inline constexpr int CI_Dvi_Version = 26;

// Task queues: the action queue of the network and the post queue of the document.
inline constexpr int CI_Task_Queue_Maximum = 10000;
inline constexpr std::chrono::seconds CS_Task_Queue_Lock_Wait{60};

// The document's serial log.
inline constexpr int CI_Serial_Log_Lines = 10000;
inline constexpr int CI_Serial_Log_Line_Length = 1000;

// Communication threads.
inline constexpr int CI_Thread_Tick_Seconds = 1;           // watchdog check, idle executor, redraw period
inline constexpr int CI_Heartbeat_Timeout_Seconds = 3600;  // watchdog kills a silent executor
inline constexpr double CD_Blackout_Factor = 2.0;          // times the network alarm interval
inline constexpr int CI_Executor_Grace_Seconds = 300;      // after a blackout stop, and at shut-down
inline constexpr int CI_Recovery_Pause_Seconds = 30;       // after the recovery script
inline constexpr int CI_Executor_Error_Pause_Seconds = 10;

// The document waits for the network to become idle before it suspends the threads.
inline constexpr int CI_Suspend_Wait_Seconds = 60;
inline constexpr int CI_Suspend_Step_Seconds = 1;

// History shown by the graph windows opened when reception starts.
inline constexpr int CI_Graph_Start_History_Seconds = 86400;

// 1 May 2007, 17:20 UTC: a clock earlier than this is surely wrong.
inline constexpr time_t CT_Earliest_Plausible_Time = 1178040000;

// Command identifiers of the windows built at run time.
inline constexpr int CI_Ctrl_First = 9000;
inline constexpr int CI_Ctrl_RMouse = CI_Ctrl_First - 1;

inline constexpr int CI_Dialog_Font_Points = 8;  // "Arial" of run-time dialogs and option grids
inline constexpr int CI_Pdu_Digits_Per_Group = 2;

// The four switches that the node constructor and the instrument editor
// combine with each parameter's reading and setting properties.
inline constexpr bool CB_Par_Switch_1 = true;
inline constexpr bool CB_Par_Switch_2 = false;
inline constexpr bool CB_Par_Switch_3 = false;
inline constexpr bool CB_Par_Switch_4 = true;

// One zoom step of the graph: 1 / 2^(1/4).
inline const double CD_Graph_Zoom_Step = 1.0 / std::sqrt(std::sqrt(2.0));

}  // namespace Dravenco
