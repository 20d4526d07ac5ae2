#include "wizard/intercepted_post.h"

#include <string>

namespace vendix::wizard {

namespace {

QString Decode(QByteArray part, PageEncoding encoding) {
  part.replace('+', ' ');
  const QByteArray bytes = QByteArray::fromPercentEncoding(part);
  return QString::fromStdString(DecodePageText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), encoding));
}

}  // namespace

QString PostedFieldsText(const QByteArray& body, PageEncoding encoding) {
  QStringList lines;
  for (const QByteArray& field : body.split('&')) {
    if (field.isEmpty()) continue;
    const auto equals = field.indexOf('=');
    const QByteArray name = equals < 0 ? field : field.left(equals);
    const QByteArray value = equals < 0 ? QByteArray() : field.mid(equals + 1);
    lines << Decode(name, encoding) + QStringLiteral(" = ") + Decode(value, encoding);
  }
  return lines.join(QLatin1Char('\n'));
}

void ShowInterceptedPost(UserInteraction& ui, const QUrl& action, const QByteArray& body, PageEncoding encoding) {
  const QString fields = PostedFieldsText(body, encoding);
  ui.showMessage(QStringLiteral("What the Cart Would Receive"),
                 QStringLiteral("Nothing was sent. A shopper's browser would post this to\n%1\n\n%2")
                     .arg(action.toDisplayString(), fields.isEmpty() ? QStringLiteral("(no fields)") : fields),
                 MessageIcon::Information);
}

}  // namespace vendix::wizard
