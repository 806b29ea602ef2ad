#pragma once
// Settings files (".dvis"): the values of the settable parameters of one
// instrument with its model's code, saved by the operator and loaded back
// into an instrument of the same model. Loading changes nothing: the caller
// mixes the values in (MixSettings) and shows them.
#include <string>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"

namespace Dravenco {

class Node;
class MBNd;

// The proposed name without extension: "007_KC10_<time stamp>", and for a
// Modbus instrument "007_012_XC1_<time stamp>".
std::wstring DefaultSettingsFileName(const Node& n, int add);
std::wstring DefaultSettingsFileName(const MBNd& n, int add, int sad);

// Write or read the record ("SafeSet" / "SfSetMB"). Loading reads the whole
// record against the stored model, then returns false, leaving `set` as it
// was, when that is not the node's model.
bool SaveSafeSettings(boost::archive::xml_woarchive& archive, const Node& n, const InstrParValues& set);
bool LoadSafeSettings(boost::archive::xml_wiarchive& archive, const Node& n, InstrParValues& set);
bool SaveSafeSettinMB(boost::archive::xml_woarchive& archive, const MBNd& n, const InsMBParValues& set);
bool LoadSafeSettinMB(boost::archive::xml_wiarchive& archive, const MBNd& n, InsMBParValues& set);

// Through the file dialog. A cancelled dialog does nothing; a failure is
// logged and shown with its reason, and a failed save leaves the previous
// file as it was. Nothing is thrown.
void SaveSettings(Node& n, int add, const InstrParValues& set);
bool LoadSettings(Node& n, int add, InstrParValues& set);
void SaveSettings(MBNd& n, int add, int sad, const InsMBParValues& set);
bool LoadSettings(MBNd& n, int add, int sad, InsMBParValues& set);

}  // namespace Dravenco
