#pragma once
// Whether a page's text may run scripts, read as plain text: the preview patches the shown page
// in place only when neither the shown nor the new page can.
#include <string_view>

namespace vendix::preview {

/// True when `page` holds a script, a <noscript> (parsed otherwise where scripts run), an event
/// handler attribute (on...=) or a javascript: address, in any ASCII case. Text that merely looks
/// like one counts too: the answer errs towards yes.
bool MayRunScripts(std::string_view page);

}  // namespace vendix::preview
