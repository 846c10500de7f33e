// The topics help('...') knows besides types and methods: how date(text)
// reads a text, the pattern letters and legacy %codes of format, what a zone
// change does, and examples of common tasks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct HelpTopic {
  std::string name;     // as asked for: "layouts"
  std::string summary;  // one line for the overview
};

// In the order the overview lists them.
const std::vector<HelpTopic>& help_topics();

// The topic's text, its examples worked out by the loaded module in the
// current zone and locale; nothing when no topic has the name.
std::optional<std::string> help_topic_text(const std::string& name);

}  // namespace shell
