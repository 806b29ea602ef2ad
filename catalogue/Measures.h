#pragma once
// All 31 measures an instrument parameter can have, with their byte forms.
#include "catalogue/CountMeasures.h"
#include "catalogue/DecimalMeasures.h"
#include "catalogue/MeasureBytes.h"
#include "catalogue/ModbusMeasures.h"
