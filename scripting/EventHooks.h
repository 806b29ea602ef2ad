#pragma once
// The four points where the operator's scripts run around the program's own
// action: opening a document, posting a document signal, sending an alarm and
// the "Python GUI" command. Scripts live in <path_>/hooks/events, named after
// the hook with "Ante.py" or "Post.py" appended.
#include <boost/python/object.hpp>

#include "scripting/HookArgs.h"
#include "scripting/HookRunner.h"

namespace Dravenco::Python {

// The program's own actions, installed at start-up by their owners.
using OpenDocumentDoAction = DefaultAction<OnOpenDocumentDoArgs, int>;
using SendAlarmAction = DefaultAction<SendAlarmArgs, void>;

// Makes every document signal pass through OnPostSignalDo; the program calls
// it once at start-up, before any document opens.
void InstallPostSignalHook();
// Makes every alarm pass through OnSendAlarm, whose default action starts the
// alarm script; called once at start-up too.
void InstallSendAlarmHook();

// The hooks: the open's result (0: not opened), or nothing.
int OnOnOpenDocumentDo(OnOpenDocumentDoArgs args);
void OnPostSignalDo(PostSignalDoArgs args);
void OnSendAlarm(SendAlarmArgs args);
void OnShowPyGUI(ShowPyGUIArgs args);

// The default actions, as scripts call them too.
int OnOpenDocumentDoByArgs(OnOpenDocumentDoArgs args);
void PostSignalDoByArgs(PostSignalDoArgs args);
void SendAlarmByArgs(SendAlarmArgs args);
void ShowPyGUIByArgs(ShowPyGUIArgs args);

// The hooks' modules.
boost::python::object Export_x571mOnOnOpenDocumentDoIfNotYet();
boost::python::object Export_x571mOnPostSignalDoIfNotYet();
boost::python::object Export_x571mOnSendAlarmIfNotYet();
boost::python::object Export_x571mOnShowPyGUIIfNotYet();

}  // namespace Dravenco::Python
