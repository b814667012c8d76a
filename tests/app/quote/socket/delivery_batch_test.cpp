// Pushes are merged into the cache as they arrive and reach the observers once
// per loop turn: snapshot-like pushes of one security merge into one delivery
// that compares the state before the turn with the state after it, ticks and
// other kinds arrive one by one in order, relays still get every frame, and
// observers removed or a manager reset while the turn's pushes wait are never
// called.
#include "app/core/cacher/cacher_registry.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "simulator/quote_frames.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorvi::quote {
namespace {

namespace frames = qorvi::sim::frames;
using frames::Value;

const QuoteRightConfig kAllRealtime(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                    {MarketType::us, QuoteLevel::realtime},
                                                    {MarketType::sh, QuoteLevel::realtime}});

// What one call showed, read during the call (the payload is the live cache).
struct Call {
  MessageRespCmd cmd;
  QString symbol;
  QByteArray frame;
  std::optional<double> last;
  std::optional<double> high;
  std::optional<double> beforeLast;
  std::optional<double> beforeHigh;
  std::optional<qint64> tickerId;
  std::optional<double> bestBid;
};

std::string text(const std::vector<Call>& calls) {
  std::string out;
  for (const Call& c : calls) out += utils::enumText(c.cmd).toStdString() + " " + c.symbol.toStdString() + "; ";
  return out;
}

class Recorder : public SocketObserver {
public:
  Recorder(QStringList symbols, bool everyFrame = false) : _symbols(std::move(symbols)), _everyFrame(everyFrame) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override {
    std::vector<Subscriber> out;
    for (MessageReqCmd cmd : {MessageReqCmd::subscribeSnapshot, MessageReqCmd::subscribeOrder,
                              MessageReqCmd::subscribeTrade}) {
      Subscriber s;
      s.cmd = cmd;
      s.type = Sb2Type::stock;
      s.market = MarketType::hk;
      s.symbols = _symbols;
      out.push_back(std::move(s));
    }
    return out;
  }
  [[nodiscard]] bool autoSubscribe() const override { return false; }
  [[nodiscard]] bool reconnectSubscribe() const override { return false; }
  [[nodiscard]] bool takesEveryFrame() const override { return _everyFrame; }
  void onQuoteChanged(const Dispatcher& d) override {
    Call c{d.cmd, d.symbol, d.originData, {}, {}, {}, {}, {}, {}};
    if (const auto* snap = d.payload<std::shared_ptr<SnapshotModel>>(); snap && *snap) {
      c.last = (*snap)->last;
      c.high = (*snap)->high;
    }
    if (d.snapshotBefore) {
      c.beforeLast = d.snapshotBefore->last;
      c.beforeHigh = d.snapshotBefore->high;
    }
    if (const auto* t = d.payload<TradeModel>()) c.tickerId = t->tickerId;
    if (const auto* o = d.payload<OrderModel>(); o && !o->bidList.empty()) c.bestBid = o->bidList.front().price;
    calls.push_back(std::move(c));
    if (onCall) onCall();
  }
  std::vector<Call> calls;
  std::function<void()> onCall;

private:
  QStringList _symbols;
  bool _everyFrame;
};

QByteArray snap(const char* symbol, const char* time, double last, std::optional<double> high = {}) {
  frames::Fields f = {{"symbol", symbol}, {"time", time}, {"last", last}};
  if (high) f.push_back({"high", *high});
  return frames::hk::snap(f);
}

QByteArray trade(const char* symbol, const char* time, unsigned tickerId) {
  return frames::hk::trade({{"symbol", symbol},
                            {"time", time},
                            {"tickerId", tickerId},
                            {"price", 10.0},
                            {"volume", 100u},
                            {"type", "0"},
                            {"cancelFlag", "N"},
                            {"direction", "B"}});
}

QByteArray book(const char* symbol, const char* time, double bestBid) {
  return frames::hk::orderStr(
      {{"symbol", symbol},
       {"time", time},
       {"bidList", Value::list({{{"price", bestBid}, {"volume", 100ULL}, {"number", 1u}}})},
       {"askList", Value::list({{{"price", bestBid + 0.02}, {"volume", 100ULL}, {"number", 1u}}})}});
}

class DeliveryBatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    cacher::CacherRegistry::instance().clear();
    CacheManager::shared().resetForTesting();
    QuoteService::shared().resetForTesting();
    QuoteService::syncQuoteRightConf(kAllRealtime);
  }
  void TearDown() override {
    SocketManager::shared().resetForTesting();
    QuoteService::shared().resetForTesting();
    qorvi::test::drainEvents();
  }

  static void receive(const QByteArray& frame) { SocketManager::shared()._handleMessage(frame, MarketType::hk); }

  // Sets the security's state and delivers it, so a turn starts from it.
  static void settle(const QByteArray& frame) {
    receive(frame);
    SocketManager::shared().flushDeliveries();
  }
};

