/*
 * Declares the functions that each make one module of the scripting API and return it as a Python
 * object. A module that relies on another passes a call to that one's exporter as the third
 * argument of ExportModuleIfNotYet, as _x571mInsMB does with Export_x571mInstrIfNotYet. Sharing
 * the declarations here lets the exporters be defined in different sources.
 */
#pragma once
// The exporters of the scripting API's modules, for the modules that need
// another one made first.
#include <boost/python/object.hpp>

namespace Dravenco::Python {

boost::python::object Export_x571mTypesIfNotYet();
boost::python::object Export_x571mRTTypeIfNotYet();
boost::python::object Export_x571mInstrIfNotYet();
boost::python::object Export_x571mInstrParIfNotYet();
boost::python::object Export_x571mInstrCommandIfNotYet();
boost::python::object Export_x571mInsMBIfNotYet();
boost::python::object Export_x571mModbusParIfNotYet();
boost::python::object Export_x571mInstrNetIfNotYet();
boost::python::object Export_x571mInstrNodeIfNotYet();
boost::python::object Export_x571mModbusNtwIfNotYet();
boost::python::object Export_x571mModbusPrtIfNotYet();
boost::python::object Export_x571mInsMBNetIfNotYet();
boost::python::object Export_x571mInsMBNodeIfNotYet();
boost::python::object Export_x571mInstrNetOptionsIfNotYet();
boost::python::object Export_x571mDviDocIStdIfNotYet();
boost::python::object Export_x571mInsMBWinIfNotYet();
boost::python::object Export_x571mSerCommNewActionIfNotYet();

}  // namespace Dravenco::Python
