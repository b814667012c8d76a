#include "streams/streams.h"

#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace qorvi::streams;

namespace {

QString tag(const char* name, int v) { return QString::fromLatin1(name) + QString::number(v); }

// Collects what the process guard receives while a test runs.
class GuardReports {
public:
  GuardReports() {
    qorvi::ErrorGuard::instance().setReporter([this](const qorvi::ErrorReport& r) { messages.push_back(r.message()); });
  }
  ~GuardReports() { qorvi::ErrorGuard::instance().clearReporter(); }
  std::vector<QString> messages;
};

TEST(PublishSubject, DeliversInSubscriptionOrderAndStopsOnCancel) {
  PublishSubject<int> subject;
  std::vector<QString> seen;
  auto a = subject.listen([&](int v) { seen.push_back(tag("a", v)); });
  auto b = subject.listen([&](int v) { seen.push_back(tag("b", v)); });
  EXPECT_TRUE(subject.hasListener());
  subject.add(1);
  a.cancel();
  EXPECT_FALSE(a.active());
  subject.add(2);
  {
    auto c = subject.listen([&](int v) { seen.push_back(tag("c", v)); });
  }  // dropped handle cancels
  subject.add(3);
  EXPECT_EQ(seen, (std::vector<QString>{"a1", "b1", "b2", "b3"}));
  b = Subscription();  // move-assigning cancels the old one
  EXPECT_FALSE(subject.hasListener());
}

TEST(PublishSubject, CancellingDuringDeliveryIsSafeAndTakesEffectAtOnce) {
  PublishSubject<int> subject;
  std::vector<QString> seen;
  Subscription first, second, third;
  first = subject.listen([&](int) {
    seen.push_back("first");
    first.cancel();   // itself
    third.cancel();   // a later listener of the same round
  });
  second = subject.listen([&](int) { seen.push_back("second"); });
  third = subject.listen([&](int) { seen.push_back("third"); });
  subject.add(1);
  subject.add(2);
  EXPECT_EQ(seen, (std::vector<QString>{"first", "second", "second"}));
}

TEST(PublishSubject, ListenerAddedDuringDeliveryWaitsForTheNextRound) {
  PublishSubject<int> subject;
  std::vector<QString> seen;
  Subscription late;
  auto sub = subject.listen([&](int v) {
    seen.push_back(tag("outer", v));
    if (!late.active()) {
      late = subject.listen([&](int w) { seen.push_back(tag("late", w)); });
    }
  });
  subject.add(1);
  subject.add(2);
  EXPECT_EQ(seen, (std::vector<QString>{"outer1", "outer2", "late2"}));
}

TEST(PublishSubject, ReentrantAddRunsANestedRound) {
  PublishSubject<int> subject;
  std::vector<int> seen;
  auto a = subject.listen([&](int v) {
    seen.push_back(v);
    if (v == 1) {
      subject.add(2);
    }
  });
  auto b = subject.listen([&](int v) { seen.push_back(v * 10); });
  subject.add(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST(PublishSubject, CloseSendsDoneOnceAndIgnoresLaterAdds) {
  PublishSubject<int> subject;
  int data = 0, done = 0, lateDone = 0;
  auto sub = subject.listen([&](int) { ++data; }, [&] { ++done; });
  subject.close();
  subject.close();
  subject.add(1);
  EXPECT_EQ(data, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(sub.active());
  EXPECT_TRUE(subject.isClosed());
  auto after = subject.listen([&](int) { ++data; }, [&] { ++lateDone; });
  EXPECT_EQ(lateDone, 1);
  EXPECT_FALSE(after.active());
}

TEST(PublishSubject, OwnerDestroyedInsideItsOwnDelivery) {
  auto subject = std::make_unique<PublishSubject<int>>();
  std::vector<int> seen;
  auto a = subject->listen([&](int v) {
    seen.push_back(v);
    subject.reset();
  });
  auto b = subject->listen([&](int v) { seen.push_back(v + 100); });
  subject->add(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));  // the dying subject let its listeners go
  EXPECT_FALSE(b.active());
  a.cancel();  // harmless after the subject is gone
}

TEST(PublishSubject, ThrowingListenerIsReportedAndOthersStillHear) {
  GuardReports reports;
  PublishSubject<int> subject;
  int heard = 0;
  auto bad = subject.listen([](int) { throw std::runtime_error("listener broke"); });
  auto good = subject.listen([&](int) { ++heard; });
  subject.add(1);
  EXPECT_EQ(heard, 1);
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("listener broke"));
}

TEST(SubscriptionTest, BagAndCallbackCancelOnce) {
  int cancelled = 0;
  {
    SubscriptionBag bag;
    bag += Subscription::fromCallback([&] { ++cancelled; });
    bag.add(Subscription::fromCallback([&] { ++cancelled; }));
    EXPECT_EQ(bag.size(), 2u);
  }
  EXPECT_EQ(cancelled, 2);
  auto s = Subscription::fromCallback([&] { ++cancelled; });
  s.cancel();
  s.cancel();
  EXPECT_EQ(cancelled, 3);
}

TEST(Operators, MapWhereDistinctChainOnATemporaryStream) {
  PublishSubject<int> subject;
  std::vector<QString> seen;
  // The derived streams are temporaries: the subscription alone keeps them alive.
  auto sub = subject.where([](int v) { return v >= 0; })
                 .map([](int v) { return v / 10; })
                 .distinct()
                 .map([](int v) { return QString::number(v); })
                 .listen([&](const QString& s) { seen.push_back(s); });
  for (int v : {1, 5, -3, 12, 19, 3, 3}) {
    subject.add(v);
  }
  EXPECT_EQ(seen, (std::vector<QString>{"0", "1", "0"}));
  EXPECT_TRUE(subject.hasListener());
  sub.cancel();
  EXPECT_FALSE(subject.hasListener());  // upstream released with the last listener
}

TEST(Operators, DoneTravelsDownstreamAndReleasesUpstream) {
  PublishSubject<int> subject;
  bool done = false;
  auto sub = subject.map([](int v) { return v * 2; }).listen([](int) {}, [&] { done = true; });
  subject.close();
  EXPECT_TRUE(done);
  EXPECT_FALSE(sub.active());
  EXPECT_FALSE(subject.hasListener());
}

TEST(Operators, DerivedStreamResubscribesAfterGoingIdle) {
  PublishSubject<int> subject;
  Stream<int> doubled = subject.map([](int v) { return v * 2; });
  std::vector<int> seen;
  {
    auto s = doubled.listen([&](int v) { seen.push_back(v); });
    subject.add(1);
  }
  EXPECT_FALSE(subject.hasListener());
  subject.add(2);
  auto s = doubled.listen([&](int v) { seen.push_back(v); });
  subject.add(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 6}));
}

