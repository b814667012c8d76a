#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/quote/raw_subscribe.h"

#include "app/quote/protocol/message_req_cmd.h"
#include "app/quote/socket/quote_socket_fixture.h"
#include "app/quote/socket/web_socket_channel.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace qorvi::quote::test {
namespace {

using C = MessageReqCmd;
using ui::BatchAssetSubscribe;
using ui::RawSubscribe;

const QString kTencent = QStringLiteral("00700.hk");
const QString kHsbc = QStringLiteral("00005.hk");
const QString kApple = QStringLiteral("AAPL.US");
constexpr int kSubscribe = 1;
constexpr int kUnsubscribe = 2;

Dispatcher snapshotPush(const QString& symbol, MarketType market) {
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.symbol = symbol;
  d.market = market;
  return d;
}

Dispatcher quoteReset(MarketType market) {
  Dispatcher d;
  d.cmd = MessageRespCmd::liquidation;
  d.type = Sb2Type::market;
  d.market = market;
  return d;
}

class BatchAssetSubscribeTest : public QuoteSocketTest {
protected:
  void SetUp() override {
    QuoteSocketTest::SetUp();
    setRights(kAllRealtime);
  }
  // In-place changes reach the socket on the service's next loop turn.
  void turn() {
    QCoreApplication::processEvents();
    hub().flushPending();
  }
  BatchAssetSubscribe::Params params(QStringList assets, bool subscribed = true) {
    BatchAssetSubscribe::Params p;
    p.assets = std::move(assets);
    p.types = {C::subscribeSnapshot};
    p.isSubscribed = subscribed;
    p.onChanged = [this](const Dispatcher& d) { pushes.push_back(d.symbol); };
    p.onConnected = [this] { ++connects; };
    p.onQuoteResetRefresh = [this](MarketType m) { resets.push_back(m); };
    return p;
  }
  std::unique_ptr<BatchAssetSubscribe> mount(BatchAssetSubscribe::Params p) {
    return std::make_unique<BatchAssetSubscribe>(new QLabel, std::move(p));
  }

  std::vector<QString> pushes;
  int connects = 0;
  std::vector<MarketType> resets;
};

TEST_F(BatchAssetSubscribeTest, MountSendsOneRequestPerMarketAndReorderingChangesNothing) {
  auto w = mount(params({kTencent, kApple, kHsbc}));
  EXPECT_TRUE(w->isRegistered());
  ASSERT_EQ(sink.sent.size(), 2u);
  EXPECT_EQ(sink.sent[0].market, MarketType::hk);
  EXPECT_EQ(sink.sent[0].command(), kSubscribe);
  EXPECT_EQ(sink.sent[0].symbols(), (QStringList{kTencent, kHsbc}));
  EXPECT_EQ(sink.sent[1].market, MarketType::us);
  EXPECT_EQ(sink.sent[1].symbols(), QStringList{kApple});
  sink.sent.clear();

  // The same set in another order and with a repeat: the registration stays.
  w->setParams(params({kHsbc, kApple, kTencent, kHsbc}));
  turn();
  EXPECT_TRUE(sink.sent.empty());
  EXPECT_EQ(w->registration().registrations(), 1);
}

TEST_F(BatchAssetSubscribeTest, ChangedAssetsAreAppliedInPlaceWithOnlyTheDifferenceOnTheWire) {
  auto w = mount(params({kTencent, kApple}));
  sink.sent.clear();
  w->setParams(params({kTencent, kHsbc}));
  turn();
  EXPECT_EQ(w->registration().registrations(), 1);
  ASSERT_EQ(sink.sent.size(), 2u);
  EXPECT_EQ(sink.sent[0].command(), kSubscribe);
  EXPECT_EQ(sink.sent[0].symbols(), QStringList{kHsbc});
  EXPECT_EQ(sink.sent[1].command(), kUnsubscribe);
  EXPECT_EQ(sink.sent[1].symbols(), QStringList{kApple});

  // Kept symbols still deliver, dropped ones no longer do.
  hub().dispatch(snapshotPush(kTencent, MarketType::hk));
  hub().dispatch(snapshotPush(kApple, MarketType::us));
  EXPECT_EQ(pushes, std::vector<QString>{kTencent});

  // Another command set is a change too.
  sink.sent.clear();
  auto p = params({kTencent, kHsbc});
  p.types = {C::subscribeSnapshot, C::subscribeTrade};
  w->setParams(std::move(p));
  turn();
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), MessageReqCmdConvert::code(C::subscribeTrade));
}

TEST_F(BatchAssetSubscribeTest, EmptyInputsRegisterNothingWhateverTheFlag) {
  struct Case {
    QStringList assets;
    std::vector<C> types;
    bool subscribed;
  };
  const Case cases[] = {{{}, {C::subscribeSnapshot}, true},
                        {{kTencent}, {}, true},
                        {{}, {}, true},
                        {{kTencent}, {C::subscribeSnapshot}, false}};
  for (const Case& c : cases) {
    auto p = params(c.assets, c.subscribed);
    p.types = c.types;
    auto w = mount(std::move(p));
    EXPECT_FALSE(w->isRegistered());
    EXPECT_TRUE(sink.sent.empty());
  }
  // Emptied later: the registration goes.
  auto w = mount(params({kTencent}));
  sink.sent.clear();
  w->setParams(params({}));
  EXPECT_FALSE(w->isRegistered());
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), kUnsubscribe);
}

