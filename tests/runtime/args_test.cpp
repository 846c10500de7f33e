// Args: a few arguments inline, more on the heap, used like a vector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// The arguments as "-k=1, 2, ...", to compare whole lists at once.
std::string listed(const Args& args) {
  std::string out;
  for (const Arg& arg : args) {
    if (!out.empty()) out += ", ";
    if (arg.keyword) out += "-" + utf8(arg.keyword->name()) + "=";
    out += std::to_string(arg.value.as_int());
  }
  return out;
}

Args counting(int n) {
  Args args;
  for (int i = 0; i < n; ++i) args.push_back(Value::integer(i));
  return args;
}

TEST(Args, BracedListsKeepOrderAndKeywords) {
  Args args{Value::integer(1), Arg(intern(u"day"), Value::integer(2)), Value::integer(3)};
  EXPECT_EQ(listed(args), "1, -day=2, 3");
  EXPECT_EQ(args.size(), 3u);
  EXPECT_EQ(args[1].keyword, intern(u"DAY"));
  EXPECT_EQ(args.front().value.as_int(), 1);
  EXPECT_EQ(args.back().value.as_int(), 3);
  EXPECT_TRUE(Args{}.empty());
}

// Sizes on both sides of the inline room, so that copies and moves go
// inline to inline, inline to heap and heap to heap.
TEST(Args, CopiesAndMovesOfEverySizeKeepTheirArguments) {
  for (int n : {0, 1, 4, 5, 9}) {
    SCOPED_TRACE(n);
    const std::string expected = listed(counting(n));
    Args original = counting(n);
    Args copy(original);
    EXPECT_EQ(listed(copy), expected);
    Args moved(std::move(copy));
    EXPECT_EQ(listed(moved), expected);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from Args is empty and usable
    copy = counting(1);
    EXPECT_EQ(listed(copy), "0");
    for (int m : {0, 3, 6}) {
      Args assigned = counting(m);
      assigned = original;
      EXPECT_EQ(listed(assigned), expected);
      Args move_assigned = counting(m);
      move_assigned = std::move(assigned);
      EXPECT_EQ(listed(move_assigned), expected);
    }
    EXPECT_EQ(listed(original), expected);
  }
}

TEST(Args, GrowingPastTheInlineRoomKeepsEveryArgumentAndValue) {
  Value shared = Value::string(u"shared");
  Args args;
  for (int i = 0; i < 20; ++i) args.emplace_back(intern(u"k"), shared);
  ASSERT_EQ(args.size(), 20u);
  for (const Arg& arg : args) EXPECT_EQ(arg.value.as_string(), u"shared");
  args.clear();
  EXPECT_TRUE(args.empty());
}

TEST(Args, PushingOneOfItsOwnArgumentsWhileGrowing) {
  Args args = counting(Args::kInline);
  ASSERT_EQ(args.size(), args.capacity());
  args.push_back(args[0]);
  args.push_back(args[4]);
  EXPECT_EQ(listed(args), "0, 1, 2, 3, 0, 0");
  args.pop_back();
  EXPECT_EQ(args.size(), 5u);
}

TEST(Args, DescribedInCallOrder) {
  Args args{Value::integer(1), Arg(intern(u"locale"), Value::string(u"x"))};
  EXPECT_EQ(describe_arg_types(args), u"integer, -locale=string");
}

}  // namespace
}  // namespace tivok9
