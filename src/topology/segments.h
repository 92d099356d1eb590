// Whether two connection lines of a topology cross. Lines cross when they meet
// at a point strictly inside at least one of them (an end on the inside of the
// other counts, and so does overlap along one line); lines that only touch at
// a common end do not. A zero-length line crosses every line through its point.
#pragma once

namespace planwright::topology {

// Segment A from (x1, y1) to (x2, y2) against segment B from (x3, y3) to
// (x4, y4): 1 when they cross, else 0. The decision is made with orientation
// tests (signs of cross products) rather than a computed intersection point:
// for the topology's integer grid points the products are exact in double
// precision, so two lines with a common end never cross by rounding (an
// intersection computed from a slope such as 2/7 lands inside a line about
// one time in ten).
int segmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);

}  // namespace planwright::topology
