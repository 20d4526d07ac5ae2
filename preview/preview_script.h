#pragma once
// The script the preview puts into every page it shows.
#include <QString>

namespace vendix::preview {

/// The script for pages whose messages to the preview start with `tag` (a word unknown to the
/// page): "<tag> click <i>", "<tag> dblclick <i>", "<tag> context <i>" (i: the form's index in
/// document.forms, -1 outside every form; no "dblclick" from inside a field, nor outside every
/// form; the "Edit" button it shows at the corner of the form under the pointer says "dblclick"
/// too), "<tag> place <element> <ordinal> <after>" for a click outside every form (the nearest
/// block or container around it, the ordinal-th of its name in the page, after: 1 for the lower
/// half; "context -1" carries the same three words) and "<tag> post <action>\n<body>". It defines
/// window["<tag>"].reveal(index, scroll) and .place(element, ordinal, after, scroll), which draws
/// the line where a new product goes (an empty element removes it).
QString PreviewScript(const QString& tag);

}  // namespace vendix::preview
