#include "wizard/intercepted_post.h"

#include <string>

#include "generate/form_body.h"
#include "generate/post_reading.h"

namespace vendix::wizard {

namespace {

// The pairs as the cart would take them, each decoded from the page's encoding for reading.
PostedFields DecodedFields(const QByteArray& body, PageEncoding encoding) {
  PostedFields fields = ParseFormBody(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
  for (auto& [name, value] : fields) {
    name = DecodePageText(name, encoding);
    value = DecodePageText(value, encoding);
  }
  return fields;
}

// A page opened from disk resolves "/cgi-bin/..." to a file; on the shop's web server the browser
// posts to that path, which is what the owner wrote and recognises.
QString ShownAddress(const QUrl& action) {
  return action.isLocalFile() ? action.path(QUrl::FullyDecoded) : action.toDisplayString();
}

}  // namespace

QString PostedFieldsText(const QByteArray& body, PageEncoding encoding) {
  QStringList lines;
  for (const auto& [name, value] : DecodedFields(body, encoding))
    lines << QString::fromStdString(name) + QStringLiteral(" = ") + QString::fromStdString(value);
  return lines.join(QLatin1Char('\n'));
}

QString CartReceiptText(const QUrl& action, const QByteArray& body, PageEncoding encoding) {
  const QString shown = action.isLocalFile() ? ShownAddress(action) : action.toString(QUrl::FullyDecoded);
  const std::string address = shown.toStdString();
  return QString::fromStdString(PostReadingText(ReadPost(DecodedFields(body, encoding), address)));
}

void ShowInterceptedPost(UserInteraction& ui, const QUrl& action, const QByteArray& body, PageEncoding encoding) {
  const QString reading = CartReceiptText(action, body, encoding);
  ui.showMessage(QStringLiteral("What the Cart Would Receive"),
                 QStringLiteral("Nothing was sent. A shopper's browser would post this to\n%1\n\n%2")
                     .arg(ShownAddress(action), reading.isEmpty() ? QStringLiteral("(no fields)") : reading),
                 MessageIcon::Information);
}

}  // namespace vendix::wizard