TEST_F(DeliveryBatchTest, TwoSnapshotsOfOneSecurityInATurnAreOneCallFromTheStateBeforeToTheStateAfter) {
  auto observer = std::make_shared<Recorder>(QStringList{"00700.HK"});
  ObserverToken token = QuoteService::addObserver(observer);
  settle(snap("00700.HK", "2024-03-11 10:00:00", 10.0, 10.5));
  observer->calls.clear();

  receive(snap("00700.HK", "2024-03-11 10:00:01", 11.0));
  receive(snap("00700.HK", "2024-03-11 10:00:02", 12.0, 12.5));
  // Merged at once, delivered at the end of the turn.
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"))->last, 12.0);
  EXPECT_TRUE(observer->calls.empty());
  qorvi::test::drainEvents();

  ASSERT_EQ(observer->calls.size(), 1u) << text(observer->calls);
  const Call& c = observer->calls.front();
  EXPECT_EQ(c.cmd, MessageRespCmd::snapshot);
  EXPECT_EQ(c.last, 12.0);
  EXPECT_EQ(c.high, 12.5);
  EXPECT_EQ(c.beforeLast, 10.0);
  EXPECT_EQ(c.beforeHigh, 10.5);

  // The next turn compares with the state this one ended in.
  receive(snap("00700.HK", "2024-03-11 10:00:03", 13.0));
  qorvi::test::drainEvents();
  ASSERT_EQ(observer->calls.size(), 2u);
  EXPECT_EQ(observer->calls[1].beforeLast, 12.0);
  EXPECT_EQ(observer->calls[1].last, 13.0);
}

TEST_F(DeliveryBatchTest, DeliveriesKeepTheOrderOfFirstArrivalAndTicksAreNeverMerged) {
  auto observer = std::make_shared<Recorder>(QStringList{"00700.HK", "00005.HK"});
  ObserverToken token = QuoteService::addObserver(observer);
  settle(snap("00700.HK", "2024-03-11 10:00:00", 10.0));
  settle(snap("00005.HK", "2024-03-11 10:00:00", 50.0));
  observer->calls.clear();

  receive(snap("00700.HK", "2024-03-11 10:00:01", 11.0));
  receive(trade("00700.HK", "2024-03-11 10:00:01", 1));
  receive(book("00005.HK", "2024-03-11 10:00:01", 49.9));
  receive(snap("00005.HK", "2024-03-11 10:00:01", 51.0));
  receive(trade("00700.HK", "2024-03-11 10:00:02", 2));
  receive(snap("00700.HK", "2024-03-11 10:00:02", 12.0));
  receive(book("00005.HK", "2024-03-11 10:00:02", 49.8));
  receive(snap("00005.HK", "2024-03-11 10:00:02", 52.0));
  qorvi::test::drainEvents();

  const std::vector<std::pair<MessageRespCmd, QString>> expected = {
      {MessageRespCmd::snapshot, "00700.HK"}, {MessageRespCmd::trade, "00700.HK"},
      {MessageRespCmd::order, "00005.HK"},    {MessageRespCmd::snapshot, "00005.HK"},
      {MessageRespCmd::trade, "00700.HK"}};
  ASSERT_EQ(observer->calls.size(), expected.size()) << text(observer->calls);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(observer->calls[i].cmd, expected[i].first) << i;
    EXPECT_EQ(observer->calls[i].symbol, expected[i].second) << i;
  }
  // Each merged delivery: latest state, state before the turn; ticks one by one.
  EXPECT_EQ(observer->calls[0].last, 12.0);
  EXPECT_EQ(observer->calls[0].beforeLast, 10.0);
  EXPECT_EQ(observer->calls[1].tickerId, 1);
  EXPECT_EQ(observer->calls[2].bestBid, 49.8);
  EXPECT_EQ(observer->calls[3].last, 52.0);
  EXPECT_EQ(observer->calls[3].beforeLast, 50.0);
  EXPECT_EQ(observer->calls[4].tickerId, 2);
}

