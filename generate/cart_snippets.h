#pragma once
// The small pieces of HTML that lead a shopper to the cart's other pages.
#include <string>

namespace vendix {

/// Where the cart program lives: CGI directory then "vendix.exe/" then the client code.
struct CartAddress {
  std::string cgiDir = "/cgi-bin/";
  std::string clientCode;
};

/// A group with neither button selected builds the Post shapes.
enum class SnippetMethod { Get, Post };

struct LinkSnippetFields {
  std::string text;
  std::string image;
  std::string target;  // not used by the order status piece
  SnippetMethod method = SnippetMethod::Post;
};

struct CartSummaryFields {
  std::string width = "250";
  std::string height = "100";
  bool border = false;
};

/// The tabs' initial contents.
LinkSnippetFields DefaultViewCartFields();
LinkSnippetFields DefaultEmptyCartFields();
LinkSnippetFields DefaultOrderStatusFields();
LinkSnippetFields DefaultLogonFields();

std::string MakeViewCartHTML(const CartAddress& cart, const LinkSnippetFields& fields);
std::string MakeEmptyCartHTML(const CartAddress& cart, const LinkSnippetFields& fields);
std::string MakeLogonHTML(const CartAddress& cart, const LinkSnippetFields& fields);
std::string MakeOrderStatusHTML(const CartAddress& cart, const LinkSnippetFields& fields);
std::string MakeCartSummaryHTML(const CartAddress& cart, const CartSummaryFields& fields);

}  // namespace vendix
