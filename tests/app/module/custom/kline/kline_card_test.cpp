// The K-line card on a canvas against the simulator over TLS: a pick stores
// the symbol with the name "--" until its quote answers and tells the group;
// picking the security shown only tells the group again; a symbol from the
// group re-targets the card and fills its field without opening the list; a
// record from the canvas with other settings reaches the chart at once; a late
// quote answer for the security shown before changes nothing; a refresh
// before the chart of a new security exists reloads the quote alone.
#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "kline_card_fixture.h"
#include "simulator/http_reply.h"
#include "simulator/market_book.h"
#include "app/widgets/quote/batch_asset_subscribe.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using test::klineConfig;
using test::SymbolRecorder;

const QString kQuotePath = QStringLiteral("/v3/stock/quote");

class KlineCardTest : public test::KlineCardSimFixture {
protected:
  static QString nameOf(const QString& symbol) {
    return quotes::QuoteModelExt::getDisplayName(*quote::CacheManager::shared().getQuoteModel(symbol), nullptr, false);
  }
  static void pick(KlineCCView* c, const QString& symbol) {
    c->title()->searchBox()->params().onChoose(QString(), symbol, core::AssetTargetType::stock);
  }
};

TEST_F(KlineCardTest, APickStoresTheSymbolWithoutANameUntilItsQuoteAnswersAndTellsTheGroup) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 2, 1, QStringLiteral("00700.hk")),
              klineConfig(QStringLiteral("kline_2"), {460, 20, 420, 420}, 1, 1, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  KlineCCView* b = card(QStringLiteral("kline_2"));
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(nameArrives(a));
  EXPECT_EQ(a->viewModel().data().name, nameOf(QStringLiteral("00700.hk")));
  SymbolRecorder recorder;
  const ccview::CCLinkRemover leave = hub()->addLinkListener(1, recorder);
  recorder.symbols.clear();
  const int chartKey = a->viewModel().chartKey();

  pick(a, QStringLiteral("09988.hk"));
  EXPECT_EQ(a->viewModel().symbol(), QStringLiteral("09988.hk"));
  EXPECT_EQ(a->viewModel().data().name, QStringLiteral("--"));
  EXPECT_EQ(stored(QStringLiteral("kline_1")), (QStringList{QStringLiteral("09988.hk"), QStringLiteral("--")}));
  EXPECT_EQ(recorder.symbols, QStringList{QStringLiteral("09988.hk")});
  EXPECT_NE(a->viewModel().chartKey(), chartKey);
  // Header, quote block and chart are made for the new security.
  EXPECT_EQ(a->body()->header()->symbol(), QStringLiteral("09988.hk"));
  EXPECT_EQ(a->body()->quoteBlock()->symbol(), QStringLiteral("09988.hk"));
  EXPECT_EQ(a->body()->chart()->assetId(), QStringLiteral("09988.hk"));
  // The group followed: the other card shows it, its field holds it, no list opened.
  EXPECT_EQ(b->viewModel().symbol(), QStringLiteral("09988.hk"));
  EXPECT_EQ(b->title()->searchBox()->field()->text(), QStringLiteral("09988.hk"));
  EXPECT_FALSE(b->title()->searchBox()->isPanelOpen());

  ASSERT_TRUE(nameArrives(a));
  const QString name = nameOf(QStringLiteral("09988.hk"));
  EXPECT_NE(name, QStringLiteral("--"));
  EXPECT_EQ(a->viewModel().data().name, name);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return stored(QStringLiteral("kline_1")).value(1) == name; }));
  EXPECT_EQ(a->title()->shownName(), name);
  leave();
}

