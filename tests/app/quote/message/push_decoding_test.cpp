#include "app/quote/message/message_handler.h"

#include "app/core/cacher/cacher_registry.h"
#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/transverter/pb_converter.h"
#include "simulator/quote_frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;
using frames::Value;

constexpr const char* kTime = "2024-03-11 10:15:30";

QByteArray bytes(std::initializer_list<int> b) {
  QByteArray out;
  for (int v : b) out.append(static_cast<char>(v));
  return out;
}

std::vector<Dispatcher> handle(const QByteArray& frame, MarketType market) {
  std::vector<Dispatcher> out;
  MessageHandler::handleFrame(frame, [&out](const Dispatcher& d) { out.push_back(d); }, market);
  return out;
}

std::shared_ptr<SnapshotModel> snapOf(const Dispatcher& d) { return *d.payload<std::shared_ptr<SnapshotModel>>(); }

struct PushCase {
  std::string name;
  MarketType socket;
  QByteArray frame;
  MessageRespCmd cmd;
  Sb2Type type;
  QString symbol;
  bool snapshotBefore;
  std::function<void(const Dispatcher&)> check;
};

std::vector<PushCase> pushCases() {
  using M = MessageRespCmd;
  return {
      {"hk snapshot", MarketType::hk,
       frames::hk::snap({{"symbol", "00700.HK"}, {"time", kTime}, {"last", 320.2}}), M::snapshot, Sb2Type::stock,
       "00700.HK", true,
       [](const Dispatcher& d) {
         EXPECT_EQ(snapOf(d)->last, 320.2);
         EXPECT_EQ(d.snapshotBefore->last, std::nullopt);
         EXPECT_EQ(snapOf(d), CacheManager::shared().getSnapshot(QStringLiteral("00700.HK")));
       }},
      {"hk extended snapshot", MarketType::hk, frames::hk::extendSnap({{"symbol", "00700.HK"}, {"perTtm", 12.5}}),
       M::extendSnapshot, Sb2Type::stock, "00700.HK", true,
       [](const Dispatcher& d) { EXPECT_EQ(snapOf(d)->perTtm, 12.5); }},
      {"hk index", MarketType::hk,
       frames::hk::indexQuote({{"symbol", "HSI.HK"}, {"time", kTime}, {"close", 17000.5}}), M::indexQuote,
       Sb2Type::stock, "HSI.HK", true, [](const Dispatcher& d) { EXPECT_EQ(snapOf(d)->last, 17000.5); }},
      {"hk warrant", MarketType::hk, frames::hk::warrantQuote({{"symbol", "12345.HK"}, {"delta", 0.5}}),
       M::warrantQuote, Sb2Type::stock, "12345.HK", true, [](const Dispatcher& d) { EXPECT_EQ(snapOf(d)->delta, 0.5); }},
      {"warrant on the us socket", MarketType::us, frames::hk::warrantQuote({{"symbol", "12346.HK"}, {"iv", 0.3}}),
       M::warrantQuote, Sb2Type::stock, "12346.HK", true, [](const Dispatcher& d) { EXPECT_EQ(snapOf(d)->iv, 0.3); }},
      {"hk trade", MarketType::hk,
       frames::hk::trade({{"symbol", "00700.HK"}, {"time", kTime}, {"tickerId", 7u}, {"price", 320.0}, {"volume", 100u},
                          {"direction", "B"}}),
       M::trade, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<TradeModel>()->tickerId, 7);
         EXPECT_EQ(CacheManager::shared().getTradeTickerList(QStringLiteral("00700.HK")).size(), 1u);
       }},
      {"hk order book", MarketType::hk,
       frames::hk::orderStr(
           {{"symbol", "00700.HK"},
            {"time", kTime},
            {"bidList", Value::list({{{"price", 320.0}, {"volume", 100ULL}, {"number", 3u}}})},
            {"askList", Value::list({{{"price", 320.2}, {"volume", 200ULL}}, {{"price", 320.4}, {"volume", 300ULL}}})}}),
       M::order, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<OrderModel>()->bidList.at(0).number, 3);
         EXPECT_EQ(CacheManager::shared().getOrderModel(QStringLiteral("00700.HK"))->askList.size(), 2u);
       }},
      {"hk time sharing", MarketType::hk,
       frames::hk::trend({{"symbol", "00700.HK"}, {"time", kTime}, {"price", 320.0}, {"trendType", 1u}}),
       M::timeSharing, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<TimeSharingModel>()->trendTypeCode, 1); }},
      {"hk kline", MarketType::hk,
       frames::hk::kline({{"symbol", "00700.HK"}, {"date", "2024-03-11"}, {"close", 320.0}, {"type", 7u}}), M::kline,
       Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<KlineModel>()->typeCode, 7); }},
      {"broker queue", MarketType::hk,
       frames::hk::orderBrokerStr(
           {{"symbol", "00700.HK"},
            {"sell", Value::message({{"time", kTime}, {"detail", Value::list({{{"symbol", "1234"}, {"name", "B"}}})}})},
            {"buy", Value::message({{"time", kTime}})}}),
       M::broker, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<BrokerListModel>()->sell->detail.at(0).symbol, QStringLiteral("1234"));
       }},
      {"capital flow", MarketType::hk,
       frames::common::capitalFlow({{"symbol", "00700.HK"}, {"date", "2024-03-11"}, {"totalFunds", 5.0}}),
       M::capitalFlow, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<CapitalFlowModel>()->totalFunds, 5.0); }},
      {"hk stock status", MarketType::hk, frames::hk::stockStatus({{"symbol", "00700.HK"}, {"securityStatus", 3u}}),
       M::stockStatus, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) {
         EXPECT_EQ((*d.payload<std::shared_ptr<SecurityStaticInfo>>())->securityStatus, 3);
       }},
      {"premium", MarketType::hk, frames::hk::marketPremium({{"symbol", "00939.HK"}, {"ahPremiumRate", 0.3}}),
       M::marketPremium, Sb2Type::stock, "00939.HK", false,
       [](const Dispatcher& d) {
         EXPECT_EQ((*d.payload<std::shared_ptr<MarketPremiumModel>>())->ahPremiumRate, 0.3);
       }},
      {"broker statistics", MarketType::hk,
       frames::hk::brokerRankingList({{"symbol", "00700.HK"},
                                      {"updateTime", kTime},
                                      {"buyList", Value::list({{{"brokerId", "1"}, {"volume", 100.0}}})}}),
       M::brokerStatistics, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) {
         const auto& s = *d.payload<std::shared_ptr<BrokerStatistics>>();
         EXPECT_EQ(s->buy.at(0).volume, 100);
         EXPECT_TRUE(s->sell.empty());
       }},
      {"trade statistics", MarketType::hk,
       frames::common::tradeStatisticsList(
           {{"symbol", "00700.HK"}, {"list", Value::list({{{"price", 320.0}, {"volume", 10.0}}})}}),
       M::tradeStatistics, Sb2Type::stock, "00700.HK", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<std::vector<TradeStatisticsModel>>()->size(), 1u); }},
      {"trading status", MarketType::hk,
       frames::hk::tradingSessionStatusList(
           {{"list", Value::list({{{"market", "HK"}, {"status", 1u}}, {{"market", "HK"}, {"status", 2u}}})}}),
       M::tradingStatus, Sb2Type::market, "", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<TradingStatusMap>()->at(QStringLiteral("HK")).status, 2); }},
      {"1013 on the hk socket", MarketType::hk,
       frames::hk::industryRankList(
           {{"type", 1u}, {"sum", 3u}, {"list", Value::list({{{"symbol", "BK1001.HK"}, {"changeRate", 0.1}}})}}),
       M::industryRanking, Sb2Type::market, "", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<IndustryRankingListModel>()->type, 1);
         EXPECT_TRUE(CacheManager::shared().industryRanking(1).has_value());
       }},
      {"1014 on the hk socket", MarketType::hk,
       frames::hk::rankingList({{"list", Value::list({{{"symbol", "00700.HK"}, {"last", 320.0}}})}}),
       M::stockRanking, Sb2Type::market, "", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<StockRankingListModel>()->list->size(), 1u); }},
      {"quote reset", MarketType::hk, bytes({0x0A, 0x04, '1', '0', '1', '9'}), M::liquidation, Sb2Type::market, "",
       false,
       [](const Dispatcher& d) { EXPECT_EQ(*d.payload<QString>(), QStringLiteral("QuoteResetNotification")); }},
      {"mainland snapshot", MarketType::sh,
       frames::hs::snap({{"symbol", "000001.SZ"}, {"time", kTime}, {"last", 10.5}}), M::snapshot, Sb2Type::stock,
       "000001.SZ", true, [](const Dispatcher& d) { EXPECT_EQ(snapOf(d)->last, 10.5); }},
      {"mainland trade", MarketType::sh,
       frames::hs::trade({{"symbol", "600519.SH"}, {"time", kTime}, {"price", 1700.0}, {"volume", 100u}}), M::trade,
       Sb2Type::stock, "600519.SH", false,
       [](const Dispatcher& d) { EXPECT_EQ(d.payload<TradeModel>()->tickerId, std::nullopt); }},
      {"1013 on the mainland socket", MarketType::sh,
       frames::hk::industryRankList({{"type", 2u}, {"list", Value::list({{{"symbol", "BK2.SH"}}})}}),
       M::industryRanking, Sb2Type::market, "", false, nullptr},
      {"us pre-market snapshot", MarketType::us,
       frames::us::snap({{"symbol", "AAPL.US"}, {"time", kTime}, {"sessionId", -1}, {"last", 190.5}}), M::snapshot,
       Sb2Type::stock, "AAPL.US", true,
       [](const Dispatcher& d) {
         auto model = CacheManager::shared().getQuoteModel(QStringLiteral("AAPL.US"));
         EXPECT_EQ(snapOf(d), model->preSnapshot);
         EXPECT_EQ(model->snapshot->last, std::nullopt);
         EXPECT_EQ(model->phaseType, USTradePhaseType::preMarket);
       }},
      {"us after-hours trade", MarketType::us,
       frames::us::trade({{"symbol", "AAPL.US"}, {"time", kTime}, {"sessionId", -2}, {"tickerId", 9}, {"price", 1.0}}),
       M::trade, Sb2Type::stock, "AAPL.US", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<TradeModel>()->sessionCode, -2);
         EXPECT_TRUE(CacheManager::shared().getTradeTickerList(QStringLiteral("AAPL.US")).empty());
       }},
      {"us order book", MarketType::us,
       frames::us::orderStr({{"symbol", "AAPL.US"}, {"time", kTime}, {"bidPrice", 190.0}, {"bidVolume", 5u}}),
       M::order, Sb2Type::stock, "AAPL.US", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(d.payload<OrderModel>()->bidList.at(0).volume, 5);
         EXPECT_EQ(d.payload<OrderModel>()->askList.at(0).price, std::nullopt);
       }},
      {"1013 on the us socket", MarketType::us,
       frames::us::industryRankList(
           {{"type", 1u}, {"list", Value::list({{{"symbol", "BK9.US"}, {"name", "Chips"}, {"changeRate", 0.02}}})}}),
       M::plateRank, Sb2Type::market, "", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(*d.payload<PlateRankMessage>(), PlateRankMessage{MarketPlateType::concept_});
         EXPECT_EQ(CacheManager::shared().getQuoteModel(QStringLiteral("BK9.US"))->name, QStringLiteral("Chips"));
       }},
      {"1014 on the us socket", MarketType::us,
       frames::us::rankingList(
           {{"type", 2u}, {"sessionId", 3}, {"list", Value::list({{{"symbol", "TSLA.US"}, {"last", 200.0}}})}}),
       M::stockRank, Sb2Type::market, "", false,
       [](const Dispatcher& d) {
         EXPECT_EQ(*d.payload<StockRankMessage>(), (StockRankMessage{USStockRankType::ny, USTradePhaseType::eod}));
         EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("TSLA.US"))->last, 200.0);
       }},
  };
}

