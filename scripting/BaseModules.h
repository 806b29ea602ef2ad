#pragma once
// The three modules made when the interpreter starts: the root x571m under
// which every other module is published, the error class, and the functions
// through which scripts create any registered module.
#include <boost/python/object.hpp>

namespace Dravenco::Python {

boost::python::object Export_x571mIfNotYet();
boost::python::object Export_x571mErrIfNotYet();
boost::python::object Export_x571mOnDemandIfNotYet();

}  // namespace Dravenco::Python