TEST_F(KlineCardTest, PickingTheSecurityShownTellsTheGroupAgainAndChangesNothingElse) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 3, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(nameArrives(a));
  qorvi::test::drainEvents();
  SymbolRecorder recorder;
  const ccview::CCLinkRemover leave = hub()->addLinkListener(3, recorder);
  recorder.symbols.clear();
  const int chartKey = a->viewModel().chartKey();
  const QPointer<kline::KLine> chart = a->body()->chart();
  const int quoteHits = sim->hits(kQuotePath);
  const QStringList record = stored(QStringLiteral("kline_1"));

  pick(a, QStringLiteral("00700.hk"));
  EXPECT_EQ(recorder.symbols, QStringList{QStringLiteral("00700.hk")});
  qorvi::test::drainEvents();
  EXPECT_EQ(a->viewModel().chartKey(), chartKey);
  EXPECT_EQ(a->body()->chart(), chart.data());
  EXPECT_EQ(stored(QStringLiteral("kline_1")), record);
  EXPECT_EQ(sim->hits(kQuotePath), quoteHits);
  leave();
}

TEST_F(KlineCardTest, ASymbolFromTheGroupRetargetsTheCardAndFillsItsFieldWithoutOpeningTheList) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 2, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  search::SearchBoxOverlay* box = a->title()->searchBox();
  box->field()->setFocus();

  hub()->publish(2, std::make_shared<ccview::CCLinkSymbolEvent>(QStringLiteral("00005.hk")));
  EXPECT_EQ(a->viewModel().symbol(), QStringLiteral("00005.hk"));
  EXPECT_EQ(a->viewModel().data().name, QStringLiteral("--"));
  EXPECT_EQ(box->field()->text(), QStringLiteral("00005.hk"));
  qorvi::test::drainEvents();
  EXPECT_FALSE(box->isPanelOpen());
  ASSERT_TRUE(nameArrives(a));

  // The security shown: only the text.
  const int chartKey = a->viewModel().chartKey();
  box->field()->clear();
  hub()->publish(2, std::make_shared<ccview::CCLinkSymbolEvent>(QStringLiteral("00005.hk")));
  EXPECT_EQ(a->viewModel().chartKey(), chartKey);
  EXPECT_EQ(box->field()->text(), QStringLiteral("00005.hk"));
  EXPECT_NE(a->viewModel().data().name, QStringLiteral("--"));
}

TEST_F(KlineCardTest, ARecordWithOtherSettingsFromTheCanvasChangesTheChartAtOnce) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 0, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_NE(a->body()->chart()->settingsInForce().kLineType, profile::KLineType::weekKLine);

  ccview::CCCardConfig changed = a->viewModel().config().copy();
  changed.dataAs<KlineCardData>()->settings = std::make_shared<const profile::KLineSettingModel>(
      profile::KLineSettingModel::Fields{.kLineType = profile::KLineType::weekKLine});
  controller->onConfigChange(changed, true);
  qorvi::test::drainEvents(4);
  EXPECT_EQ(a->viewModel().settings()->value().kLineType, profile::KLineType::weekKLine);
  EXPECT_EQ(a->body()->chart()->settingsInForce().kLineType, profile::KLineType::weekKLine);
  EXPECT_EQ(a->viewModel().data().settings->kLineType, profile::KLineType::weekKLine);
}

