#include "app/widgets/quote/visible_quote_subscription.h"

#include "app/quote/socket/quote_socket_fixture.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace qorvi::quote::test {
namespace {

using std::chrono::milliseconds;
using ui::VisibleQuoteSubscription;

constexpr int kSubscribeVisibleQuoteSubscription = 1;
constexpr int kUnsubscribeVisibleQuoteSubscription = 2;
constexpr int kRowHeight = 20;

QString symbolOf(int row) { return QStringLiteral("%1.hk").arg(row, 5, 10, QLatin1Char('0')); }

class Rows final : public table::GridModel {
public:
  explicit Rows(int count) : count(count) {}
  [[nodiscard]] int rowCount() const override { return count; }
  void cell(int, int, table::GridCell&) const override {}
  [[nodiscard]] QString rowIdentity(int row) const override { return symbolOf(row + shift); }
  int count;
  int shift = 0;
};

// The socket's subscribed set, rebuilt from the requests, and when they went.
struct Wire {
  QSet<QString> subscribed;
  std::vector<qint64> updateTimes;  // one per loop turn that sent something
  bool sentOnlyDifferences = true;

  void take(std::vector<SentRequest> requests, qint64 now) {
    if (requests.empty()) return;
    updateTimes.push_back(now);
    for (const SentRequest& r : requests) {
      for (const QString& s : r.symbols()) {
        if (r.command() == kSubscribeVisibleQuoteSubscription) {
          sentOnlyDifferences &= !subscribed.contains(s);
          subscribed.insert(s);
        } else if (r.command() == kUnsubscribeVisibleQuoteSubscription) {
          sentOnlyDifferences &= subscribed.contains(s);
          subscribed.remove(s);
        }
      }
    }
  }
};

class VisibleQuoteSubscriptionTest : public QuoteSocketTest {
protected:
  void SetUp() override {
    QuoteSocketTest::SetUp();
    setRights(kAllRealtime);
  }
  void turn() {
    QCoreApplication::processEvents();
    hub().flushPending();
    wire.take(sink.take(), time.monotonicMs());
  }
  VisibleQuoteSubscription::Options options(int rows) {
    VisibleQuoteSubscription::Options o;
    o.types = {MessageReqCmd::subscribeSnapshot};
    o.identityOf = [](int row) { return symbolOf(row); };
    o.rowCount = [rows] { return rows; };
    return o;
  }
  static QSet<QString> rowsBetween(int from, int to) {
    QSet<QString> out;
    for (int r = from; r <= to; ++r) out.insert(symbolOf(r));
    return out;
  }

  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  Wire wire;
};

TEST_F(VisibleQuoteSubscriptionTest, AsksForTheRowsInViewAndTenEitherSideClippedToTheData) {
  VisibleQuoteSubscription s(options(100), nullptr, time);
  EXPECT_FALSE(s.isRegistered());
  s.setVisibleRange(3, 12);
  turn();
  EXPECT_EQ(wire.subscribed, rowsBetween(0, 22));
  EXPECT_EQ(s.updateCount(), 1);

  time.advance(milliseconds(300));
  s.setVisibleRange(85, 94);
  turn();
  EXPECT_EQ(wire.subscribed, rowsBetween(75, 99));
  EXPECT_TRUE(wire.sentOnlyDifferences);
  EXPECT_EQ(s.updateCount(), 2);

  // No rows in view: the registration goes.
  time.advance(milliseconds(300));
  s.setVisibleRange(-1, -1);
  turn();
  EXPECT_TRUE(wire.subscribed.isEmpty());
  EXPECT_FALSE(s.isRegistered());
}

TEST_F(VisibleQuoteSubscriptionTest, ChangesWithinAWindowWaitForItsEndAndTheLatestRangeWins) {
  VisibleQuoteSubscription s(options(1000), nullptr, time);
  s.setVisibleRange(100, 119);  // the first goes at once
  turn();
  EXPECT_EQ(s.updateCount(), 1);
  for (int step = 1; step <= 5; ++step) {
    time.advance(milliseconds(40));
    s.setVisibleRange(100 + step, 119 + step);
    turn();
  }
  EXPECT_EQ(s.updateCount(), 1);  // 200 ms in
  time.advance(milliseconds(50));
  turn();
  EXPECT_EQ(s.updateCount(), 2);
  EXPECT_EQ(wire.subscribed, rowsBetween(95, 134));

  // Back to a range already asked for: nothing goes out; the window closes.
  time.advance(milliseconds(250));
  turn();
  EXPECT_EQ(s.updateCount(), 2);
}

TEST_F(VisibleQuoteSubscriptionTest, OffDropsTheRegistrationAndOnRestoresTheCurrentRows) {
  VisibleQuoteSubscription s(options(100), nullptr, time);
  s.setVisibleRange(40, 49);
  turn();
  s.setSubscribed(false);
  turn();
  EXPECT_TRUE(wire.subscribed.isEmpty());
  s.setVisibleRange(50, 59);  // moved while off
  time.advance(milliseconds(500));
  turn();
  EXPECT_TRUE(wire.subscribed.isEmpty());
  s.setSubscribed(true);
  turn();
  EXPECT_EQ(wire.subscribed, rowsBetween(40, 69));
}

// A list mixing kinds asks each row's security with its own kind's commands
// (the socket asks for the securities; the kinds decide which pushes reach
// the list), and a row whose kind changes is asked again in place.
TEST_F(VisibleQuoteSubscriptionTest, RowsOfDifferentKindsAskWithTheirOwnCommands) {
  using C = MessageReqCmd;
  std::map<int, std::vector<C>> kinds{{1, {C::subscribeSnapshot, C::subscribeWarrantQuote, C::subscribeStockStatus}},
                                      {2, {C::subscribeIndexQuote, C::subscribeStockStatus}},
                                      {3, {}}};
  auto o = options(40);
  o.types = {};
  o.commandsOf = [&](int row) {
    const auto it = kinds.find(row);
    return it != kinds.end() ? it->second
                             : std::vector<C>{C::subscribeSnapshot, C::subscribeExtendSnapshot, C::subscribeStockStatus};
  };
  VisibleQuoteSubscription s(std::move(o), nullptr, time);
  s.setVisibleRange(0, 5);
  turn();
  QSet<QString> expected = rowsBetween(0, 15);
  expected.remove(symbolOf(3));  // asks for nothing
  QSet<QString> snapshots = expected;
  snapshots.remove(symbolOf(2));  // an index's quote is no snapshot subscription
  EXPECT_EQ(wire.subscribed, snapshots);
  EXPECT_EQ(s.symbolsFor(C::subscribeWarrantQuote), QStringList{symbolOf(1)});
  EXPECT_EQ(s.symbolsFor(C::subscribeIndexQuote), QStringList{symbolOf(2)});
  EXPECT_FALSE(s.symbolsFor(C::subscribeExtendSnapshot).contains(symbolOf(1)));
  EXPECT_FALSE(s.symbolsFor(C::subscribeSnapshot).contains(symbolOf(2)));
  EXPECT_EQ(s.symbolsFor(C::subscribeStockStatus).size(), 15);
  EXPECT_EQ(s.symbolsFor(C::subscribeExtendSnapshot).size(), 13);

  // Row 2 turns into a stock: changed in place, the socket set unchanged.
  kinds.erase(2);
  const int updates = s.updateCount();
  time.advance(milliseconds(300));
  s.refresh();
  turn();
  EXPECT_EQ(s.updateCount(), updates + 1);
  EXPECT_TRUE(s.symbolsFor(C::subscribeIndexQuote).isEmpty());
  EXPECT_TRUE(s.symbolsFor(C::subscribeExtendSnapshot).contains(symbolOf(2)));
  EXPECT_EQ(wire.subscribed, expected) << "the former index now asks for snapshots";
  EXPECT_TRUE(wire.sentOnlyDifferences);
  // Nothing changed: no update.
  time.advance(milliseconds(300));
  s.refresh();
  turn();
  EXPECT_EQ(s.updateCount(), updates + 1);
}

// A 10,000-row view scrolled one row per frame for 3 s, then left alone.
TEST_F(VisibleQuoteSubscriptionTest, AScrollingViewKeepsOneRegistrationUpdatedAtMostFourTimesASecond) {
  QWidget window;
  auto* view = new table::GridView(&window, time);
  Rows rows(10'000);
  table::GridSpec spec;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::fixed, 100}};
  spec.rowHeight = kRowHeight;
  view->setSpec(spec);
  view->setModel(&rows);
  view->setGeometry(0, 0, 200, 400);
  auto& frames = frame::FrameClock::of(&window);
  window.resize(200, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  std::vector<QString> pushes;
  auto o = options(0);
  o.identityOf = {};  // from the view's model
  o.rowCount = {};
  o.onChanged = [&](const Dispatcher& d) { pushes.push_back(d.symbol); };
  auto* s = VisibleQuoteSubscription::attach(view, std::move(o), time);
  // Millisecond steps, so each socket update is seen when it is sent.
  const auto tick = [&] {
    time.advance(milliseconds(1));
    turn();
  };
  const auto step = [&] {
    for (auto i = 0; i < frames.interval().count(); ++i) tick();
  };
  turn();
  step();
  ASSERT_GE(view->visibleRange().first, 0);
  EXPECT_EQ(hub().container().all().size(), 1u);

  const qint64 start = time.monotonicMs();
  qint64 lastScroll = start - frames.interval().count();
  while (time.monotonicMs() - start < 3000) {
    if (time.monotonicMs() - lastScroll >= frames.interval().count()) {
      lastScroll = time.monotonicMs();
      view->setVerticalOffset(view->verticalOffset() + kRowHeight);
    }
    tick();
  }
  for (int i = 0; i < 40; ++i) step();  // settles

  const auto [first, last] = view->visibleRange();
  EXPECT_GT(first, 100);
  EXPECT_EQ(wire.subscribed, rowsBetween(first - 10, last + 10));
  EXPECT_TRUE(wire.sentOnlyDifferences);
  EXPECT_EQ(hub().container().all().size(), 1u);  // one registration throughout
  for (std::size_t i = 0; i < wire.updateTimes.size(); ++i) {
    std::size_t inSecond = 0;
    for (std::size_t j = i; j < wire.updateTimes.size() && wire.updateTimes[j] < wire.updateTimes[i] + 1000; ++j) {
      ++inSecond;
    }
    EXPECT_LE(inSecond, 4u) << "from " << wire.updateTimes[i];
  }
  EXPECT_GE(s->updateCount(), 10);

  // A push of a row in view arrives; new data in the same range moves the set.
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.symbol = symbolOf(first);
  d.market = MarketType::hk;
  hub().dispatch(d);
  EXPECT_EQ(pushes, std::vector<QString>{symbolOf(first)});
  rows.shift = 5000;
  view->reset();
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(wire.subscribed, rowsBetween(first - 10 + 5000, last + 10 + 5000));

  // The view goes, and its registration with it.
  delete view;
  turn();
  EXPECT_TRUE(wire.subscribed.isEmpty());
  EXPECT_TRUE(hub().container().isEmpty());
}

}  // namespace
}  // namespace qorvi::quote::test
