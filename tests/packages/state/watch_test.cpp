#include "state/watch.h"

#include "support/test_support.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qorvi::state {
namespace {

class Quote final : public ChangeNotifier {
public:
  double price = 0;
  std::string name;
  void set(double p) {
    price = p;
    notifyListeners();
  }
};

class Theme final : public ChangeNotifier {};

// Runs what is already queued, a few turns deep; for checking that nothing runs.
void drainEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Fixture {
  std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
  QWidget* cell = new QWidget(page.get());
  Quote* quote = nullptr;

  Fixture() {
    auto q = std::make_shared<Quote>();
    quote = q.get();
    ProviderScope::of(page.get()).provide(std::move(q));
  }
};

TEST(Watch, NotificationsOfOneTurnCoalesceIntoOneCallbackOnTheNext) {
  Fixture f;
  int calls = 0;
  double seen = 0;
  watch<Quote>(f.cell, [&](Quote& q) {
    ++calls;
    seen = q.price;
  });

  f.quote->set(1);
  f.quote->set(2);
  f.quote->set(3);
  EXPECT_EQ(calls, 0);  // never synchronously
  ASSERT_TRUE(test::waitUntil([&] { return calls > 0; }));
  drainEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 3);

  f.quote->set(4);
  ASSERT_TRUE(test::waitUntil([&] { return calls == 2; }));
}

TEST(Watch, EachWatchOfAWidgetRunsOncePerTurn) {
  Fixture f;
  auto theme = std::make_shared<Theme>();
  ProviderScope::of(f.page.get()).provide(theme);
  std::vector<std::string> order;
  watch<Quote>(f.cell, [&] { order.push_back("quote"); });
  watch<Theme>(f.cell, [&] { order.push_back("theme"); });
  watch<Quote>(f.page.get(), [&] { order.push_back("page"); });

  theme->notifyListeners();
  f.quote->set(1);
  f.quote->set(2);
  theme->notifyListeners();
  ASSERT_TRUE(test::waitUntil([&] { return order.size() >= 3; }));
  drainEvents();
  ASSERT_EQ(order.size(), 3u);
  // Per widget in order of registration.
  EXPECT_EQ(std::count(order.begin(), order.end(), "quote"), 1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "theme"), 1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "page"), 1);
}

TEST(Watch, NotifyingFromACallbackRunsOnTheFollowingTurn) {
  Fixture f;
  int calls = 0;
  watch<Quote>(f.cell, [&](Quote& q) {
    if (++calls == 1) q.set(99);
  });
  f.quote->set(1);
  ASSERT_TRUE(test::waitUntil([&] { return calls == 2; }));
  drainEvents();
  EXPECT_EQ(calls, 2);
}

TEST(Watch, NothingRunsAfterTheWidgetIsDestroyed) {
  Fixture f;
  int calls = 0;
  watch<Quote>(f.cell, [&] { ++calls; });
  f.quote->set(1);
  delete f.cell;  // pending callback must be dropped
  drainEvents();
  f.quote->set(2);
  drainEvents();
  EXPECT_EQ(calls, 0);
}

