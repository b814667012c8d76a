// The panel's 24-spread band against the simulated broker: the order book
// ("/v3/order/latest", scripted per symbol) and the Hong Kong spread table the
// simulator serves (0.01 between 0.5 and 10, 0.02 from 10).
#include "../../../../quote/http/quote_sim_fixture.h"
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/module/utils/trade/widgets/spread_limits.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "fake_order_entry_source.h"
#include "panel_owner.h"
#include "support/test_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::test {
namespace {

using qorvi::test::waitUntil;

Json level(double price) { return Json{{"price", price}, {"volume", 1000}, {"number", 3}}; }

class PriceLimitsSimTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    quote::CacheManager::shared().resetForTesting();
    quote::SpreadFetcher::instance().resetForTesting();
    // Per symbol: best bid, best ask and how late the answer comes.
    sim->route(sim::Service::quoteHk, QStringLiteral("/v3/order/latest"), [this](const sim::RecordedRequest& r) {
      const Json body = r.json().value_or(Json::object());
      const QString symbol = QString::fromStdString(body.value("symbol", std::string())).toLower();
      const Book book = books.value(symbol);
      Json bids = Json::array();
      Json asks = Json::array();
      if (book.bid > 0) bids.push_back(level(book.bid));
      if (book.ask > 0) asks.push_back(level(book.ask));
      sim::HttpReply reply = sim::HttpReply::quote(
          Json{{"symbol", symbol.toStdString()}, {"time", "2026-12-18 10:00:00"}, {"bidList", bids}, {"askList", asks}});
      if (book.delayMs > 0) reply.after(book.delayMs);
      return reply;
    });
    window.resize(420, 400);
  }

  PanelOwner& open(const QString& symbol, const QString& price) {
    TradePageAssetPanel::Inputs in;
    in.assetId = symbol;
    in.isHK = true;
    in.lotSize = 100;
    in.priceText = price;
    owner = std::make_unique<PanelOwner>(in);
    owner->make(&source, &window)->setGeometry(window.rect());
    window.show();
    return *owner;
  }

  void TearDown() override {
    owner.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    QuoteSimFixture::TearDown();
  }

  struct Book {
    double bid = 0;
    double ask = 0;
    int delayMs = 0;
  };
  QHash<QString, Book> books;
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  FakeOrderEntrySource source;
  QWidget window;
  std::unique_ptr<PanelOwner> owner;
};

TEST_F(PriceLimitsSimTest, TwentyFourStepsFromTheBestPricesBoundTheWarning) {
  books[QStringLiteral("00700.hk")] = {1.00, 1.01};
  open(QStringLiteral("00700.hk"), QStringLiteral("1.26"));
  TradePageAssetPanel* panel = owner->panel;
  ASSERT_TRUE(waitUntil([&] { return panel->limitAssetId() == QStringLiteral("00700.hk"); }, 15000));
  EXPECT_DOUBLE_EQ(panel->upperLimit(), 1.25);
  EXPECT_DOUBLE_EQ(panel->lowerLimit(), 0.76);
  EXPECT_EQ(panel->upperLimit(), 1.25);  // exact: no binary tail from 24 additions
  EXPECT_EQ(panel->lowerLimit(), 0.76);

  struct Case {
    QString price;
    bool warns;
  };
  for (const Case& c : {Case{QStringLiteral("1.26"), true}, Case{QStringLiteral("1.25"), false},
                        Case{QStringLiteral("0.76"), false}, Case{QStringLiteral("0.75"), true},
                        Case{QStringLiteral("0"), false}, Case{QString(), false}}) {
    SCOPED_TRACE(c.price.toStdString());
    owner->setPrice(c.price);
    EXPECT_EQ(panel->isShowPriceOver24(), c.warns);
    EXPECT_EQ(panel->priceOver24Label()->isVisibleTo(&window), c.warns);
  }
  EXPECT_EQ(panel->priceOver24Label()->text(), QStringLiteral("超出24档限制，指令将储存待符合规定后自动发出，当天有效"));

  // Grey-market modes never warn.
  owner->inputs().priceText = QStringLiteral("5");
  for (core::TradePageMode mode : {core::TradePageMode::greyMarket, core::TradePageMode::greyMarketModify}) {
    owner->inputs().tradePageMode = mode;
    owner->rebuild();
    EXPECT_FALSE(panel->isShowPriceOver24());
  }
  // A price change does not ask for the book again; a step change does.
  const int asked = sim->hits(QStringLiteral("/v3/order/latest"));
  owner->inputs().tradePageMode = core::TradePageMode::normal;
  owner->setPrice(QStringLiteral("1.11"));
  EXPECT_EQ(sim->hits(QStringLiteral("/v3/order/latest")), asked);
  owner->inputs().upPriceStep = 0.02;
  owner->rebuild();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QStringLiteral("/v3/order/latest")) == asked + 1; }, 15000));
}

