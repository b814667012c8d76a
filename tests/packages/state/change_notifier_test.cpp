#include "state/change_notifier.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qorvi::state {
namespace {

TEST(ChangeNotifier, NotifiesSynchronouslyInOrderUntilDisposed) {
  ChangeNotifier notifier;
  QObject context;
  std::vector<int> calls;
  notifier.listen(&context, [&] { calls.push_back(1); });
  notifier.listen(&context, [&] { calls.push_back(2); });
  EXPECT_TRUE(notifier.hasListeners());

  notifier.notifyListeners();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  notifier.dispose();
  notifier.dispose();
  EXPECT_TRUE(notifier.isDisposed());
  EXPECT_FALSE(notifier.hasListeners());
  notifier.notifyListeners();
  EXPECT_EQ(calls.size(), 2u);
}

TEST(ChangeNotifier, ListenerDiesWithItsContext) {
  ChangeNotifier notifier;
  int calls = 0;
  auto context = std::make_unique<QObject>();
  notifier.listen(context.get(), [&] { ++calls; });
  context.reset();
  notifier.notifyListeners();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(notifier.hasListeners());
}

TEST(ValueNotifier, NotifiesOnlyWhenTheValueChanges) {
  ValueNotifier<std::string> theme("light");
  QObject context;
  int calls = 0;
  theme.listen(&context, [&] { ++calls; });
  theme.setValue("light");
  EXPECT_EQ(calls, 0);
  theme.setValue("dark");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(theme.value(), "dark");
}

}  // namespace
}  // namespace qorvi::state
