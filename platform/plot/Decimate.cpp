/*
 * Thins a sampled line for drawing in a single pass: binary searches find the visible stretch,
 * then each run of samples in one pixel column is replaced by its lowest and highest. The searches
 * and the runs both rely on ascending x.
 */
#include "platform/plot/Decimate.h"

#include <algorithm>
#include <cmath>

namespace Dravenco {

std::vector<WorldPoint> MinMaxPerColumn(const std::vector<long>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns) {
    std::vector<WorldPoint> points;
    const size_t count = std::min(x.size(), y.size());
    // Written as a negation so that a NaN bound also gives an empty result.
    if (count == 0 || columns <= 0 || !(xMax > xMin)) return points;
    // The window with one sample beyond each edge.
    size_t first = std::lower_bound(x.begin(), x.begin() + count, xMin) - x.begin();
    size_t last = std::upper_bound(x.begin(), x.begin() + count, xMax) - x.begin();
    if (first > 0) --first;
    if (last < count) ++last;
    points.reserve(std::min(last - first, 2 * size_t(columns) + 4));
    const double perColumn = columns / (xMax - xMin);
    size_t i = first;
    while (i < last) {
        // The column's right edge as an x: the samples below it share the column.
        const double column = std::floor((x[i] - xMin) * perColumn);
        // With a window of 0 to 100 and 10 columns, x = 23 lies in column 2, whose edge is 30, so
        // samples up to 29 join it.
        const double edge = xMin + (column + 1) / perColumn;
        size_t low = i, high = i;
        // Starting past i guarantees progress even if rounding puts the edge at or below x[i].
        size_t j = i + 1;
        for (; j < last && x[j] < edge; ++j) {
            if (y[j] < y[low]) low = j;
            if (y[j] > y[high]) high = j;
        }
        const size_t a = std::min(low, high), b = std::max(low, high);
        points.push_back({double(x[a]), y[a]});
        // A lone sample or a flat run has the same index for both and gives one point.
        if (b != a) points.push_back({double(x[b]), y[b]});
        i = j;
    }
    return points;
}

}  // namespace Dravenco