TEST(ReplayLatestSubject, NewListenerGetsLatestAtOnce) {
  ReplayLatestSubject<QString> subject;
  std::vector<QString> seen;
  auto early = subject.listen([&](const QString& v) { seen.push_back("early:" + v); });
  EXPECT_TRUE(seen.empty());  // nothing yet
  EXPECT_FALSE(subject.hasValue());
  subject.add("a");
  subject.add("b");
  auto late = subject.listen([&](const QString& v) { seen.push_back("late:" + v); });
  EXPECT_EQ(seen, (std::vector<QString>{"early:a", "early:b", "late:b"}));
  EXPECT_EQ(subject.value(), QStringLiteral("b"));

  ReplayLatestSubject<int> seeded(7);
  int got = 0;
  auto s = seeded.map([](int v) { return v + 1; }).listen([&](int v) { got = v; });
  EXPECT_EQ(got, 8);  // replay also reaches a derived stream
}

TEST(ReplayLatestSubject, DistinctDropsRepeatsOnlyWhenAsked) {
  struct Case {
    bool distinct;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{false, {1, 1, 2, 2, 1}}, Case{true, {1, 2, 1}}}) {
    ReplayLatestSubject<int> subject;
    subject.setDistinct(c.distinct);
    std::vector<int> seen;
    auto s = subject.listen([&](int v) { seen.push_back(v); });
    for (int v : {1, 1, 2, 2, 1}) {
      subject.add(v);
    }
    EXPECT_EQ(seen, c.expected) << "distinct=" << c.distinct;
  }
}

TEST(ReplayLatestSubject, ListenerAddedDuringDeliveryGetsTheCurrentValueOnce) {
  ReplayLatestSubject<int> subject;
  std::vector<QString> seen;
  Subscription inner;
  auto outer = subject.listen([&](int v) {
    seen.push_back(tag("outer", v));
    if (!inner.active()) {
      inner = subject.listen([&](int w) { seen.push_back(tag("inner", w)); });
    }
  });
  auto tail = subject.listen([&](int v) { seen.push_back(tag("tail", v)); });
  subject.add(1);
  subject.add(2);
  EXPECT_EQ(seen, (std::vector<QString>{"outer1", "inner1", "tail1", "outer2", "tail2", "inner2"}));
}

TEST(BroadcastStream, QueuedDeliversLaterInOrderToThoseListeningAtAdd) {
  BroadcastStream<int> stream;
  std::vector<QString> seen;
  auto a = stream.listen([&](int v) { seen.push_back(tag("a", v)); });
  auto b = stream.listen([&](int v) { seen.push_back(tag("b", v)); }, [&] { seen.push_back("done"); });
  stream.add(1);
  auto late = stream.listen([&](int v) { seen.push_back(tag("late", v)); });
  stream.add(2);
  a.cancel();  // cancelled before delivery: hears nothing
  stream.close();
  stream.add(3);  // after close: ignored
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !seen.empty() && seen.back() == "done"; }, 5000));
  EXPECT_EQ(seen, (std::vector<QString>{"b1", "b2", "late2", "done"}));
}

TEST(BroadcastStream, AddFromAListenerIsDeliveredAfterTheCurrentRound) {
  BroadcastStream<int> stream;
  std::vector<QString> seen;
  auto a = stream.listen([&](int v) {
    seen.push_back(tag("a", v));
    if (v == 1) {
      stream.add(2);
    }
  });
  auto b = stream.listen([&](int v) { seen.push_back(tag("b", v)); });
  stream.add(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return seen.size() == 4; }, 5000));
  EXPECT_EQ(seen, (std::vector<QString>{"a1", "b1", "a2", "b2"}));
}

