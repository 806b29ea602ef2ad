/*
 * Holds the wording only: nothing here logs, shows or closes anything, and a text that announces
 * the closing of the application leaves that to the code using it. Some texts are complete, while
 * others end in a colon and a blank and expect a list, a name or a reason to be added. The strings
 * are built during start-up, so a static object in another source file can use them in its
 * constructor only if this header is included above it.
 */
#pragma once
// Texts written to the logs or shown to the user; each user frames them (time
// stamp, line ends, what follows).
#include <string>

namespace Dravenco {

// Start-up loading of the dictionary and the catalogue.
inline const std::wstring CW_Msg_Loading_Dictionary = L"Loading the dictionary ...";
// Begins with a blank and dots as the continuation of the "Loading" text; the completeness pair
// below works the same way, so the blanks belong to the wording.
inline const std::wstring CW_Msg_Dictionary_Loaded = L" ... dictionary loaded ok!";
inline const std::wstring CW_Msg_Testing_Completeness = L"Testing dictionary completeness ...";
inline const std::wstring CW_Msg_Completeness_Ok = L" ... dictionary completeness ok!";
// This and the five texts after it end in a colon and a blank, because the repeated keys are to
// follow directly. Logged alone, each would break off before its list.
inline const std::wstring CW_Msg_Tokens_Repeated =
    L"StaticDictInd unique tokens repeated!!! Closing the application. Repetition list: ";
inline const std::wstring CW_Msg_Group_Keys_Repeated =
    L"Group unique keys repeated!!! Closing the application. Repetition list: ";
inline const std::wstring CW_Msg_Sub_Group_Keys_Repeated =
    L"Sub group unique keys repeated!!! Closing the application. Repetition list: ";
inline const std::wstring CW_Msg_Rem_Keys_Repeated =
    L"Rem unique keys repeated!!! Closing the application. Repetition list: ";
inline const std::wstring CW_Msg_Parameter_Keys_Repeated =
    L"Parameter unique keys repeated!!! Closing the application. Repetition list: ";
inline const std::wstring CW_Msg_Instrument_Keys_Repeated =
    L"Instrument unique keys repeated!!! Closing the application. Repetition list: ";
// From here the start-up failures are complete sentences without a list. Each names the kind of
// table that failed, so the log shows how far loading came.
inline const std::wstring CW_Msg_Dictionary_Load_Failed = L"Dictionary load failed!!! Closing the application";
inline const std::wstring CW_Msg_Dictionary_Completeness_Failed =
    L"Dictionary completeness failed!!! Closing the application";
inline const std::wstring CW_Msg_Group_Load_Failed = L"Group load failed!!! Closing the application";
inline const std::wstring CW_Msg_Sub_Group_Load_Failed = L"Sub group load failed!!! Closing the application";
inline const std::wstring CW_Msg_Remarks_Load_Failed = L"Remarks load failed!!! Closing the application";
inline const std::wstring CW_Msg_Commands_Load_Failed = L"Commands load failed!!! Closing the application";
inline const std::wstring CW_Msg_Parameter_Load_Failed = L"Parameter load failed!!! Closing the application";
inline const std::wstring CW_Msg_Instrument_Load_Failed = L"Instrument load failed!!! Closing the application";
// The Modbus parameters and instruments have load failures of their own but no text for repeated
// keys, unlike the parameters and instruments above.
inline const std::wstring CW_Msg_Modbus_Parameter_Load_Failed =
    L"Modbus parameter load failed!!! Closing the application";
inline const std::wstring CW_Msg_Modbus_Instrument_Load_Failed =
    L"Modbus instrument load failed!!! Closing the application";
// Names no table, unlike the load failures before it, so it fits an error that cannot be tied to
// one of them.
inline const std::wstring CW_Msg_Unexpected_XML_Error =
    L"Unexpected error loading XML resources!!! Closing the application";

// Communication threads.
inline const std::wstring CW_Msg_Error_In_SerialThread = L"Error in SerialThread(LPVOID pParam)";
inline const std::wstring CW_Msg_Error_In_RedrawThread = L"Error in RedrawThread(LPVOID pParam)";

// Network.
inline const std::wstring CW_Msg_Troubleshooting_On = L"Troubleshooting serial communication set to on";
inline const std::wstring CW_Msg_Troubleshooting_Off = L"Troubleshooting serial communication set to off";
inline const std::wstring CW_Msg_Invalid_Dvi_Format = L"Invalid file format while loading dvi document";

// Application and document.
inline const std::wstring CW_Msg_Application_Start = L"Application start in TheApp::InitInstance()";
inline const std::wstring CW_Msg_Application_Stop = L"Application stop in TheApp::ExitInstance()";
// Ends in a colon and a blank for the document's name, as do the closing and saving texts.
inline const std::wstring CW_Msg_Opening_Document = L"Opening document named: ";
inline const std::wstring CW_Msg_Closing_Document = L"Closing document named: ";
// Complete as it stands, since a new document has no name to add.
inline const std::wstring CW_Msg_Opening_New_Document = L"Opening a new document";
inline const std::wstring CW_Msg_Saving_Document = L"Saving document named: ";
inline const std::wstring CW_Msg_Rx_On = L"Rx enable set to on";
inline const std::wstring CW_Msg_Rx_Off = L"Rx enable set to off";
// Left open for the error's own description; the text after it is the complete form for an error
// that offers none.
inline const std::wstring CW_Msg_Error_In_Run = L"Error in TheApp::Run(): ";
inline const std::wstring CW_Msg_Error_In_Run_Unspecified = L"Error in TheApp::Run(): unspecified";
inline const std::wstring CW_Msg_Error_Opening_Document = L"Error during document opening";
inline const std::wstring CW_Msg_Already_Running = L"Another instance of the application is already running.";

// Views and export.
inline const std::wstring CW_Msg_Status_View_Closure = L"StatusView closure menu invocation";
inline const std::wstring CW_Msg_Error_In_OnDraw = L"Error in CPGLView::OnDraw(CDC* pDC)";
inline const std::wstring CW_Msg_Error_In_PrintGraphic = L"Error in GphView::PrintGraphic()";
// This text and the next differ only in the object named at the end, which tells the two creation
// steps apart in the log.
inline const std::wstring CW_Msg_Error_Creating_pNF = L"Error in GphView::NewGraphic() creating pNF";
inline const std::wstring CW_Msg_Error_Creating_pG = L"Error in GphView::NewGraphic() creating pG";
inline const std::wstring CW_Msg_Error_In_ExcelExport = L"Error in ExcelExport()";
inline const std::wstring CW_Msg_Error_In_ExcelExportSettings = L"Error in ExcelExportSettings()";
inline const std::wstring CW_Msg_Error_In_ExcelImportSettings = L"Error in ExcelImportSettings()";
inline const std::wstring CW_Msg_Error_In_ExcelExportSetModbus = L"Error in ExcelExportSetModbus()";
inline const std::wstring CW_Msg_Error_In_ExcelImportSetModbus = L"Error in ExcelImportSetModbus()";
inline const std::wstring CW_Msg_No_CLSID = L"Impossible to get the CLSID from the automation server";
inline const std::wstring CW_Msg_Excel_Not_Registered = L"Excel is not registered properly";
inline const std::wstring CW_Msg_Cannot_Copy_Template = L"Impossible to copy the template";
inline const std::wstring CW_Msg_Cannot_Access_Destination = L"Impossible to access the destination";
inline const std::wstring CW_Msg_Error_Caption = L"Error";

}  // namespace Dravenco
