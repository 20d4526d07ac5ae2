#pragma once
// Window flags of a window that keeps one size, and the room its title needs.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <Qt>

namespace vendix::wizard {

/// Title, system menu and close box only: a fixed-size window has nothing to maximise, and
/// minimising a modal one would hide the window it belongs to with it.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

/// A fixed-size window that is a program's own, owned by no other window: nothing to maximise,
/// but minimised like any program, and found again in the task bar.
inline constexpr Qt::WindowFlags kFixedOwnWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint;

/// The width a small window needs for a window manager to show all of `title` (set in a bold
/// face there) beside its buttons; a window sized to its contents alone cuts the title short.
inline int WidthForTitle(const QWidget& window, const QString& title) {
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + 160;
}

}  // namespace vendix::wizard
