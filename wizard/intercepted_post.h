#pragma once
// What a preview shows when a form in it was submitted: the fields the cart would receive.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "text/page_encoding.h"
#include "wizard/user_interaction.h"

namespace vendix::wizard {

/// The fields of an application/x-www-form-urlencoded `body` in `encoding`, one "name = value"
/// line each, decoded for a person.
QString PostedFieldsText(const QByteArray& body, PageEncoding encoding);

/// What the cart at `action` would receive from `body`: the fields in order, each option in
/// words, the unit price, the line total and the discount for the quantity, the weight with the
/// chosen options, and the problems a shopper would meet.
QString CartReceiptText(const QUrl& action, const QByteArray& body, PageEncoding encoding);

/// A box that says nothing was sent and what the cart at `action` would have received.
void ShowInterceptedPost(UserInteraction& ui, const QUrl& action, const QByteArray& body, PageEncoding encoding);

}  // namespace vendix::wizard