TEST(Watch, WidgetClosedByOneCallbackSkipsItsOtherWatches) {
  Fixture f;
  std::vector<int> calls;
  QWidget* cell = f.cell;
  watch<Quote>(cell, [&] {
    calls.push_back(1);
    delete cell;
  });
  watch<Quote>(cell, [&] { calls.push_back(2); });
  f.quote->set(1);
  ASSERT_TRUE(test::waitUntil([&] { return !calls.empty(); }));
  drainEvents();
  EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(Watch, DisposedOrDestroyedSourcesAndCancelledWatchesAreQuiet) {
  Fixture f;
  int quoteCalls = 0;
  int lentCalls = 0;
  int cancelledCalls = 0;
  watch<Quote>(f.cell, [&] { ++quoteCalls; });

  auto lent = std::make_unique<Theme>();
  ProviderScope::of(f.cell).provide(lent.get());
  watch<Theme>(f.cell, [&] { ++lentCalls; });

  auto handle = watch<Quote>(f.page.get(), [&] { ++cancelledCalls; });
  EXPECT_TRUE(handle.isActive());
  handle.cancel();
  EXPECT_FALSE(handle.isActive());

  f.quote->set(1);
  lent->notifyListeners();
  f.quote->dispose();  // disposed before the callbacks' turn
  lent.reset();        // destroyed before the callbacks' turn
  drainEvents();
  EXPECT_EQ(quoteCalls, 0);
  EXPECT_EQ(lentCalls, 0);
  EXPECT_EQ(cancelledCalls, 0);
}

TEST(Watch, CancelFromInsideACallback) {
  Fixture f;
  int calls = 0;
  WatchHandle handle;
  handle = watch<Quote>(f.cell, [&] {
    ++calls;
    handle.cancel();
  });
  f.quote->set(1);
  ASSERT_TRUE(test::waitUntil([&] { return calls == 1; }));
  f.quote->set(2);
  drainEvents();
  EXPECT_EQ(calls, 1);
}

TEST(Watch, StaysBoundToTheObjectItFoundWhenReparented) {
  Fixture f;
  QWidget other;
  auto otherQuote = std::make_shared<Quote>();
  ProviderScope::of(&other).provide(otherQuote);
  int calls = 0;
  watch<Quote>(f.cell, [&] { ++calls; });

  f.cell->setParent(&other);
  EXPECT_EQ(&read<Quote>(f.cell), otherQuote.get());
  otherQuote->set(1);
  drainEvents();
  EXPECT_EQ(calls, 0);
  f.quote->set(1);
  ASSERT_TRUE(test::waitUntil([&] { return calls == 1; }));

  // The old provider going away ends the watch without touching it.
  f.page.reset();
  drainEvents();
  EXPECT_EQ(calls, 1);
}

TEST(Select, CallsBackOnlyWhenTheSelectedValueChanges) {
  Fixture f;
  f.quote->name = "HSBC";
  std::vector<std::string> names;
  select<Quote>(f.cell, [](const Quote& q) { return q.name; }, [&](const std::string& n) { names.push_back(n); });

  f.quote->set(1);  // name unchanged
  drainEvents();
  EXPECT_TRUE(names.empty());

  f.quote->name = "AIA";
  f.quote->notifyListeners();
  f.quote->name = "Tencent";
  f.quote->notifyListeners();
  ASSERT_TRUE(test::waitUntil([&] { return !names.empty(); }));
  drainEvents();
  EXPECT_EQ(names, std::vector<std::string>{"Tencent"});

  // Changed and back within one turn: nothing to rebuild.
  f.quote->name = "AIA";
  f.quote->notifyListeners();
  f.quote->name = "Tencent";
  f.quote->notifyListeners();
  drainEvents();
  EXPECT_EQ(names.size(), 1u);
}

TEST(Select, PairsAndCustomComparison) {
  Fixture f;
  int pairCalls = 0;
  select<Quote>(f.cell, [](const Quote& q) { return std::make_pair(q.price > 0, q.name.size()); },
                [&](const auto&) { ++pairCalls; });
  int bigMoves = 0;
  select<Quote>(
      f.cell, [](const Quote& q) { return q.price; }, [&](double) { ++bigMoves; },
      [](double before, double after) { return std::abs(after - before) >= 1.0; });

  f.quote->set(0.5);
  ASSERT_TRUE(test::waitUntil([&] { return pairCalls == 1; }));
  EXPECT_EQ(bigMoves, 0);
  f.quote->set(0.9);
  drainEvents();
  EXPECT_EQ(pairCalls, 1);
  EXPECT_EQ(bigMoves, 0);
  f.quote->set(1.2);
  ASSERT_TRUE(test::waitUntil([&] { return bigMoves == 1; }));
  EXPECT_EQ(pairCalls, 1);
}

TEST(Watch, WatchingAMissingTypeThrows) {
  QWidget lonely;
  EXPECT_THROW(watch<Theme>(&lonely, [] {}), ProviderNotFound);
}

}  // namespace
}  // namespace qorvi::state