TEST_F(PriceLimitsSimTest, ABandBoundaryCrossedOnTheWayChangesTheStep) {
  // From 9.90 up: ten steps of 0.01 reach 10.00, fourteen of 0.02 then 10.28.
  books[QStringLiteral("00005.hk")] = {9.88, 9.90};
  open(QStringLiteral("00005.hk"), QStringLiteral("10"));
  TradePageAssetPanel* panel = owner->panel;
  ASSERT_TRUE(waitUntil([&] { return panel->limitAssetId() == QStringLiteral("00005.hk"); }, 15000));
  EXPECT_EQ(panel->upperLimit(), 10.28);
  EXPECT_EQ(panel->lowerLimit(), 9.64);
}

TEST_F(PriceLimitsSimTest, AnEmptySideClearsTheLimitsAndAFailureKeepsThem) {
  books[QStringLiteral("00700.hk")] = {1.00, 1.01};
  books[QStringLiteral("00001.hk")] = {1.00, 0};
  open(QStringLiteral("00700.hk"), QStringLiteral("2"));
  TradePageAssetPanel* panel = owner->panel;
  ASSERT_TRUE(waitUntil([&] { return panel->limitAssetId() == QStringLiteral("00700.hk"); }, 15000));
  EXPECT_TRUE(panel->isShowPriceOver24());

  // A failed fetch leaves limits and key as they were: still the old symbol's.
  sim->enqueue(QStringLiteral("/v3/order/latest"), sim::HttpReply::gateway(502));
  owner->inputs().upPriceStep = 0.05;
  owner->rebuild();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QStringLiteral("/v3/order/latest")) >= 2; }, 15000));
  QTest::qWait(200);
  EXPECT_EQ(panel->limitAssetId(), QStringLiteral("00700.hk"));
  EXPECT_EQ(panel->upperLimit(), 1.25);

  // A book with an empty side: the limits go, the key is the new symbol's.
  owner->inputs().assetId = QStringLiteral("00001.hk");
  owner->rebuild();
  ASSERT_TRUE(waitUntil([&] { return panel->limitAssetId() == QStringLiteral("00001.hk"); }, 15000));
  EXPECT_TRUE(std::isnan(panel->upperLimit()));
  EXPECT_TRUE(std::isnan(panel->lowerLimit()));
  EXPECT_FALSE(panel->isShowPriceOver24());
}

TEST_F(PriceLimitsSimTest, ASymbolChangeWhileTheBookIsOutKeepsTheNewSymbolsLimits) {
  books[QStringLiteral("00700.hk")] = {1.00, 1.01, 1500};
  books[QStringLiteral("00005.hk")] = {2.00, 2.02};
  open(QStringLiteral("00700.hk"), QStringLiteral("2.10"));
  TradePageAssetPanel* panel = owner->panel;
  QSignalSpy changed(panel, &TradePageAssetPanel::limitsChanged);
  owner->inputs().assetId = QStringLiteral("00005.hk");
  owner->rebuild();
  ASSERT_TRUE(waitUntil([&] { return panel->limitAssetId() == QStringLiteral("00005.hk"); }, 15000));
  EXPECT_EQ(panel->upperLimit(), 2.26);
  EXPECT_EQ(panel->lowerLimit(), 1.76);
  // The late answer for the first symbol arrives and is dropped.
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QStringLiteral("/v3/order/latest")) == 2; }, 15000));
  QTest::qWait(1800);
  EXPECT_EQ(panel->limitAssetId(), QStringLiteral("00005.hk"));
  EXPECT_EQ(panel->upperLimit(), 2.26);
  EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace qorvi::module::trade::test
