/*
 * Builds the small HTML pieces that send a shopper to the cart program: a link or a one-button
 * form for viewing or emptying the cart, logging in and order status, plus an iframe showing the
 * cart summary. Every piece starts from CartUrl, and Build adds the page's ending and the shape
 * that the fields' method asks for.
 */
#include "cart_snippets.h"

#include "html_escape.h"

namespace vendix {

namespace {

// What Build varies by page; only the view cart piece spells its form opening with Post.
struct Shape {
  std::string_view ending;       // the command after the client code, with its closing quote
  std::string_view formOpening;  // `<form method=Post action="` or `<form method=post action="`
  bool hasTarget = true;
};

std::string CartUrl(const CartAddress& cart) {
  std::string url;
  AppendAttr(url, cart.cgiDir);
  url += "vendix.exe/";
  AppendAttr(url, cart.clientCode);
  return url;
}

// Get gives an anchor around a picture or the text; Post gives a form with a picture or submit
// button whose alt or value is the escaped text. With client code ab, the default directory, Get
// and text "Order Status", the order status piece is <a
// href="/cgi-bin/vendix.exe/ab-OrderStatus">Order Status</a>, if escaping leaves these values
// unchanged.
std::string Build(const CartAddress& cart, const LinkSnippetFields& fields, const Shape& shape) {
  std::string out;
  const bool image = !fields.image.empty();
  if (fields.method == SnippetMethod::Get) {
    out += "<a href=\"";
  } else {
    out += shape.formOpening;
  }
  out += CartUrl(cart);
  out += shape.ending;
  if (shape.hasTarget && !fields.target.empty()) {
    out += " target=\"";
    AppendAttr(out, fields.target);
    out += '"';
  }
  out += '>';
  if (fields.method == SnippetMethod::Get) {
    if (image) {
      out += "\r\n<img src=\"";
      AppendAttr(out, fields.image);
      out += "\" alt=\"";
      AppendAttr(out, fields.text);
      out += "\" border=0></a>";
    } else {
      out += fields.text;
      out += "</a>";
    }
  } else {
    if (image) {
      out += "\r\n<input type=image src=\"";
      AppendAttr(out, fields.image);
      out += "\" alt=\"";
    } else {
      out += "\r\n<input type=submit value=\"";
    }
    AppendAttr(out, fields.text);
    out += "\">\r\n</form>";
  }
  return out;
}

// Only the text is set, so the defaults keep the Post method and build submit buttons with no
// target.
LinkSnippetFields Defaults(std::string text) {
  LinkSnippetFields fields;
  fields.text = std::move(text);
  return fields;
}

}  // namespace

LinkSnippetFields DefaultViewCartFields() { return Defaults("View Shopping Cart"); }
LinkSnippetFields DefaultEmptyCartFields() { return Defaults("Empty Shopping Cart"); }
LinkSnippetFields DefaultOrderStatusFields() { return Defaults("Order Status"); }
LinkSnippetFields DefaultLogonFields() { return Defaults("Log In"); }

std::string MakeViewCartHTML(const CartAddress& cart, const LinkSnippetFields& fields) {
  return Build(cart, fields, {"-ItemList\"", "<form method=Post action=\"", true});
}

std::string MakeEmptyCartHTML(const CartAddress& cart, const LinkSnippetFields& fields) {
  return Build(cart, fields, {"-Empty\"", "<form method=post action=\"", true});
}

std::string MakeLogonHTML(const CartAddress& cart, const LinkSnippetFields& fields) {
  return Build(cart, fields, {"-user\"", "<form method=post action=\"", true});
}

std::string MakeOrderStatusHTML(const CartAddress& cart, const LinkSnippetFields& fields) {
  // The order status has no frame target.
  return Build(cart, fields, {"-OrderStatus\"", "<form method=post action=\"", false});
}

// Width and height go in as given and unquoted; the defaults give <iframe width=250 height=100
// src="/cgi-bin/vendix.exe/CC-cartsummary" frameborder= 0 ></iframe>.
std::string MakeCartSummaryHTML(const CartAddress& cart, const CartSummaryFields& fields) {
  std::string out = "<iframe width=";
  out += fields.width;
  out += " height=";
  out += fields.height;
  out += " src=\"";
  out += CartUrl(cart);
  out += "-cartsummary\"";
  out += fields.border ? " frameborder=1 " : " frameborder= 0 ";
  out += "></iframe>";
  return out;
}

}  // namespace vendix
