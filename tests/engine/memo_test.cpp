// The engine's bounded per-thread memory: what it admits, when it starts
// afresh, and that replacing an entry or finding a recent one counts right.
#include "engine/memo.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tivok9::engine {
namespace {

// Together with std::equal_to<>, the is_transparent mark lets find take a string_view without
// building a std::string. Both key forms must hash alike, so both go through the string_view hash.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using Memo = BoundedMemo<std::string, int, TextHash, std::equal_to<>, 2>;
using Unbounded = BoundedMemo<int, int>;

TEST(BoundedMemo, AdmitsEntriesUpToASixteenthOfItsBound) {
  Memo memo(1600);
  // The limit is inclusive: 1600 / 16 = 100 is admitted and 101 is not.
  EXPECT_TRUE(memo.admits(100));
  EXPECT_FALSE(memo.admits(101));
  EXPECT_TRUE(Unbounded(Unbounded::kUnbounded).admits(size_t{1} << 40));
}

TEST(BoundedMemo, StartsAfreshWhereAnEntryWouldPassTheBound) {
  Memo memo(1600);
  // Sixteen entries of 100 fill the bound of 1600 exactly, and all must still be found. The
  // seventeenth would make 1700, so everything is dropped before it is kept.
  for (int i = 0; i < 16; ++i) memo.keep("key" + std::to_string(i), i, 100);
  for (int i = 0; i < 16; ++i) ASSERT_NE(memo.find("key" + std::to_string(i)), nullptr) << i;
  memo.keep("one more", 16, 100);
  EXPECT_EQ(memo.find(std::string_view("key15")), nullptr);  // recent ones are forgotten too
  EXPECT_EQ(memo.find(std::string_view("key0")), nullptr);
  ASSERT_NE(memo.find(std::string_view("one more")), nullptr);
  EXPECT_EQ(*memo.find(std::string_view("one more")), 16);
}

TEST(BoundedMemo, AReplacedEntryCountsOnce) {
  Memo memo(1600);
  // Each round replaces the value under one key, so the entry's cost stays 100 rather than growing
  // to 10000, and the last value, 99, remains beside "other".
  for (int round = 0; round < 100; ++round) memo.keep("same", round, 100);
  memo.keep("other", -1, 100);
  ASSERT_NE(memo.find(std::string_view("same")), nullptr);
  EXPECT_EQ(*memo.find(std::string_view("same")), 99);
}

TEST(BoundedMemo, NeverEmptiedWhenUnbounded) {
  Unbounded memo(Unbounded::kUnbounded);
  // The stated costs add up to about ten tebibytes, yet no entry may be dropped.
  for (int i = 0; i < 10000; ++i) memo.keep(i, i, size_t{1} << 30);
  for (int i = 0; i < 10000; ++i) ASSERT_NE(memo.find(i), nullptr) << i;
}

}  // namespace
}  // namespace tivok9::engine
