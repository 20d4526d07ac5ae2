/*
 * Builds captions from a user-chosen name whose own "&"s show as text.
 */
#include "wizard/captions.h"

namespace vendix::wizard {

QString EscapeAmpersands(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString CaptionWithKeyOn(const QString& prefix, const QString& name, QChar key) {
  const qsizetype at = name.indexOf(key, 0, Qt::CaseInsensitive);
  if (at < 0) return prefix + EscapeAmpersands(name);
  // Example: name "R&D", key 'd' gives "R&&" + "&" + "D", shown as "R&D" with D underlined.
  return prefix + EscapeAmpersands(name.left(at)) + QLatin1Char('&') + EscapeAmpersands(name.mid(at));
}

}  // namespace vendix::wizard
