/*
 * Builds the browser-test fixtures. Each BrowserCase pairs a form written by MakeSingleItemForm or
 * MakeMultiItemForm with the shopper's picks, the form to click and the ordered fields the cart
 * must receive. The local helpers set the option defaults and assemble the expected field lists.
 * The cases cover formatting on and off, typed, listed and hidden quantities, every option type,
 * one-item-per-form and many-item forms, markup and non-ASCII text, and a Windows-1252 page.
 */
#include "product_posts.h"

#include "generate/product_forms.h"
#include "test_support.h"

namespace vendix::testing {

namespace {

// One US money format shared by every case; the expected Price fields still carry the raw strings
// given to Product, such as "4.50" or "7".
const UsMoneyFormat kMoney;

// Client code "test" is what makes the expected path "/cgi-bin/vendix.exe/test-AddItem" in every
// case that does not override it; the format flag switches the formatting tags on or off.
FormOptions Options(bool format) {
  FormOptions options;
  options.clientCode = "test";
  options.includeFormat = format;
  return options;
}

// The four fields a product posts first, always in this order. Used only where no QtyDrop field
// sits between Qty and Price; quantity-list cases spell their fields out instead.
PostedFields Head(std::string partNo, std::string item, std::string qty, std::string price) {
  return {{"PartNo", std::move(partNo)}, {"Item", std::move(item)}, {"Qty", std::move(qty)}, {"Price", std::move(price)}};
}

// Appends b after a, keeping order and duplicates. Many-item posts repeat names such as PartNo or
// p1 once per product, so a map would lose fields. a is taken by value, so the caller's list is
// left as it was.
PostedFields operator+(PostedFields a, const PostedFields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

std::vector<BrowserCase> ProductCases() {
  std::vector<BrowserCase> cases;
  {
    // Uses one option of each type. A multi-line option's value "29;3" comes back in its t field
    // unchanged, while an empty one posts its t field as "30;3".
    auto card = WithOptions(Product("Greeting Card", "4.50"),
                            {{"Color", "Red:partno=GC1r;Blue:price=+1;Green", "Drop Down List"},
                             {"Size", "S;M:price=+0.5;L", "Radio Buttons"},
                             {"Gift Wrap", "price=+2", "Check Box"},
                             {"Name on Card", "", "Text Box"},
                             {"Greeting", "29;3", "Multi-line Text Box"},
                             {"Note", "", "Multi-line Text Box"},
                             {"Web Reference", "/Products.html", "Hidden"}});
    // Each field set here comes back as its own hidden field after Price, in a fixed order:
    // Weight, Shipping, url, SendTo, Image, AccountingCategory. discount arrives last, after every
    // option pair.
    card->PartNo = "GC1";
    card->Weight = "0.2";
    card->Shipping = "1.5";
    card->LinkToURL = "/cards.html";
    card->SendTo = "orders@example.com";
    card->ImageInput = "/img/card.jpg";
    card->AccCatagory = "Cards";
    card->Discount = "1-3:10;5+:-1";
    // The typed "Happy\nBirthday" is expected as "Happy\r\nBirthday" because browsers post
    // textarea line ends as CRLF. The hidden option p7 posts its value without a pick, and every
    // option's t field carries a type letter (d, r, c, t, m, h), its name and its raw value.
    cases.push_back({"one item, formatting on, every option type, typed quantity",
                     MakeSingleItemForm({card}, Options(true), kMoney),
                     false,
                     0,
                     {{"Qty", 0, "3"},
                      {"p1", 0, "Blue"},
                      {"p2", 0, "M"},
                      {"p3", 0, "Yes"},
                      {"p4", 0, "Ann"},
                      {"p5", 0, "Happy\nBirthday"},
                      {"p6", 0, "x"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     Head("GC1", "Greeting Card", "3", "4.50") +
                         PostedFields{{"Weight", "0.2"},
                                      {"Shipping", "1.5"},
                                      {"url", "/cards.html"},
                                      {"SendTo", "orders@example.com"},
                                      {"Image", "/img/card.jpg"},
                                      {"AccountingCategory", "Cards"},
                                      {"p1", "Blue"},
                                      {"t1", "d-Color;Red:partno=GC1r;Blue:price=+1;Green"},
                                      {"p2", "M"},
                                      {"t2", "r-Size;S;M:price=+0.5;L"},
                                      {"p3", "Yes"},
                                      {"t3", "c-Gift Wrap;price=+2"},
                                      {"p4", "Ann"},
                                      {"t4", "t-Name on Card"},
                                      {"p5", "Happy\r\nBirthday"},
                                      {"t5", "m-Greeting;29;3"},
                                      {"p6", "x"},
                                      {"t6", "m-Note;30;3"},
                                      {"p7", "/Products.html"},
                                      {"t7", "h-Web Reference;/Products.html"},
                                      {"discount", "1-3:10;5+:-1"}}});
  }
  {
    // The second option has no name and writes nothing; the clear check box posts only its type.
    auto mug = WithOptions(Product("Mug", "7", "1;2;5;"), {{"Handle", "Left;Right", "Radio Buttons"},
                                                            {"", "x", "Text Box"},
                                                            {"Glaze", "", "Check Box"},
                                                            {"Print", "", "Text Box"}});
    // cgiDir replaces "/cgi-bin/" in the action path. qtyDrop turns the "1;2;5;" quantity into a
    // list whose raw string is posted back as QtyDrop between Qty and Price. PartNo is unset, so
    // it posts as empty.
    FormOptions options = Options(false);
    options.cgiDir = "/scripts/";
    options.qtyDrop = true;
    cases.push_back({"one item, formatting off, quantity list, a skipped option, a clear check box",
                     MakeSingleItemForm({mug}, options, kMoney),
                     false,
                     0,
                     {{"Qty", 0, "5"}, {"p1", 0, "Right"}, {"p4", 0, "Hi"}},
                     Click::FormButton,
                     "POST",
                     "/scripts/vendix.exe/test-AddItem",
                     "document",
                     PostedFields{{"PartNo", ""}, {"Item", "Mug"}, {"Qty", "5"}, {"QtyDrop", "1;2;5;"}, {"Price", "7"}} +
                         PostedFields{{"p1", "Right"}, {"t1", "r-Handle;Left;Right"}, {"t3", "c-Glaze;"}, {"p4", "Hi"},
                                      {"t4", "t-Print"}}});
  }
  {
    // The third Product argument is the quantity. With hideQty set, Qty posts "2" with no pick at
    // all.
    auto poster = Product("Poster", "12", "2");
    poster->AddImage = "/img/add.gif";
    poster->AddItemText = "Add";
    FormOptions options = Options(true);
    options.hideQty = true;
    options.target = "main";
    // The picture button (AddImage) posts click coordinates x and y after everything else, and the
    // "main" target sends the response to a frame, hence destination "iframe".
    cases.push_back({"one item, hidden quantity, picture button, frame target",
                     MakeSingleItemForm({poster}, options, kMoney), false, 0, {}, Click::FormButton, "POST",
                     "/cgi-bin/vendix.exe/test-AddItem", "iframe",
                     Head("", "Poster", "2", "12") + PostedFields{{"x", "0"}, {"y", "0"}}});
  }
  {
    // Two products give two forms. Clicking form 1 must post only the cap's fields, and its Qty
    // falls back to "1".
    auto shirt = Product("T-Shirt", "12.95");
    shirt->PartNo = "TS1";
    auto cap = Product("Cap", "8");
    cap->PartNo = "C1";
    cases.push_back({"one item per form, two products: the second form posts only its own fields",
                     MakeSingleItemForm({shirt, cap}, Options(true), kMoney), false, 1, {}, Click::FormButton, "POST",
                     "/cgi-bin/vendix.exe/test-AddItem", "document", Head("C1", "Cap", "1", "8")});
  }
  {
    // Radios repeat their name in every product, so each product must keep its own choice.
    auto shirt = WithOptions(Product("Shirt", "10", "1;2"),
                             {{"Color", "Red;Blue", "Radio Buttons"}, {"Monogram", "", "Text Box"}});
    // Hat is the only product with a weight, but presence.blnHasWeight makes every product post a
    // Weight field, empty where unset.
    auto hat = WithOptions(Product("Hat", "5", "1;3"), {{"Size", "S;M", "Radio Buttons"}});
    hat->Weight = "1";
    auto belt = Product("Belt", "3");
    PresenceFlags presence;
    presence.blnHasWeight = true;
    FormOptions options = Options(true);
    options.qtyDrop = true;
    // The 2 passed here matches the expected fields, where every product posts exactly p1, t1, p2,
    // t2, empty where it has fewer options. The pick ("Qty", 1, "3") targets the second Qty
    // control, which is the hat's. ("p1", 1, "S") reaches the hat's Size radios because each run
    // of radios counts as one control.
    cases.push_back({"many items, formatting on, radio choices per product, option fillers, quantity lists",
                     MakeMultiItemForm({shirt, hat, belt}, presence, 2, options, kMoney),
                     false,
                     0,
                     {{"Qty", 0, "2"}, {"Qty", 1, "3"}, {"p1", 0, "Blue"}, {"p2", 0, "JD"}, {"p1", 1, "S"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     PostedFields{{"PartNo", ""}, {"Item", "Shirt"}, {"Qty", "2"}, {"QtyDrop", "1;2"}, {"Price", "10"},
                                  {"Weight", ""}, {"p1", "Blue"}, {"t1", "r-Color;Red;Blue"}, {"p2", "JD"},
                                  {"t2", "t-Monogram"}} +
                         PostedFields{{"PartNo", ""}, {"Item", "Hat"}, {"Qty", "3"}, {"QtyDrop", "1;3"}, {"Price", "5"},
                                      {"Weight", "1"}, {"p1", "S"}, {"t1", "r-Size;S;M"}, {"p2", ""}, {"t2", ""}} +
                         PostedFields{{"PartNo", ""}, {"Item", "Belt"}, {"Qty", "1"}, {"QtyDrop", "1"}, {"Price", "3"},
                                      {"Weight", ""}, {"p1", ""}, {"t1", ""}, {"p2", ""}, {"t2", ""}}});
  }
  {
    // Formatting is off and quantity is hidden, so each product posts Qty "1". Only tea has
    // shipping, but blnHasShipping makes the pot post an empty Shipping field too.
    auto tea = WithOptions(Product("Tea", "4"), {{"Blend", "Earl Grey:price=+1;Green", "Drop Down List"},
                                                 {"Gift", "", "Check Box"},
                                                 {"Message", "40;2", "Multi-line Text Box"},
                                                 {"Ref", "/tea.html", "Hidden"}});
    tea->Shipping = "2";
    auto pot = WithOptions(Product("Pot", "20"), {{"Lid", "Glass;Steel", "Radio Buttons"}});
    pot->AddImage = "/img/buy.gif";
    PresenceFlags presence;
    presence.blnHasShipping = true;
    FormOptions options = Options(false);
    options.hideQty = true;
    options.target = "main";
    // The 4 pads the pot out to four empty option pairs. The pot's picture button adds x and y
    // once, at the very end, after both products' fields.
    cases.push_back({"many items, formatting off, hidden quantity, picture button, frame target",
                     MakeMultiItemForm({tea, pot}, presence, 4, options, kMoney),
                     false,
                     0,
                     {{"p1", 0, "Green"}, {"p2", 0, "Yes"}, {"p3", 0, "Dear Tom"}, {"p1", 1, "Steel"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "iframe",
                     Head("", "Tea", "1", "4") +
                         PostedFields{{"Shipping", "2"}, {"p1", "Green"}, {"t1", "d-Blend;Earl Grey:price=+1;Green"},
                                      {"p2", "Yes"}, {"t2", "c-Gift;"}, {"p3", "Dear Tom"}, {"t3", "m-Message;40;2"},
                                      {"p4", "/tea.html"}, {"t4", "h-Ref;/tea.html"}} +
                         Head("", "Pot", "1", "20") +
                         PostedFields{{"Shipping", ""}, {"p1", "Steel"}, {"t1", "r-Lid;Glass;Steel"}, {"p2", ""},
                                      {"t2", ""}, {"p3", ""}, {"t3", ""}, {"p4", ""}, {"t4", ""}, {"x", "0"},
                                      {"y", "0"}}});
  }
  {
    // Every posted value must equal its raw string, so the escaping in the generated HTML has to
    // survive the browser's round trip unchanged.
    const std::string name = "Fish & Chips <\"Deluxe\"> 'n' Cr\u00e8me br\u00fbl\u00e9e";
    const std::string sauces = "Tartare & \"Mayo\";<Hot>;Cr\u00e8me fra\u00eeche:price=+1";
    // The literal "&amp;" must come back as those five characters, not as a decoded "&".
    const std::string tag = "a&b<c>\"d\"'e'&amp;";
    // The typed text includes a character outside the Basic Multilingual Plane (four bytes in
    // UTF-8).
    const std::string typed = "Gr\u00fc\u00dfe & \"hi\" <b>'x'</b> \U0001F600";
    auto fish = WithOptions(Product(name, "9.99"), {{"Sauce", sauces, "Drop Down List"},
                                                    {"Tag", tag, "Hidden"},
                                                    {"Note", "", "Text Box"}});
    fish->PartNo = "F&C\"1'";
    FormOptions options = Options(true);
    options.clientCode = "shop&co";
    // The client code "shop&co" appears in the expected request path just as given.
    cases.push_back({"markup characters and non-ASCII text on a UTF-8 page",
                     MakeSingleItemForm({fish}, options, kMoney),
                     false,
                     0,
                     {{"p1", 0, "<Hot>"}, {"p3", 0, typed}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/shop&co-AddItem",
                     "document",
                     Head("F&C\"1'", name, "1", "9.99") +
                         PostedFields{{"p1", "<Hot>"}, {"t1", "d-Sauce;" + sauces}, {"p2", tag}, {"t2", "h-Tag;" + tag},
                                      {"p3", typed}, {"t3", "t-Note"}}});
  }
  {
    // Every character here exists in Windows-1252, so the browser posts it in that encoding.
    const std::string name = "Cr\u00e8me br\u00fbl\u00e9e \u201cSp\u00e9cial\u201d";
    // The true flag below serves the page as Windows-1252. The expected fields are still written
    // in the same UTF-8 text as the inputs.
    const std::string typed = "F\u00fcr J\u00fcrgen \u2013 5 \u20ac";
    auto dessert = WithOptions(Product(name, "5"), {{"Gr\u00f6\u00dfe", "Klein;Gro\u00df:price=+1", "Drop Down List"},
                                                    {"Widmung", "", "Text Box"}});
    dessert->PartNo = "\u20ac5";
    cases.push_back({"a Windows-1252 page",
                     MakeSingleItemForm({dessert}, Options(true), kMoney),
                     true,
                     0,
                     {{"p1", 0, "Gro\u00df"}, {"p2", 0, typed}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     Head("\u20ac5", name, "1", "5") +
                         PostedFields{{"p1", "Gro\u00df"},
                                      {"t1", "d-Gr\u00f6\u00dfe;Klein;Gro\u00df:price=+1"},
                                      {"p2", typed},
                                      {"t2", "t-Widmung"}}});
  }
  // Returned by value; each case's html is already generated at this point.
  return cases;
}

}  // namespace vendix::testing
