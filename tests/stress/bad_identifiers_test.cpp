// Zone and locale identifiers that hold NUL characters, unpaired surrogates
// or a million characters: each is refused with a message naming it whole,
// and a date whose zone was to change keeps its zone and moment. (Their
// messages would not fit a script test's output.)
#include <gtest/gtest.h>

#include "date_calls.h"

namespace stress {
namespace {

const std::u16string kMillion(1 << 20, u'x');

const std::u16string kBadIdentifiers[] = {
    std::u16string(u"\0", 1),
    std::u16string(u"America/Los_Angeles\0", 20),
    std::u16string(u"Asia/\0Tokyo", 11),
    u"\xD800",
    u"Asia/Tokyo\xDC00",
    kMillion,
    u"Europe/" + kMillion,
};

TEST(BadIdentifiers, ZoneSetterRefusesThemAndChangesNothing) {
  DateCalls calls;
  Value d = calls.date({DateCalls::keyword(u"year", Value::integer(2008))});
  double moment = calls.member(d, u"asRaw").as_dec();
  for (const std::u16string& id : kBadIdentifiers) {
    try {
      calls.member(d, u"timezone=", {Value::string(id)});
      ADD_FAILURE() << "accepted a zone of " << id.size() << " code units";
    } catch (const tivok9::Failure& failure) {
      EXPECT_EQ(failure.code(), tivok9::code::kInvalidParameter);
      EXPECT_TRUE(failure.message() == u"Unknown time zone: " + id) << tivok9::utf8(failure.message().substr(0, 80));
    }
    EXPECT_EQ(calls.member(d, u"timeZone").as_string(), kDefaultZone);
    EXPECT_EQ(calls.member(d, u"asRaw").as_dec(), moment);
  }
}

TEST(BadIdentifiers, LocalesAreRefusedWhereTheyAreMade) {
  DateCalls calls;
  for (const std::u16string& id : kBadIdentifiers) {
    try {
      calls.free(u"locale", {Value::string(id)});
      ADD_FAILURE() << "accepted a locale of " << id.size() << " code units";
    } catch (const tivok9::Failure& failure) {
      EXPECT_EQ(failure.code(), tivok9::code::kInvalidParameter);
      EXPECT_TRUE(failure.message().starts_with(u"Unknown locale: ")) << tivok9::utf8(failure.message().substr(0, 80));
    }
  }
}

}  // namespace
}  // namespace stress
