// A thread with a small stack runs an endless recursion of method calls: the
// call-depth guard measures the stack left on that thread and fails first,
// and the thread goes on calling afterwards.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "date_calls.h"

namespace stress {
namespace {

struct Outcome {
  std::u16string failure;
  std::u16string after;
};

void* endless_recursion(void* out) {
  auto& outcome = *static_cast<Outcome*>(out);
  DateCalls calls;
  tivok9::threadvar_set(tivok9::intern(u"__date_format__"), calls.date({Value::integer(0)}));
  try {
    calls.text(calls.date({Value::integer(0)}));
  } catch (const tivok9::Failure& f) {
    outcome.failure = f.message();
  }
  tivok9::threadvar_set(tivok9::intern(u"__date_format__"), Value());
  outcome.after = calls.text(calls.member(calls.date({Value::integer(0)}), u"year"));
  return nullptr;
}

TEST(SmallStack, DeepRecursionFailsBeforeTheThreadsStackEnds) {
  load_date_module();
  for (size_t kilobytes : {192, 512}) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kilobytes * 1024), 0);
    Outcome outcome;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, endless_recursion, &outcome), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(outcome.failure.starts_with(u"Calls nested too deeply: "))
        << kilobytes << " KB: " << tivok9::utf8(outcome.failure);
    EXPECT_EQ(outcome.after, u"1969") << kilobytes << " KB";
  }
}

}  // namespace
}  // namespace stress