TEST(BroadcastStream, DemandHooksFollowFirstAndLastListener) {
  BroadcastStream<int> stream;
  std::vector<QString> calls;
  stream.setDemandHooks([&] { calls.push_back("listen"); }, [&] { calls.push_back("cancel"); });
  auto a = stream.listen([](int) {});
  auto b = stream.map([](int v) { return v; }).listen([](int) {});
  a.cancel();
  EXPECT_EQ(calls, (std::vector<QString>{"listen"}));
  b.cancel();
  auto c = stream.listen([](int) {});
  EXPECT_EQ(calls, (std::vector<QString>{"listen", "cancel", "listen"}));
}

TEST(BroadcastStream, SyncDeliversInsideAdd) {
  BroadcastStream<int> stream(Delivery::Sync);
  int got = 0;
  auto s = stream.stream().listen([&](int v) { got = v; });
  stream.add(5);
  EXPECT_EQ(got, 5);
}

TEST(BroadcastStream, DestroyedWithEventsPendingDeliversNothing) {
  int got = 0;
  {
    BroadcastStream<int> stream;
    auto s = stream.listen([&](int v) { got = v; });
    stream.add(1);
    // `s` outlives nothing: both go here, with the event still queued.
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(got, 0);
}

struct UserEvent : BusEvent {};
struct UserLoginEvent final : UserEvent {};
struct UserLogoutEvent final : UserEvent {};
struct PriceEvent {
  QString name;
  double price = 0;
};
struct OtherEvent {};

TEST(EventBus, QueuedInFiringOrderAcrossTypes) {
  EventBus bus;
  std::vector<QString> seen;
  auto p = bus.on<PriceEvent>([&](const PriceEvent& e) { seen.push_back(e.name); });
  auto o = bus.on<OtherEvent>([&](const OtherEvent&) { seen.push_back("other"); });
  bus.fire(PriceEvent{"p1", 1.0});
  bus.fire(OtherEvent{});
  bus.fire(PriceEvent{"p2", 2.0});
  EXPECT_TRUE(seen.empty());  // never inside fire()
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return seen.size() == 3; }, 5000));
  EXPECT_EQ(seen, (std::vector<QString>{"p1", "other", "p2"}));
}

TEST(EventBus, FamilyHandlersHearDerivedEventsOnce) {
  EventBus bus;
  int user = 0, login = 0, any = 0;
  auto u = bus.on<UserEvent>([&](const UserEvent&) { ++user; });
  auto l = bus.on<UserLoginEvent>([&](const UserLoginEvent&) { ++login; });
  auto a = bus.onAny([&](const EventEnvelope&) { ++any; });
  bus.fire(UserLoginEvent{});
  bus.fire(UserLogoutEvent{});
  bus.fire(OtherEvent{});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return any == 3; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(user, 2);
  EXPECT_EQ(login, 1);
}

TEST(EventBus, NoReplayAndCancelledBeforeDeliveryHearsNothing) {
  EventBus bus;
  std::vector<QString> seen;
  bus.fire(OtherEvent{});  // nobody listening: lost
  auto first = bus.on<OtherEvent>([&](const OtherEvent&) { seen.push_back("first"); });
  auto cancelled = bus.on<OtherEvent>([&](const OtherEvent&) { seen.push_back("cancelled"); });
  bus.fire(OtherEvent{});
  auto late = bus.on<OtherEvent>([&](const OtherEvent&) { seen.push_back("late"); });  // after the firing
  cancelled.cancel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !seen.empty(); }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<QString>{"first"}));
}

TEST(EventBus, HandlersMayFireAndTheNewEventsComeAfter) {
  EventBus bus;
  std::vector<QString> seen;
  auto a = bus.on<PriceEvent>([&](const PriceEvent& e) {
    seen.push_back("a:" + e.name);
    if (e.name == "first") {
      bus.fire(PriceEvent{"second", 0});
    }
  });
  auto b = bus.on<PriceEvent>([&](const PriceEvent& e) { seen.push_back("b:" + e.name); });
  bus.fire(PriceEvent{"first", 0});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return seen.size() == 4; }, 5000));
  EXPECT_EQ(seen, (std::vector<QString>{"a:first", "b:first", "a:second", "b:second"}));
}

TEST(EventBus, TypedStreamSupportsOperators) {
  EventBus bus;
  std::vector<double> prices;
  auto s = bus.on<PriceEvent>()
               .where([](const PriceEvent& e) { return e.name == QStringLiteral("toTradePanel"); })
               .map([](const PriceEvent& e) { return e.price; })
               .listen([&](double p) { prices.push_back(p); });
  bus.fire(PriceEvent{"toStockDetail", 1.5});
  bus.fire(PriceEvent{"toTradePanel", 2.5});
  bus.fire(OtherEvent{});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !prices.empty(); }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(prices, (std::vector<double>{2.5}));
}

}  // namespace
