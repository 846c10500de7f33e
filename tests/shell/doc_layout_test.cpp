// How registered comments are laid out for reading, and which names the
// documentation knows.
#include "doc.h"

#include <gtest/gtest.h>

#include "date_module.h"

namespace {

using Lines = std::vector<std::string>;

// Runs tables of registered comments through shell::comment_lines and shell::summary_line, then
// checks shell::documentation against shell::nearest_documented_name. The first two tests need
// only the text in their tables, while the last depends on the process-wide date module being
// loaded first.
TEST(CommentLayout, MarkersAndCommonIndentationGoDeeperIndentationStays) {
  struct Case {
    std::u16string comment;
    Lines lines;
  };
  // In the first case the text lines share two tabs, so "deeper" with three keeps one. The closing
  // marker's own indentation does not count, nor does text on the opening marker line. Marker-only
  // and empty comments give no lines at all, not one blank line.
  const Case cases[] = {
      {u"/**!\n\t\t[X] first\n\t\t\n\t\t\tdeeper\n\t\t@param a::b what\n \t**/",
       {"[X] first", "", "\tdeeper", "@param a::b what"}},
      {u"/**!\n\tCreator given a null\n\tNot useful\n*/", {"Creator given a null", "Not useful"}},
      {u"/**! On the marker line.\n\t\tnext\n**/", {"On the marker line.", "next"}},
      {u"/**!\n\t\tTrailing blanks go.  \t\n\t**/", {"Trailing blanks go."}},
      {u"Plain text, as the runtime registers it.", {"Plain text, as the runtime registers it."}},
      {u"/**!\n\t\n**/", {}},
      {u"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::comment_lines(c.comment), c.lines) << tivok9::utf8(c.comment);
}

// The first sentence: lines that continue in lower case are joined, a line
// that starts anew (upper case, a tag line) is not.
TEST(CommentLayout, SummaryIsTheFirstSentence) {
  struct Case {
    std::u16string comment;
    std::string summary;
  };
  // A period ends the sentence before a blank or at the end of the text, so the one inside "1.5"
  // does not. Joined lines get a single space between them.
  const Case cases[] = {
      {u"/**!\n\t\t[Date->Year] accessor for the year field for\n\t\tthe date.  Supports += and -=.\n\t**/",
       "[Date->Year] accessor for the year field for the date."},
      {u"/**!\n\t\t[Date->AM] returns true if the date is AM. If set to true then the\n\t\tdate is AM.\n**/",
       "[Date->AM] returns true if the date is AM."},
      {u"/**!\n\tCompatibility date creator given a null\n\tNot useful, but here\n*/",
       "Compatibility date creator given a null"},
      {u"/**!\n\t\t@param date::integer The seconds since 1/1/1970.\n\t\t@returns date\n\t**/",
       "@param date::integer The seconds since 1/1/1970."},
      {u"/**!\n\t\tVersion 1.5 of the text ends here\n\t**/", "Version 1.5 of the text ends here"},
      {u"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::summary_line(c.comment), c.summary) << tivok9::utf8(c.comment);
}

TEST(DocumentedNames, UnknownNamesGetTheNearestKnownOne) {
  ASSERT_TRUE(date_module_loaded());
  EXPECT_FALSE(shell::documentation("date->ad"));
  EXPECT_FALSE(shell::documentation("dat"));
  // The slip may be on either side of the arrow: "ad" in the method here, "dte" in the type below.
  EXPECT_EQ(shell::nearest_documented_name("date->ad"), "date->add");
  EXPECT_EQ(shell::nearest_documented_name("dte->add"), "date->add");
  EXPECT_EQ(shell::nearest_documented_name("dat"), "date");
  EXPECT_EQ(shell::nearest_documented_name("serialise"), "serialize");
  // With nothing close enough the result is empty, not the least distant name.
  EXPECT_EQ(shell::nearest_documented_name("zzzzzz"), std::nullopt);
}

}  // namespace