class PushDecodingTest : public ::testing::Test {
protected:
  void SetUp() override {
    cacher::CacherRegistry::instance().clear();
    CacheManager::shared().resetForTesting();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(PushDecodingTest, EveryPushKindReachesItsDispatcherOnItsSocket) {
  for (const PushCase& c : pushCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Dispatcher> out = handle(c.frame, c.socket);
    ASSERT_EQ(out.size(), 1u);
    const Dispatcher& d = out.front();
    EXPECT_EQ(d.cmd, c.cmd);
    EXPECT_EQ(d.type, c.type);
    EXPECT_EQ(d.symbol, c.symbol);
    EXPECT_EQ(d.market, c.socket);
    EXPECT_EQ(d.snapshotBefore != nullptr, c.snapshotBefore);
    EXPECT_EQ(d.originData, c.frame);
    EXPECT_TRUE(d.data.has_value());
    if (c.check) c.check(d);
  }
}

QByteArray snapAt(const char* time, std::initializer_list<frames::Field> extra = {}) {
  frames::Fields f = {{"symbol", "00700.HK"}, {"time", time}};
  f.insert(f.end(), extra.begin(), extra.end());
  return frames::hk::snap(f);
}

void onPush(const QByteArray& frame, const std::function<void(const Dispatcher&)>& callback,
            MarketType market = MarketType::hk) {
  MessageHandler::handleFrame(frame, callback, market);
}

// Read inside the callback, without a copy of the dispatcher: the state right
// before this push, fields the push did not carry included.
TEST_F(PushDecodingTest, TheSnapshotBeforeIsTheStateBeforeItsOwnPush) {
  (void)handle(snapAt("2024-03-11 10:15:30", {{"last", 1.0}, {"high", 2.0}}), MarketType::hk);
  int calls = 0;
  onPush(snapAt("2024-03-11 10:15:31", {{"last", 1.5}}), [&](const Dispatcher& d) {
    ++calls;
    ASSERT_TRUE(d.snapshotBefore);
    EXPECT_EQ(d.snapshotBefore->time, QStringLiteral("2024-03-11 10:15:30"));
    EXPECT_EQ(d.snapshotBefore->last, 1.0);
    EXPECT_EQ(d.snapshotBefore->high, 2.0);
    EXPECT_EQ(snapOf(d)->time, QStringLiteral("2024-03-11 10:15:31"));
    EXPECT_EQ(snapOf(d)->last, 1.5);
    // The same object on every read.
    EXPECT_EQ(d.snapshotBefore.get(), d.snapshotBefore.shared().get());
  });
  EXPECT_EQ(calls, 1);

  // An index writes `last` twice (from `close`, then its own): the old value wins.
  (void)handle(frames::hk::indexQuote({{"symbol", "HSI.HK"}, {"time", kTime}, {"close", 5.0}}), MarketType::hk);
  onPush(frames::hk::indexQuote({{"symbol", "HSI.HK"}, {"time", kTime}, {"close", 10.0}, {"last", 11.0}}),
         [&](const Dispatcher& d) {
           ++calls;
           EXPECT_EQ(d.snapshotBefore->last, 5.0);
           EXPECT_EQ(d.snapshotBefore->close, 5.0);
           EXPECT_EQ(snapOf(d)->last, 11.0);
         });
  EXPECT_EQ(calls, 2);
}

// Later writes into the cached snapshot (the next pushes, a nested push, an
// HTTP result) change no snapshot-before already handed out, kept by copy or
// read late; and no copy of the cached snapshot sees a later push's time.
TEST_F(PushDecodingTest, ASnapshotBeforeKeepsItsStateWhateverIsWrittenLater) {
  const QStringList times = {"2024-03-11 10:00:00", "2024-03-11 10:00:01", "2024-03-11 10:00:02",
                             "2024-03-11 10:00:03", "2024-03-11 10:00:04", "2024-03-11 10:00:05"};
  std::vector<Dispatcher> kept;
  std::vector<SnapshotModel> copies;
  for (int i = 0; i < times.size(); ++i) {
    const QByteArray time = times[i].toLatin1();
    onPush(snapAt(time.constData(), {{"last", 100.0 + i}}), [&](const Dispatcher& d) {
      kept.push_back(d);
      copies.push_back(*snapOf(d));
    });
  }
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept[0].snapshotBefore->time, std::nullopt);
  for (int i = 1; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kept[i].snapshotBefore->time, times[i - 1]);
    EXPECT_EQ(kept[i].snapshotBefore->last, 100.0 + i - 1);
    EXPECT_EQ(copies[i].time, times[i]);
  }