TEST_F(BatchAssetSubscribeTest, TheFlagDropsAndRestoresTheRegistrationAndPushesWhileOffAreDropped) {
  auto w = mount(params({kTencent}));
  // Another screen keeps the symbol on the wire.
  TestObserver other({stock(C::subscribeSnapshot, {kTencent})});
  auto token = hub().addObserver(other);
  sink.sent.clear();

  w->setParams(params({kTencent}, false));
  EXPECT_FALSE(w->isRegistered());
  EXPECT_TRUE(sink.sent.empty());  // still needed by the other one
  hub().dispatch(snapshotPush(kTencent, MarketType::hk));
  EXPECT_TRUE(pushes.empty());
  EXPECT_EQ(other.pushes.size(), 1u);

  w->setParams(params({kTencent, kHsbc}, true));
  EXPECT_TRUE(w->isRegistered());
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), kSubscribe);
  EXPECT_EQ(sink.sent[0].symbols(), (QStringList{kTencent, kHsbc}));
  hub().dispatch(snapshotPush(kTencent, MarketType::hk));
  EXPECT_EQ(pushes, std::vector<QString>{kTencent});
}

TEST_F(BatchAssetSubscribeTest, ConnectedReportsAndQuoteResetsArePassedOn) {
  auto w = mount(params({kTencent}));
  using S = ChannelConnectionState;
  for (S state : {S::connecting, S::connected, S::failed, S::closed, S::connected}) {
    hub().handleStateChanged(MarketType::hk, state);
  }
  EXPECT_EQ(connects, 2);
  hub().dispatch(quoteReset(MarketType::us));
  EXPECT_EQ(resets, std::vector<MarketType>{MarketType::us});

  // Switched off: a reconnect neither calls back nor subscribes again.
  w->setParams(params({kTencent}, false));
  sink.sent.clear();
  hub().handleStateChanged(MarketType::hk, S::connected);
  EXPECT_EQ(connects, 2);
  EXPECT_TRUE(sink.sent.empty());
}

TEST_F(BatchAssetSubscribeTest, RemovalWithdrawsSoLaterPushesReachOnlyOthers) {
  auto w = mount(params({kTencent, kApple}));
  TestObserver other({stock(C::subscribeSnapshot, {kApple})});
  auto token = hub().addObserver(other);
  sink.sent.clear();
  w.reset();
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), kUnsubscribe);
  EXPECT_EQ(sink.sent[0].symbols(), QStringList{kTencent});
  hub().dispatch(snapshotPush(kApple, MarketType::us));
  EXPECT_TRUE(pushes.empty());
  EXPECT_EQ(other.pushes.size(), 1u);
}

TEST_F(BatchAssetSubscribeTest, APushHandlerMayRemoveItsOwnWrapper) {
  std::unique_ptr<BatchAssetSubscribe> w;
  auto p = params({kTencent});
  p.onChanged = [&](const Dispatcher&) { w.reset(); };
  w = mount(std::move(p));
  EXPECT_NO_FATAL_FAILURE(hub().dispatch(snapshotPush(kTencent, MarketType::hk)));
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(hub().container().isEmpty());
}

TEST_F(BatchAssetSubscribeTest, RawSubscribeFollowsTheSameLifeWithItsOwnSubscribers) {
  std::vector<QString> got;
  RawSubscribe::Params p;
  p.subscriptions = {stock(C::subscribeTrade, {kTencent}), stock(C::subscribeTrade, {kTencent})};
  p.onChanged = [&](const Dispatcher& d) { got.push_back(d.symbol); };
  RawSubscribe w(new QLabel, p);
  EXPECT_TRUE(w.isRegistered());
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), MessageReqCmdConvert::code(C::subscribeTrade));
  sink.sent.clear();

  // Equal as a set: nothing.
  p.subscriptions = {stock(C::subscribeTrade, {kTencent})};
  w.setParams(p);
  turn();
  EXPECT_TRUE(sink.sent.empty());

  Dispatcher trade = snapshotPush(kTencent, MarketType::hk);
  trade.cmd = MessageRespCmd::trade;
  hub().dispatch(trade);
  EXPECT_EQ(got.size(), 1u);

  p.isSubscribed = false;
  w.setParams(p);
  EXPECT_FALSE(w.isRegistered());
  EXPECT_EQ(sink.sent.size(), 1u);
  hub().dispatch(trade);
  EXPECT_EQ(got.size(), 1u);

  p.isSubscribed = true;
  p.subscriptions = {};
  w.setParams(p);
  EXPECT_FALSE(w.isRegistered());
}

}  // namespace
}  // namespace qorvi::quote::test
