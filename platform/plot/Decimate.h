#pragma once
// A line of many samples drawn into few pixel columns: of the samples that
// fall into one column only the lowest and the highest are drawn, in the
// order they came, so a lone spike keeps its column and a year of samples
// costs no more to draw than the width of the plot.
#include <vector>

namespace Dravenco {

struct WorldPoint {
    double x, y;
};

// The samples of the x window [xMin, xMax] reduced to at most two per column
// of `columns` equal columns, plus the nearest sample outside on each side so
// that the line runs to the edges. x ascending, y as long as x.
std::vector<WorldPoint> MinMaxPerColumn(const std::vector<long>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns);

}  // namespace Dravenco