  // A push for the same symbol inside a callback, then an HTTP result: the
  // outer push's before is still the state before it.
  int calls = 0;
  onPush(snapAt("2024-03-11 10:00:06", {{"last", 200.0}}), [&](const Dispatcher& outer) {
    ++calls;
    onPush(snapAt("2024-03-11 10:00:07", {{"last", 201.0}}), [&](const Dispatcher& inner) {
      EXPECT_EQ(inner.snapshotBefore->last, 200.0);
    });
    SnapshotModel http(QStringLiteral("00700.HK"));
    http.last = 300.0;
    http.time = QStringLiteral("2024-03-11 10:00:08");
    QuoteModelUpdater::updateBaseSnapshot(QStringLiteral("00700.HK"), http);
    EXPECT_EQ(outer.snapshotBefore->last, 105.0);
    EXPECT_EQ(outer.snapshotBefore->time, times.back());
    EXPECT_EQ(snapOf(outer)->last, 300.0);
  });
  EXPECT_EQ(calls, 1);
}

// Time texts are rewritten in place when nobody else holds them: a text an
// observer kept (a plain copy of the field, nothing else) never changes.
TEST_F(PushDecodingTest, AKeptTimeTextStaysWhatItWasWhileLaterPushesRewriteTheirs) {
  std::vector<std::pair<QString, QString>> kept;  // the text, and what it read then
  for (int i = 0; i < 12; ++i) {
    const QByteArray time = QStringLiteral("2024-03-11 10:00:%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    onPush(snapAt(time.constData(), {{"last", 100.0 + i}}), [&](const Dispatcher& d) {
      if (i % 3 == 0) kept.emplace_back(*snapOf(d)->time, QString::fromLatin1(time));
    });
  }
  ASSERT_EQ(kept.size(), 4u);
  for (const auto& [text, was] : kept) EXPECT_EQ(text, was);
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"))->time, QStringLiteral("2024-03-11 10:00:11"));
}

