#pragma once

#include <string>
#include <string_view>

namespace qx::cli {

// Text for a terminal with its control characters written out visibly ("<U+001B>"), so that
// what a file on a card holds cannot move the cursor, recolour or retitle the user's terminal.
// C0 controls, DEL and the C1 controls count; `keep` names the ones that stay as they are
// (the line ends of a message). A byte that is not part of UTF-8 text is shown as "<0x9B>".
std::string visibleText(std::string_view utf8, std::string_view keep = {});

}  // namespace qx::cli
