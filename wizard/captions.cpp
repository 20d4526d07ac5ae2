#include "wizard/captions.h"

namespace vendix::wizard {

QString EscapeAmpersands(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString CaptionWithKey(const QString& prefix, const QString& name, const QString& taken) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (c.isLetterOrNumber() && !taken.contains(c, Qt::CaseInsensitive))
      return prefix + EscapeAmpersands(name.left(i)) + QLatin1Char('&') + EscapeAmpersands(name.mid(i));
  }
  return prefix + EscapeAmpersands(name);
}

}  // namespace vendix::wizard
