/*
 * Holds XML element names as wide strings, the form in which TableRows and RowField are given
 * them. Within a table one name stands for the repeated row element and others for the fields
 * inside a row, as "lng" does for "lngId" and "lngLoc". The texts belong to the table format:
 * changing one changes which files can be read, while renaming a constant leaves the files alone.
 * The strings are built at start-up, so a global object whose construction uses one must be
 * defined after this header is included.
 */
#pragma once
// Element names that the table readers look for, by table.
#include <string>

namespace Dravenco {

// Dictionary: languages, token list, translations.
inline const std::wstring CX_lng = L"lng";
// The dictionary loader spells the element names of this group as literals of its own, so a change
// to one of them has to be made in Dictionary.cpp too.
inline const std::wstring CX_lngId = L"lngId";
inline const std::wstring CX_lngLoc = L"lngLoc";
// Here the row element itself has this name: the loader takes each "tokId" as a row and the text
// of its first child as the token.
inline const std::wstring CX_tokId = L"tokId";
// The row of a language table. Its "tokRef" names a token and its "tokTr" gives the text; the
// loader refuses a row that lacks either, but accepts an empty "tokTr".
inline const std::wstring CX_trTok = L"trTok";
inline const std::wstring CX_tokRef = L"tokRef";
inline const std::wstring CX_tokTr = L"tokTr";

// Parameters.
inline const std::wstring CX_param = L"param";
inline const std::wstring CX_parId = L"parId";
// Its values are the type names listed in CA_Par_Types, which give the unit.
inline const std::wstring CX_parTy = L"parTy";
inline const std::wstring CX_parSt = L"parSt";
inline const std::wstring CX_parDlg = L"parDlg";
inline const std::wstring CX_parUser = L"parUser";
inline const std::wstring CX_parCMemo = L"parCMemo";
inline const std::wstring CX_parSlDy = L"parSlDy";
inline const std::wstring CX_parSubGroup = L"parSubGroup";
inline const std::wstring CX_parMult = L"parMult";
// A row may leave out its bounds; ConstUnits.h keeps a minimum, maximum and default for the
// measure types for that case.
inline const std::wstring CX_parMin = L"parMin";
inline const std::wstring CX_parMinRef = L"parMinRef";
inline const std::wstring CX_parMax = L"parMax";
inline const std::wstring CX_parMaxRef = L"parMaxRef";
inline const std::wstring CX_parDft = L"parDft";
inline const std::wstring CX_parRem = L"parRem";
inline const std::wstring CX_parIsDSt = L"parIsDSt";
inline const std::wstring CX_parIsAl = L"parIsAl";
inline const std::wstring CX_parIsRead = L"parIsRead";
inline const std::wstring CX_parIsSet = L"parIsSet";
inline const std::wstring CX_parIsSlave = L"parIsSlave";
inline const std::wstring CX_parIsRO = L"parIsRO";
inline const std::wstring CX_parIsRTC = L"parIsRTC";
inline const std::wstring CX_parIsMaNetAdd = L"parIsMaNetAdd";
inline const std::wstring CX_parIsSlNetAdd = L"parIsSlNetAdd";
inline const std::wstring CX_parIsBitMain = L"parIsBitMain";
inline const std::wstring CX_parIsBitSub = L"parIsBitSub";
inline const std::wstring CX_parIsPad = L"parIsPad";
inline const std::wstring CX_parIsLiquidRequired = L"parIsLiquidRequired";
inline const std::wstring CX_parIsHotGasRequired = L"parIsHotGasRequired";
inline const std::wstring CX_parIsRefrigeratingTurbo = L"parIsRefrigeratingTurbo";
inline const std::wstring CX_parIsRefrigeratingBoost = L"parIsRefrigeratingBoost";
inline const std::wstring CX_parIsOriginatingAddress = L"parIsOriginatingAddress";
inline const std::wstring CX_parIsSerialLeader = L"parIsSerialLeader";
inline const std::wstring CX_parIsSerialFollower = L"parIsSerialFollower";

// Groups, sub-groups, remarks.
inline const std::wstring CX_group = L"group";
// Names in this group begin with one another: "group", "groupSub" and "groupSubId" are three
// different elements, so only a comparison of whole names tells them apart.
inline const std::wstring CX_groupId = L"groupId";
inline const std::wstring CX_groupDlg = L"groupDlg";
inline const std::wstring CX_groupUser = L"groupUser";
inline const std::wstring CX_groupSlDy = L"groupSlDy";
inline const std::wstring CX_groupSub = L"groupSub";
inline const std::wstring CX_groupSubId = L"groupSubId";
inline const std::wstring CX_groupSubGroup = L"groupSubGroup";
inline const std::wstring CX_groupSubDlg = L"groupSubDlg";
inline const std::wstring CX_groupSubUser = L"groupSubUser";
inline const std::wstring CX_groupSubSlDy = L"groupSubSlDy";
inline const std::wstring CX_rem = L"rem";
inline const std::wstring CX_remId = L"remId";
inline const std::wstring CX_remUser = L"remUser";

// Commands.
inline const std::wstring CX_command = L"command";
inline const std::wstring CX_comAbr = L"comAbr";
inline const std::wstring CX_comNr = L"comNr";
inline const std::wstring CX_comShr = L"comShr";
inline const std::wstring CX_comLng = L"comLng";

// Instrument models and their parameter, alarm and command lists; alarms.
inline const std::wstring CX_instrument = L"instrument";
inline const std::wstring CX_instrId = L"instrId";
inline const std::wstring CX_doc = L"doc";
inline const std::wstring CX_s = L"s";
inline const std::wstring CX_ver = L"ver";
inline const std::wstring CX_rev = L"rev";
inline const std::wstring CX_alarmDefault = L"alarmDefault";
inline const std::wstring CX_instrParRef = L"instrParRef";
inline const std::wstring CX_instrRef = L"instrRef";
inline const std::wstring CX_parRef = L"parRef";
// Spelled with "ins", unlike the "instr" of its neighbours; the text has to stay as the tables
// write it.
inline const std::wstring CX_insParIsLateAddition = L"insParIsLateAddition";
inline const std::wstring CX_alarm = L"alarm";
inline const std::wstring CX_alId = L"alId";
inline const std::wstring CX_alText = L"alText";
inline const std::wstring CX_instrAlRef = L"instrAlRef";
inline const std::wstring CX_alRef = L"alRef";
inline const std::wstring CX_instrComRef = L"instrComRef";
inline const std::wstring CX_comRef = L"comRef";

// Modbus parameters, Modbus instrument models and their parameter lists.
inline const std::wstring CX_mbp = L"mbp";
inline const std::wstring CX_mbpId = L"mbpId";
// Its values are the type names of CA_Mbp_Types, a separate list from the one for "parTy": the
// names there start with "mb".
inline const std::wstring CX_mbpTy = L"mbpTy";
inline const std::wstring CX_mbpAdd = L"mbpAdd";
inline const std::wstring CX_mbpDlg = L"mbpDlg";
inline const std::wstring CX_mbpMin = L"mbpMin";
inline const std::wstring CX_mbpMax = L"mbpMax";
inline const std::wstring CX_mbpDft = L"mbpDft";
inline const std::wstring CX_mbpIsAl = L"mbpIsAl";
inline const std::wstring CX_mbpIsRO = L"mbpIsRO";
inline const std::wstring CX_mbpIsBit = L"mbpIsBit";
inline const std::wstring CX_mbpIsNetAdd = L"mbpIsNetAdd";
inline const std::wstring CX_insMB = L"insMB";
inline const std::wstring CX_insMBId = L"insMBId";
inline const std::wstring CX_insMBIsLEnd = L"insMBIsLEnd";
inline const std::wstring CX_insMBIsSkip2 = L"insMBIsSkip2";
inline const std::wstring CX_insMBIsWrite1 = L"insMBIsWrite1";
// Mind the case: "insMbpRef" has a small b where "insMBRef" and the other "insMB" names have a
// capital one, and the two differ in one more letter only.
inline const std::wstring CX_insMbpRef = L"insMbpRef";
inline const std::wstring CX_insMBRef = L"insMBRef";
inline const std::wstring CX_mbpRef = L"mbpRef";

// The reserved empty element of saved records.
inline const std::string CN_AnySer = "AnySer";

}  // namespace Dravenco
