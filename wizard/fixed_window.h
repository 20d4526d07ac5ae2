#pragma once
// Window flags of a window that keeps one size.
#include <Qt>

namespace vendix::wizard {

/// Title, system menu and close box only: a fixed-size window has nothing to maximise, and
/// minimising a modal one would hide the window it belongs to with it.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace vendix::wizard
