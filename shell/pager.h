// Long text at a terminal goes through the user's pager, as man and git do.
#pragma once

#include <string>

namespace shell {

// Shows the text through $PAGER (default "less -FRX"; PAGER set empty
// means none) when standard output is a terminal and the text has more
// lines than it. False when the text was not shown: the caller prints it.
bool page(const std::string& text);

}  // namespace shell
