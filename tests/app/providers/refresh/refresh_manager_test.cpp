#include "app/providers/refresh/refresh_manager.h"

#include "async/completer.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace qorvi::providers {
namespace {

struct Probe {
  std::vector<QString> started;
  std::vector<async::Completer<void>> pending;

  // A callback that records its start and waits until released.
  RefreshListener::Callback waiting(QString name) {
    return [this, name]() -> QCoro::Task<void> {
      started.push_back(name);
      async::Completer<void> gate;
      pending.push_back(gate);
      co_await gate.future();
    };
  }
};

// Awaits `task` to its end without a loop of its own when it is done at once.
struct Outcome {
  bool done = false;
  std::string error;
};
QCoro::Task<void> observe(QCoro::Task<void> task, Outcome* out) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    out->error = e.what();
  }
  out->done = true;
}

TEST(RefreshManager, RegistryKeepsOneEntryPerListenerInOrder) {
  RefreshRegistry registry;
  Probe probe;
  auto a = RefreshListener::create(probe.waiting(QStringLiteral("a")));
  auto b = RefreshListener::create(probe.waiting(QStringLiteral("b")));
  EXPECT_NE(a->tag(), b->tag());
  registry.add(a);
  registry.add(b);
  registry.add(a);  // keeps its place
  EXPECT_EQ(registry.size(), 2);
  EXPECT_TRUE(registry.remove(*a));
  EXPECT_FALSE(registry.remove(*a)) << "not registered any more";
  registry.add(a);
  Outcome out;
  (void)observe(registry.run(), &out);
  EXPECT_EQ(probe.started, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a")}));
  for (auto& gate : probe.pending) gate.complete();
  EXPECT_TRUE(out.done);
}

TEST(RefreshManager, StartsAllAtOnceAndFailsWithTheFirstErrorAfterAll) {
  RefreshRegistry registry;
  Probe probe;
  async::Completer<void> failing;
  registry.add(RefreshListener::create(probe.waiting(QStringLiteral("a"))));
  registry.add(RefreshListener::create([&]() -> QCoro::Task<void> {
    co_await failing.future();
    throw std::runtime_error("first");
  }));
  registry.add(RefreshListener::create([]() -> QCoro::Task<void> { throw std::logic_error("thrown at once"); }));
  registry.add(RefreshListener::create(probe.waiting(QStringLiteral("d"))));
  // A callback that throws before giving a task is a failed task, not a stop of the walk.
  registry.add(RefreshListener::create([]() -> QCoro::Task<void> {
    throw std::runtime_error("never");
  }));

  Outcome out;
  (void)observe(registry.run(), &out);
  EXPECT_EQ(probe.started, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("d")})) << "all started";
  failing.complete();
  EXPECT_FALSE(out.done) << "waits for every callback";
  for (auto& gate : probe.pending) gate.complete();
  ASSERT_TRUE(out.done);
  EXPECT_EQ(out.error, "thrown at once") << "the failure that happened first";
}

TEST(RefreshManager, GroupRefreshRunsOnlyThatGroupAndAnUnknownGroupCompletesAtOnce) {
  RefreshManager& manager = RefreshManager::shared();
  std::vector<QString> ran;
  const auto counting = [&ran](QString name) {
    return [&ran, name]() -> QCoro::Task<void> {
      ran.push_back(name);
      co_return;
    };
  };
  auto hk = RefreshListener::create(counting(QStringLiteral("hk")), QStringLiteral("quote/hk"));
  auto us = RefreshListener::create(counting(QStringLiteral("us")), QStringLiteral("quote/us"));
  auto plain = RefreshListener::create(counting(QStringLiteral("plain")));
  for (const auto& l : {hk, us, plain}) l->register_();

  Outcome byGroup;
  (void)observe(manager.refreshByGroup(QStringLiteral("quote/hk")), &byGroup);
  EXPECT_TRUE(byGroup.done);
  EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("hk")}));

  ran.clear();
  Outcome unknown;
  (void)observe(manager.refreshByGroup(QStringLiteral("nobody")), &unknown);
  EXPECT_TRUE(unknown.done) << "completes at once";
  (void)observe(manager.refreshByGroup(QString()), &unknown);
  EXPECT_TRUE(ran.empty()) << "listeners without a group never match";

  Outcome all;
  (void)observe(manager.refresh(), &all);
  EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("hk"), QStringLiteral("us"), QStringLiteral("plain")}));

  for (const auto& l : {hk, us, plain}) EXPECT_TRUE(l->unRegister());
  EXPECT_EQ(manager.size(), 0);
}

TEST(RefreshManager, ARefreshWalksTheRegistryAsItWasWhenStarted) {
  RefreshRegistry registry;
  int lateRuns = 0;
  auto late = RefreshListener::create([&]() -> QCoro::Task<void> {
    ++lateRuns;
    co_return;
  });
  std::shared_ptr<RefreshListener> first;
  first = RefreshListener::create([&]() -> QCoro::Task<void> {
    registry.add(late);
    registry.remove(*first);  // its own entry goes; the run goes on
    co_return;
  });
  registry.add(first);
  Outcome out;
  (void)observe(registry.run(), &out);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(lateRuns, 0);
  (void)observe(registry.run(), &out);
  EXPECT_EQ(lateRuns, 1);
}

}  // namespace
}  // namespace qorvi::providers
