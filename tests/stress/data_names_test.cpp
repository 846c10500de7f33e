// Names that come from data (computed strings given to isa, keyword,
// threadvar_get/threadvar_set and deserialize) are looked up without being
// interned: however many distinct ones a script uses, the tag table stays
// as it was once the values using them are gone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "date_calls.h"

namespace stress {
namespace {

constexpr int kNames = 20000;

std::u16string name(int i) { return u"data_name_" + tivok9::utf16(std::to_string(i)); }

TEST(DataNames, DistinctNamesFromDataLeaveTheTagTableAsItWas) {
  DateCalls calls;
  Value d = calls.date({Value::integer(0)});
  auto str = [](const std::u16string& s) { return Value::string(s); };
  for (int round = 0; round < 2; ++round) {
    size_t before = tivok9::tag_count();
    for (int i = 0; i < kNames; ++i) {
      std::u16string n = name(i);
      EXPECT_FALSE(calls.member(d, u"isa", {str(n)}).as_bool());
      EXPECT_TRUE(calls.member(d, u"isNotA", {str(n)}).as_bool());
      Value k = calls.free(u"keyword", {str(n), Value::integer(i)});
      EXPECT_EQ(calls.text(k), u"-" + n + u"=" + tivok9::utf16(std::to_string(i)));
      EXPECT_TRUE(calls.free(u"threadvar_get", {str(n)}).is_void());
      calls.free(u"threadvar_set", {str(n), Value::integer(i)});
      EXPECT_EQ(calls.free(u"threadvar_get", {str(n)}).as_int(), i);
      calls.free(u"threadvar_set", {str(n), Value()});
      try {
        calls.free(u"deserialize", {str(n + u"{}")});
        ADD_FAILURE() << "deserialized an unknown type";
      } catch (const tivok9::Failure& f) {
        EXPECT_EQ(f.message(), u"Cannot deserialize: unknown type " + n);
      }
    }
    EXPECT_EQ(tivok9::tag_count(), before) << "round " << round;
    EXPECT_EQ(tivok9::find_interned(name(0)), nullptr);
  }
}

// A name from data that is registered, interned or set is the one tag of its
// name all the same: keywords and thread variables reach what it names.
TEST(DataNames, ANameFromDataIsTheSameTagAsItsInternedName) {
  DateCalls calls;
  Value d = calls.date({Value::integer(0)});
  EXPECT_TRUE(calls.member(d, u"isa", {DateCalls::str(u"UCAL")}).as_bool());
  EXPECT_EQ(calls.member(d, u"get", {calls.free(u"keyword", {DateCalls::str(u"Year")})}).as_int(), 1969);

  // Set through a string first, then the name is interned: still one variable.
  calls.free(u"threadvar_set", {DateCalls::str(u"data_name_set_first"), Value::integer(7)});
  EXPECT_EQ(tivok9::threadvar_get(tivok9::intern(u"DATA_NAME_SET_FIRST")).as_int(), 7);
  calls.free(u"threadvar_set", {Value::tag(tivok9::intern(u"data_name_set_first")), Value::integer(8)});
  EXPECT_EQ(calls.free(u"threadvar_get", {DateCalls::str(u"data_name_set_first")}).as_int(), 8);

  // A keyword named from data keeps its name while it lives; its name as a
  // tag value is interned from then on.
  Value k = calls.free(u"keyword", {DateCalls::str(u"data_name_kept"), Value::integer(1)});
  EXPECT_EQ(tivok9::find_interned(u"data_name_kept"), nullptr);
  Value tag = calls.member(k, u"name");
  EXPECT_EQ(tag.as_tag(), tivok9::find_interned(u"data_name_kept"));
  EXPECT_EQ(calls.text(tag), u"data_name_kept");
}

// Threads that make and drop keywords and variables of the same names from
// data at once share each name's one tag while any of them holds it, and
// leave none behind.
TEST(DataNames, ThreadsMakingAndDroppingTheSameNames) {
  load_date_module();
  size_t before = tivok9::tag_count();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      DateCalls calls;
      for (int i = 0; i < 4000; ++i) {
        Value n = DateCalls::str(name(i % 16));
        Value k = calls.free(u"keyword", {n, Value::integer(i)});
        calls.free(u"threadvar_set", {n, k});
        EXPECT_EQ(calls.text(calls.free(u"threadvar_get", {n})), calls.text(k));
        calls.free(u"threadvar_set", {n, Value()});
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(tivok9::tag_count(), before);
}

}  // namespace
}  // namespace stress
