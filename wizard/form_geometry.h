#pragma once
// Window placement arithmetic in twips (1/1440 inch), the unit the saved position is kept in.
// Plain numbers, no Qt, so the rounding can be tested exactly.
#include <cstdint>

namespace vendix::wizard {

struct TwipsPosition {
  std::int32_t left = 0;
  std::int32_t top = 0;

  bool operator==(const TwipsPosition&) const = default;
};

/// The nearest 32-bit integer, halves going to the even neighbour (clamped to the 32-bit range).
std::int32_t RoundHalfEven(double value);

/// Centred horizontally, with the window's vertical centre at 42.5 % of the screen height:
/// top = R(screen height * 0.85) div 2 - R(window height) div 2, left = R(screen width) div 2 -
/// R(window width) div 2, with div truncating toward zero.
TwipsPosition CenterForm(double screenWidth, double screenHeight, double windowWidth, double windowHeight);

inline constexpr double kTwipsPerInch = 1440.0;

/// Pixels at `dotsPerInch` (the screen's logical DPI) to twips and back.
double PixelsToTwips(double pixels, double dotsPerInch);
int TwipsToPixels(double twips, double dotsPerInch);

}  // namespace vendix::wizard
