#pragma once
// Captions built from a name the user chose (the page's file name): an "&" in it is text.
#include <QChar>
#include <QString>

namespace vendix::wizard {

/// `text` as a caption shows it: every "&" doubled.
QString EscapeAmpersands(QString text);

/// `prefix` followed by `name`, the access key underlined on the first `key` in `name` (either
/// case); without one there, the caption shows no key.
QString CaptionWithKeyOn(const QString& prefix, const QString& name, QChar key);

}  // namespace vendix::wizard