TEST_F(DeliveryBatchTest, AnObserverThatTakesEveryFrameGetsEachFrameInArrivalOrder) {
  // A sub-window's relay replays the frames into that window's cache: a
  // merged delivery would lose the first push's fields there.
  auto plain = std::make_shared<Recorder>(QStringList{"00700.HK"});
  auto relay = std::make_shared<Recorder>(QStringList{"00700.HK"}, true);
  ObserverToken a = QuoteService::addObserver(plain);
  ObserverToken b = QuoteService::addObserver(relay);
  const QByteArray first = snap("00700.HK", "2024-03-11 10:00:01", 11.0, 11.5);
  const QByteArray tick = trade("00700.HK", "2024-03-11 10:00:01", 1);
  const QByteArray second = snap("00700.HK", "2024-03-11 10:00:02", 12.0);
  receive(first);
  receive(tick);
  receive(second);
  qorvi::test::drainEvents();

  EXPECT_EQ(plain->calls.size(), 2u) << text(plain->calls);
  ASSERT_EQ(relay->calls.size(), 3u) << text(relay->calls);
  EXPECT_EQ(relay->calls[0].frame, first);
  EXPECT_EQ(relay->calls[1].frame, tick);
  EXPECT_EQ(relay->calls[2].frame, second);
}

TEST_F(DeliveryBatchTest, ObserversRemovedWhileATurnWaitsAreNeverCalled) {
  auto kept = std::make_shared<Recorder>(QStringList{"00700.HK"});
  auto removed = std::make_shared<Recorder>(QStringList{"00700.HK"});
  auto destroyed = std::make_shared<Recorder>(QStringList{"00700.HK"});
  auto removedByCallback = std::make_shared<Recorder>(QStringList{"00700.HK"});
  ObserverToken t1 = QuoteService::addObserver(kept);
  ObserverToken t2 = QuoteService::addObserver(removed);
  ObserverToken t3 = QuoteService::addObserver(destroyed);
  ObserverToken t4 = QuoteService::addObserver(removedByCallback);
  kept->onCall = [&] { t4.dispose(); };
  std::weak_ptr<Recorder> gone = destroyed;
  destroyed.reset();

  receive(snap("00700.HK", "2024-03-11 10:00:01", 11.0));
  receive(trade("00700.HK", "2024-03-11 10:00:01", 1));
  t2.dispose();
  t3 = ObserverToken();
  ASSERT_TRUE(gone.expired());
  qorvi::test::drainEvents();

  EXPECT_EQ(kept->calls.size(), 2u) << text(kept->calls);
  EXPECT_TRUE(removed->calls.empty());
  EXPECT_TRUE(removedByCallback->calls.empty());
}

TEST_F(DeliveryBatchTest, AResetOrADestroyedManagerDropsWhatWaits) {
  auto observer = std::make_shared<Recorder>(QStringList{"00700.HK"});
  ObserverToken token = QuoteService::addObserver(observer);
  receive(snap("00700.HK", "2024-03-11 10:00:01", 11.0));
  EXPECT_EQ(SocketManager::shared().waitingDeliveries(), 1u);
  SocketManager::shared().resetForTesting();
  qorvi::test::drainEvents();
  EXPECT_TRUE(observer->calls.empty());
  // The cache kept what came.
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"))->last, 11.0);

  {
    SocketManager own;
    own._handleMessage(snap("00700.HK", "2024-03-11 10:00:02", 12.0), MarketType::hk);
    EXPECT_EQ(own.waitingDeliveries(), 1u);
  }
  qorvi::test::drainEvents();
  EXPECT_TRUE(observer->calls.empty());

  // A later turn is delivered as usual.
  receive(snap("00700.HK", "2024-03-11 10:00:03", 13.0));
  qorvi::test::drainEvents();
  ASSERT_EQ(observer->calls.size(), 1u);
  EXPECT_EQ(observer->calls[0].beforeLast, 12.0);
}

TEST_F(DeliveryBatchTest, ASocketStateChangeComesAfterThePushesBeforeIt) {
  struct StateRecorder final : Recorder {
    using Recorder::Recorder;
    void onConnectStatusChanged(MarketType, ChannelConnectionState) override { statesAfterCalls.push_back(calls.size()); }
    std::vector<std::size_t> statesAfterCalls;
  };
  auto observer = std::make_shared<StateRecorder>(QStringList{"00700.HK"});
  ObserverToken token = QuoteService::addObserver(observer);
  receive(snap("00700.HK", "2024-03-11 10:00:01", 11.0));
  SocketManager::shared()._handleStateChanged(MarketType::hk, ChannelConnectionState::closed);
  ASSERT_EQ(observer->statesAfterCalls, std::vector<std::size_t>{1});
  qorvi::test::drainEvents();
  EXPECT_EQ(observer->calls.size(), 1u);
}

}  // namespace
}  // namespace qorvi::quote