TEST_F(PushDecodingTest, AFrameWithAnExtraFieldStillDecodes) {
  QByteArray frame = frames::hk::snap({{"symbol", "00700.HK"}, {"time", kTime}, {"open", 319.0}});
  frame += bytes({0x90, 0x03, 0x01});  // field 50, varint 1
  const std::vector<Dispatcher> out = handle(frame, MarketType::hk);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ((*out[0].payload<std::shared_ptr<SnapshotModel>>())->open, 319.0);
}

TEST_F(PushDecodingTest, FramesWithoutAKindOrThatCannotBeReadDispatchNothing) {
  const QByteArray snap = frames::hk::snap({{"symbol", "00700.HK"}, {"time", kTime}, {"last", 1.0}});
  const std::vector<std::pair<std::string, QByteArray>> frames = {
      {"empty", QByteArray()},
      {"1017", frames::common::baseMsg({{"protocol", "1017"}})},
      {"999", frames::common::baseMsg({{"protocol", "999"}})},
      {"code that is no number", frames::common::baseMsg({{"protocol", "abc"}})},
      {"heartbeat", bytes({0x0A, 0x04, '1', '0', '0', '0'})},
      {"vcm", frames::common::baseMsg({{"protocol", "1012"}})},
      {"response", frames::common::response({{"code", "0"}, {"msg", "ok"}})},
      {"truncated", snap.left(snap.size() - 3)},
      {"only field 50", bytes({0x90, 0x03, 0x01})},
      {"snapshot without time", frames::hk::snap({{"symbol", "00700.HK"}, {"last", 1.0}})},
      {"empty trade statistics", frames::common::tradeStatisticsList({{"symbol", "00700.HK"}})},
      {"broker queue without buy side", frames::hk::orderBrokerStr({{"symbol", "00700.HK"},
                                                                     {"sell", Value::message({{"time", kTime}})}})},
      {"kline without date", frames::hk::kline({{"symbol", "00700.HK"}})},
  };
  for (const auto& [name, frame] : frames) {
    SCOPED_TRACE(name);
    for (MarketType socket : {MarketType::hk, MarketType::sh, MarketType::us}) {
      std::vector<Dispatcher> out;
      EXPECT_NO_THROW(out = handle(frame, socket));
      EXPECT_TRUE(out.empty());
    }
  }
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"))->last, std::nullopt);
  // A session the snapshot cannot belong to.
  EXPECT_TRUE(handle(frames::us::snap({{"symbol", "AAPL.US"}, {"time", kTime}, {"sessionId", 2}}), MarketType::us)
                  .empty());
}

