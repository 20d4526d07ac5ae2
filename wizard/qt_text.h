#pragma once
// The core keeps texts as UTF-8 bytes; the widgets show QStrings.
#include <QString>
#include <string>
#include <string_view>

namespace vendix::wizard {

inline QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace vendix::wizard
