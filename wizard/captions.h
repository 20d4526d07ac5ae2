#pragma once
// Captions built from a name the user chose (the page's file name): an "&" in it is text, and its
// access key must not take one the window already uses.
#include <QString>

namespace vendix::wizard {

/// `text` as a caption shows it: every "&" doubled.
QString EscapeAmpersands(QString text);

/// `prefix` followed by `name`, the access key on the first letter or digit of `name` that is
/// not in `taken` (compared ignoring case); no access key when every one is taken.
QString CaptionWithKey(const QString& prefix, const QString& name, const QString& taken);

}  // namespace vendix::wizard