// A frame is read by its opening code; its full decode must agree, or the
// frame is read again as a whole (the last field 1 names the kind).
TEST_F(PushDecodingTest, AFrameReadByItsOpeningCodeIsCheckedByItsFullDecode) {
  const QByteArray trade = frames::hk::trade({{"symbol", "00700.HK"}, {"time", kTime}, {"price", 320.2},
                                              {"volume", 100u}, {"tickerId", 7u}, {"direction", "B"}});
  ASSERT_TRUE(trade.startsWith(bytes({0x0A, 0x04, '1', '0', '0', '3'})));
  // Opens as a snapshot, closes as a trade.
  const QByteArray renamed = bytes({0x0A, 0x04, '1', '0', '0', '1'}) + trade;
  std::vector<Dispatcher> out = handle(renamed, MarketType::hk);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].cmd, MessageRespCmd::trade);
  EXPECT_EQ(out[0].symbol, QStringLiteral("00700.HK"));
  // A trade whose last field 1 is a heartbeat is dropped like one.
  EXPECT_TRUE(handle(trade + bytes({0x0A, 0x04, '1', '0', '0', '0'}), MarketType::hk).empty());
  // A known opening code with a broken tail merges nothing.
  const QByteArray snap = frames::hk::snap({{"symbol", "00700.HK"}, {"time", kTime}, {"last", 9.5}});
  EXPECT_TRUE(handle(snap + bytes({0x15, 0x01}), MarketType::hk).empty());
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.HK"))->last, std::nullopt);
  out = handle(snap, MarketType::hk);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(snapOf(out[0])->last, 9.5);
}

