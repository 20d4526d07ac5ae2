/*
 * Window placement as plain arithmetic. Pixels are turned into twips at a screen's DPI, CenterForm
 * decides in twips using half-to-even rounding, and TwipsToPixels turns the result back into whole
 * pixels.
 */
#include "wizard/form_geometry.h"

#include <cmath>
#include <limits>

namespace vendix::wizard {

std::int32_t RoundHalfEven(double value) {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  double rounded = std::round(value);  // halves away from zero
  // Exact halves go to the even neighbour: 2.5 gives 2*round(1.25)=2, 3.5 gives 4 and -2.5 gives
  // -2; other values keep std::round's result.
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
  if (rounded <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

TwipsPosition CenterForm(double screenWidth, double screenHeight, double windowWidth, double windowHeight) {
  // C++ integer division truncates toward zero, as the placement rule wants.
  const std::int64_t top = std::int64_t{RoundHalfEven(screenHeight * 0.85)} / 2 - std::int64_t{RoundHalfEven(windowHeight)} / 2;
  const std::int64_t left = std::int64_t{RoundHalfEven(screenWidth)} / 2 - std::int64_t{RoundHalfEven(windowWidth)} / 2;
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
}

double PixelsToTwips(double pixels, double dotsPerInch) {
  // A DPI of zero or less falls back to 15 twips per pixel, which is 1440/96, the ratio at 96 DPI.
  return dotsPerInch > 0 ? pixels * kTwipsPerInch / dotsPerInch : pixels * 15.0;
}

int TwipsToPixels(double twips, double dotsPerInch) {
  const double pixels = dotsPerInch > 0 ? twips * dotsPerInch / kTwipsPerInch : twips / 15.0;
  return RoundHalfEven(pixels);
}

}  // namespace vendix::wizard