TEST_F(KlineCardTest, ALateAnswerForTheSecurityShownBeforeLeavesTheNewOneInTheRecord) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 0, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(nameArrives(a));
  qorvi::test::drainEvents();

  // The next quote answer is held back: the one the card asks for 00700.hk.
  sim->enqueue(kQuotePath, sim::HttpReply::quote(Json{{"list", Json::array()}}).after(1500));
  const int hits = sim->hits(kQuotePath);
  bool reset = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await a->viewModel().resetQuote();
    reset = true;
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kQuotePath) > hits; }));

  pick(a, QStringLiteral("09988.hk"));
  ASSERT_TRUE(nameArrives(a));
  const QString name = nameOf(QStringLiteral("09988.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return reset; }, 10000));
  qorvi::test::drainEvents();
  EXPECT_EQ(a->viewModel().symbol(), QStringLiteral("09988.hk"));
  EXPECT_EQ(a->viewModel().data().name, name);
  EXPECT_EQ(stored(QStringLiteral("kline_1")), (QStringList{QStringLiteral("09988.hk"), name}));
}

TEST_F(KlineCardTest, ASecurityWhoseKindComesWithItsQuoteGetsTheFiguresAndPushesOfThatKind) {
  QString cbbc;
  for (const sim::BookWarrant& w : sim->universe().book().warrants()) {
    if (w.type == QStringLiteral("BU") && w.status == QStringLiteral("N")) {
      cbbc = w.symbol;
      break;
    }
  }
  ASSERT_FALSE(cbbc.isEmpty());
  // Nothing cached and no kind picked: the card learns the kind from the quote.
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 0, cbbc)});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(nameArrives(a));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return a->viewModel().targetType() == core::AssetTargetType::warrant; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return a->body()->quoteBlock()->fields().size() > 8 &&
           a->body()->quoteBlock()->fields()[8] == quotes::QuoteSnapshotField::callLevel;
  }));
  const std::vector<quote::MessageReqCmd> warrant{quote::MessageReqCmd::subscribeSnapshot,
                                                  quote::MessageReqCmd::subscribeWarrantQuote,
                                                  quote::MessageReqCmd::subscribeStockStatus};
  EXPECT_EQ(a->body()->quoteBlock()->subscription()->params().types, warrant);
  EXPECT_EQ(a->body()->header()->subscription()->params().types, warrant);
  EXPECT_EQ(a->body()->chart()->targetType(), core::AssetTargetType::warrant);
}

TEST_F(KlineCardTest, SwitchingLeavesNoSubscriptionOfTheSecuritiesShownBefore) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 0, QStringLiteral("00700.hk"))});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(nameArrives(a));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("00700.hk")); }));
  const QStringList shown{QStringLiteral("00005.hk"), QStringLiteral("09988.hk"), QStringLiteral("03690.hk"),
                          QStringLiteral("00700.hk"), QStringLiteral("00388.hk"), QStringLiteral("01810.hk")};
  for (const QString& s : shown) {
    pick(a, s);
    qorvi::test::drainEvents();
  }
  const QString last = shown.back();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(last); }));
  quote::ObserverHub& hub = quote::QuoteService::shared().observerHub();
  for (const QString& s : shown.mid(0, shown.size() - 1)) {
    SCOPED_TRACE(s.toStdString());
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(s); }));
    EXPECT_FALSE(hub.subscribesSymbol(s));
  }
  EXPECT_TRUE(hub.subscribesSymbol(last));
  ASSERT_TRUE(nameArrives(a));
  EXPECT_EQ(stored(QStringLiteral("kline_1")), (QStringList{last, nameOf(last)}));
}

TEST_F(KlineCardTest, ARecordWithoutASymbolOpensOnTheHouseSecurity) {
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 420, 420}, 1, 0, QString())});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_FALSE(defaultCardSymbol().isEmpty());
  EXPECT_EQ(a->viewModel().symbol(), defaultCardSymbol());
  EXPECT_EQ(a->body()->chart()->assetId(), defaultCardSymbol());
  ASSERT_TRUE(nameArrives(a));
  EXPECT_EQ(stored(QStringLiteral("kline_1")).value(0), defaultCardSymbol());
}

TEST_F(KlineCardTest, ARefreshBeforeTheChartOfTheSecurityExistsReloadsTheQuoteAlone) {
  // A view model without a card: no chart was ever built for its key.
  KLineCCViewModel vm(klineConfig(QStringLiteral("kline_9"), {0, 0, 345, 378}, 0, 0, QStringLiteral("00700.hk")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.data().name != QStringLiteral("--"); }, 15000));
  EXPECT_TRUE(vm.updateAssetId(QStringLiteral("00005.hk")));
  EXPECT_EQ(vm.chartForKey(), nullptr);
  const int hits = sim->hits(kQuotePath);
  async::blockingWait(vm.refresh());
  EXPECT_GT(sim->hits(kQuotePath), hits);
  EXPECT_EQ(vm.data().name, nameOf(QStringLiteral("00005.hk")));
  vm.dispose();
}

}  // namespace
}  // namespace qorvi::module::custom