TEST_F(PushDecodingTest, AMalformedRankingOfTheHongKongSocketIsCaughtByTheFrameHandler) {
  QByteArray frame = frames::hk::industryRankList({{"type", 1u}, {"list", Value::list({{{"symbol", "BK1.HK"}}})}});
  frame.chop(2);
  // The handler lets it out; the socket side logs it and carries on.
  EXPECT_THROW(MessageHandler::handleMessage(QStringLiteral("1013"), frame, {}, MarketType::hk), std::exception);
  EXPECT_NO_THROW(handle(frame, MarketType::hk));
}

// A payload given boxed (as a relay or a test may) reads as the same type as
// one the decoder puts in place; a type of no push kind stays readable.
TEST(DispatchPayloadTest, BoxedAndInPlaceValuesReadAlike) {
  Dispatcher d;
  EXPECT_FALSE(d.data.has_value());
  EXPECT_EQ(d.payload<TradeModel>(), nullptr);
  TradeModel tick;
  tick.tickerId = 3;
  d.data = std::any(tick);
  ASSERT_NE(d.payload<TradeModel>(), nullptr);
  EXPECT_EQ(d.payload<TradeModel>()->tickerId, 3);
  d.data = std::any(42);
  EXPECT_TRUE(d.data.has_value());
  EXPECT_EQ(d.payload<TradeModel>(), nullptr);
  ASSERT_NE(d.payload<int>(), nullptr);
  EXPECT_EQ(*d.payload<int>(), 42);
  d.data = std::make_shared<SnapshotModel>(QStringLiteral("00700.HK"));
  const Dispatcher copy = d;
  ASSERT_NE(copy.payload<std::shared_ptr<SnapshotModel>>(), nullptr);
  EXPECT_EQ(*copy.payload<std::shared_ptr<SnapshotModel>>(), *d.payload<std::shared_ptr<SnapshotModel>>());
  EXPECT_EQ(copy.payload<int>(), nullptr);
}

