/*
 * Gathers the names as shared constants, some of them put together from others above them. Names
 * that start with CW_ hold wide text, those with CN_ narrow characters. The strings are built
 * during start-up in the order they stand here, so a part has to be defined above the names that
 * use it. Some entries are whole paths below the program's folder, others bare names or fragments
 * that cannot be opened as they stand.
 */
#pragma once
// Names of files, folders and outside objects that the program reads, writes
// or starts. Table paths begin with the separator of "/XML/" and are joined to
// a folder written without a trailing separator.
#include <string>

namespace Dravenco {

// Logs, in the log folder.
inline const std::wstring CW_Log_Folder = L"Kaltano";
inline const std::wstring CW_Error_Log_File = L"DV_Error_Log_W.txt";
inline const std::wstring CW_Activity_Log_File = L"DV_Activity_Log_W.txt";
inline const std::wstring CW_Ser_Comm_Log_File = L"DV_Ser_Comm_Log_W.txt";

// History files of the instruments, in the document's folder.
inline const std::wstring CW_History_File_Prefix = L"DV_Master_Log_";
inline const std::wstring CW_History_Sub_Part = L"_S_";
inline const std::wstring CW_History_Extension = L".txt";
inline const std::wstring CW_History_No_Link = L"*** no link ***";
// The mark for readings below is the middle character of this separator, and the settings pair is
// made the same way; a separator and its mark have to change together.
inline const std::string CN_History_Readings_Separator = " : ";
inline const std::string CN_History_Settings_Separator = " ; ";
inline constexpr char CN_History_Readings_Mark = ':';
inline constexpr char CN_History_Settings_Mark = ';';

// The XML tables, directly in the program's folder.
inline const std::wstring CW_XML_Folder = L"/XML/";
// Gives "/XML/tblLng.xml". The leading separator comes from the folder constant, so a folder that
// already ends in one would double it.
inline const std::wstring CW_XML_tblLng = CW_XML_Folder + L"tblLng.xml";
inline const std::wstring CW_XML_tblToTranslate = CW_XML_Folder + L"tblToTranslate.xml";
// This stem and the next stop at the underscore and have no extension, unlike the full table paths
// around them.
inline const std::wstring CW_XML_tblTrTo = CW_XML_Folder + L"tblTrTo_";
inline const std::wstring CW_XML_chkTrTo = CW_XML_Folder + L"chkTrTo_";
inline const std::wstring CW_XML_Extension = L".xml";
inline const std::wstring CW_XML_tblParam = CW_XML_Folder + L"tblParam.xml";
// From here on a chk name stands beside the tbl name of the same table; the two differ only in
// that prefix.
inline const std::wstring CW_XML_chkParam = CW_XML_Folder + L"chkParam.xml";
inline const std::wstring CW_XML_tblGroup = CW_XML_Folder + L"tblGroup.xml";
inline const std::wstring CW_XML_chkGroup = CW_XML_Folder + L"chkGroup.xml";
inline const std::wstring CW_XML_tblGroupSub = CW_XML_Folder + L"tblGroupSub.xml";
inline const std::wstring CW_XML_chkGroupSub = CW_XML_Folder + L"chkGroupSub.xml";
inline const std::wstring CW_XML_tblRem = CW_XML_Folder + L"tblRem.xml";
inline const std::wstring CW_XML_chkRem = CW_XML_Folder + L"chkRem.xml";
inline const std::wstring CW_XML_tblInstr = CW_XML_Folder + L"tblInstr.xml";
inline const std::wstring CW_XML_chkInstr = CW_XML_Folder + L"chkInstr.xml";
inline const std::wstring CW_XML_tblInstrPar = CW_XML_Folder + L"tblInstrPar.xml";
inline const std::wstring CW_XML_chkInstrPar = CW_XML_Folder + L"chkInstrPar.xml";
inline const std::wstring CW_XML_tblAlarm = CW_XML_Folder + L"tblAlarm.xml";
inline const std::wstring CW_XML_chkAlarm = CW_XML_Folder + L"chkAlarm.xml";
inline const std::wstring CW_XML_tblInstrAl = CW_XML_Folder + L"tblInstrAl.xml";
inline const std::wstring CW_XML_chkInstrAl = CW_XML_Folder + L"chkInstrAl.xml";
inline const std::wstring CW_XML_tblInstrCom = CW_XML_Folder + L"tblInstrCom.xml";
inline const std::wstring CW_XML_chkInstrCom = CW_XML_Folder + L"chkInstrCom.xml";
// This and the three names after it have a chk form only, with no tbl partner here.
inline const std::wstring CW_XML_chkCommand = CW_XML_Folder + L"chkCommand.xml";
inline const std::wstring CW_XML_chkMbp = CW_XML_Folder + L"chkMbp.xml";
inline const std::wstring CW_XML_chkInsMB = CW_XML_Folder + L"chkInsMB.xml";
inline const std::wstring CW_XML_chkInsMbp = CW_XML_Folder + L"chkInsMbp.xml";
inline const std::wstring CW_Manifest_Extension = L".md5";
inline const std::string CN_Manifest_Marker = "#MD5#";

// Scripts and folders beside the program and the document.
inline const std::wstring CW_Scripts_Folder = L"Scripts";
// Bare file names: none of the scripts carries the folder it lies in.
inline const std::wstring CW_LngPick_Script = L"LngPick.bat";
inline const std::wstring CW_LngPickHlp_Script = L"LngPickHlp.bat";
inline const std::wstring CW_PythonAPIHelp_Script = L"PythonAPIHelp.bat";
inline const std::wstring CW_Alarm_Script = L"alarm.bat";
inline const std::wstring CW_Resuscitate_Script = L"ResuscitateSerialPort.bat";
// Gives the relative path "hooks/events". The first literal is made a wstring because two plain
// literals cannot be added with +.
inline const std::wstring CW_Hooks_Folder = std::wstring(L"hooks") + L"/" + L"events";

// File extensions and the texts of the document templates.
inline const std::wstring CW_Xls_Extension = std::wstring(L".") + L"xls";
inline const std::wstring CW_Settings_Extension = std::wstring(L".") + L"dvis";
// Written without the dot, unlike the two extensions above it, so it cannot simply take their
// place in a file name.
inline const std::wstring CW_Old_Document_Extension = L"dvi";
// A list of fields divided by line ends, where position gives the meaning: an empty field must
// keep its line end. The text begins with a blank and the file pattern, ready to follow a
// description.
inline const std::wstring CW_Template_Options = L" (*.dvid)\n.dvid\nDviDoc.Document\nDviDocs Document";
inline const std::wstring CW_Template_Status = L"\n\n\n.dvid\nDviDoc.Document\nDviDocs Document";
inline const std::wstring CW_Template_Graph = L"Graphic\nGraphic\n\n\n.dvid\nDviDoc.Document\nDviDocs Document";
// Differs from the options text only in the extension; the document type after it is the same.
inline const std::wstring CW_Template_Old_Document = L" (*.dvi)\n.dvi\nDviDoc.Document\nDviDocs Document";

// Names of outside objects.
inline const std::wstring CW_Registry_Key = L"Dravel Korvan";
inline const std::wstring CW_Single_Instance_Name = L"X571M_Application_Is_Already_Running";
inline const std::wstring CW_App_Path_Variable = L"X571M_appPath";

}  // namespace Dravenco