TEST(PushCodeTest, CodesMapToKindsBySocket) {
  EXPECT_EQ(MessageRespCmdConvert::fromString(QStringLiteral("1013"), true), MessageRespCmd::plateRank);
  EXPECT_EQ(MessageRespCmdConvert::fromString(QStringLiteral("1013"), false), MessageRespCmd::industryRanking);
  EXPECT_EQ(MessageRespCmdConvert::fromString(QStringLiteral("1014"), true), MessageRespCmd::stockRank);
  EXPECT_EQ(MessageRespCmdConvert::fromString(QStringLiteral("1017"), false), std::nullopt);
  EXPECT_THROW((void)MessageRespCmdConvert::fromString(QStringLiteral("x"), false), std::invalid_argument);
  for (int i = 0; i < static_cast<int>(utils::enumValues<MessageRespCmd>().size()); ++i) {
    const auto cmd = static_cast<MessageRespCmd>(i);
    const auto back = MessageRespCmdConvert::fromString(QString::number(MessageRespCmdConvert::code(cmd)),
                                                        cmd == MessageRespCmd::plateRank || cmd == MessageRespCmd::stockRank);
    EXPECT_EQ(back, cmd) << i;
  }
}

// The scan must agree with a full parse of the envelope on every frame.
TEST(PushCodeTest, TheCodeScanReadsWhatAParseReadsAndRefusesWhatItRefuses) {
  const std::vector<std::pair<std::string, QByteArray>> cases = {
      {"heartbeat", bytes({0x0A, 0x04, '1', '0', '0', '0'})},
      {"code after other fields", frames::hk::snap({{"symbol", "00700.HK"}, {"protocol", "1001"}})},
      {"last field 1 wins", bytes({0x0A, 0x01, '1', 0x12, 0x00, 0x0A, 0x02, '4', '2'})},
      {"fixed64 and varint fields skipped", bytes({0xB9, 0x3E, 1, 2, 3, 4, 5, 6, 7, 8, 0x90, 0x03, 0x05, 0x0A, 0x01, '7'})},
      {"a closed group skipped", bytes({0x1B, 0x08, 0x01, 0x1C, 0x0A, 0x01, '5'})},
      {"no field 1", bytes({0x12, 0x01, 'x'})},
      {"field 1 as a varint", bytes({0x08, 0x05})},
      {"empty", QByteArray()},
      {"length past the end", bytes({0x0A, 0x09, '1', '0'})},
      {"tag zero", bytes({0x00, 0x0A, 0x01, '1'})},
      {"stray end group", bytes({0x0A, 0x01, '1', 0x1C})},
      {"unclosed group", bytes({0x1B, 0x0A, 0x01, '1'})},
      {"varint cut short", bytes({0x0A, 0x01, '1', 0x10, 0x80})},
      {"wire type 7", bytes({0x0F, 0x0A, 0x01, '1'})},
      {"field number 0", bytes({0x02, 0x01, 'x', 0x0A, 0x01, '1'})},
      {"fixed32 cut short", bytes({0x0A, 0x01, '1', 0x15, 0x01, 0x02})},
      {"fixed64 cut short", bytes({0x0A, 0x01, '1', 0x11, 0x01, 0x02, 0x03})},
      {"two-byte tag of field 1000", bytes({0xC0, 0x3E, 0x01, 0x0A, 0x01, '1'})},
      {"two-byte length", QByteArray("\x12\xC8\x01", 3) + QByteArray(200, 'y') + bytes({0x0A, 0x01, '3'})},
      {"varint of eleven bytes", QByteArray("\x0A\x01" "1" "\x10", 4) + QByteArray(10, '\xFF') + bytes({0x01})},
      {"ten-byte varint", QByteArray("\x0A\x01" "1" "\x10", 4) + QByteArray(9, '\xFF') + bytes({0x01})},
      {"code of 0x80 bytes", bytes({0x0A, 0x80, 0x01}) + QByteArray(128, '9')},
  };
  for (const auto& [name, frame] : cases) {
    SCOPED_TRACE(name);
    pb::common::BaseMsg parsed;
    const bool ok = parsed.ParseFromArray(frame.data(), static_cast<int>(frame.size()));
    const std::optional<QString> expected =
        ok && parsed.has_protocol() ? std::optional<QString>(QString::fromStdString(parsed.protocol())) : std::nullopt;
    EXPECT_EQ(PBConverter::decodeBaseProtocol(frame), expected);
  }
  EXPECT_EQ(PBConverter::decodeBaseProtocol(bytes({0x0A, 0x01, '1', 0x12, 0x00, 0x0A, 0x02, '4', '2'})),
            QStringLiteral("42"));
}

}  // namespace
