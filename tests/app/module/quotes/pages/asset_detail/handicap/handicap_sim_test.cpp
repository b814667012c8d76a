// The order-book tab against the simulated broker with the quote rights of
// the demo users (demo1: Hong Kong level 2, US and mainland level 1; demo2:
// Hong Kong level 1 as a user outside the mainland; demo3: delayed): which
// parts a Hong Kong, US, Shenzhen and index page shows, what a page refresh
// reloads, what a level tap and the two links do, and a change of rights.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "../../../../main/click_records.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/pixel_count.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;
using handicap::HandicapDirection;
using profile::Level;
using providers::PermissionManager;
using providers::QuotePermission;
using providers::QuotePermissionArea;

enum class Demo { demo1, demo2, demo3 };

// The rights the simulator's quote rules give the demo users.
void grant(Demo user) {
  QuotePermissionArea area;
  switch (user) {
    case Demo::demo1:
      area.mainland = {QuotePermission::level2, QuotePermission::level1, QuotePermission::level1};
      break;
    case Demo::demo2:
      area.userType = QStringLiteral("2");
      area.nonMainland = {QuotePermission::level1, QuotePermission::level0, std::nullopt};
      break;
    case Demo::demo3:
      break;  // level 0 everywhere
  }
  PermissionManager::shared().setPermissionV2(area);
}

class HandicapSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    // The order book listens to the first-level hot keys.
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  void TearDown() override {
    tab.reset();
    QuoteWindowOpeners::bindF10({});
    QuoteWindowOpeners::bindStockHandicap({});
    PermissionManager::shared().setPermissionV2(std::nullopt);
    hot_keys::HotKeysManager::setInstance(nullptr);
    LiveQuoteSimFixture::TearDown();
  }

  Handicap& open(const QString& symbol, AssetTargetType type = AssetTargetType::stock,
                 ui::CaptureController* capture = nullptr) {
    tab = std::make_unique<Handicap>(symbol, type, core::SymbolUtils::market(symbol), true, capture);
    tab->resize(480, 1400);
    tab->show();
    return *tab;
  }
  [[nodiscard]] handicap::HandicapLevel* book() const { return tab->level() ? tab->level()->level() : nullptr; }
  [[nodiscard]] int shownRows() const { return book()->pairList()->model()->rowCount(); }
  [[nodiscard]] int filled(HandicapDirection side) const {
    int n = 0;
    while (n < 40 && book()->entry(side, n)) ++n;
    return n;
  }
  [[nodiscard]] std::vector<Level> switchLevels() const {
    handicap::LevelSwitch* s = tab->levelSwitch() ? tab->levelSwitch()->levelSwitch() : nullptr;
    return s ? s->levels() : std::vector<Level>{};
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<Handicap> tab;
};

TEST_F(HandicapSimTest, ThePartsFollowTheUsersRightsTheMarketAndTheKind) {
  struct Case {
    Demo user;
    QString symbol;
    AssetTargetType type;
    bool tickTrade;
    std::vector<Level> depths;  // offered by the switch; empty: no switch
    bool brokers;
    int rows;
    int filled;  // levels with an entry once loaded
  };
  const std::vector<Case> cases{
      {Demo::demo1, QStringLiteral("00700.hk"), AssetTargetType::stock, true, {Level::one, Level::five, Level::ten}, true, 10, 10},
      {Demo::demo1, QStringLiteral("AAPL.us"), AssetTargetType::stock, true, {Level::one}, false, 1, 1},
      {Demo::demo1, QStringLiteral("000001.sz"), AssetTargetType::stock, true, {Level::one, Level::five}, false, 5, 5},
      // An index keeps the order book and the fund panels, without the ticks.
      {Demo::demo1, QStringLiteral("HSI.hk"), AssetTargetType::INDEX, false, {Level::one, Level::five, Level::ten}, true, 10, -1},
      {Demo::demo2, QStringLiteral("00700.hk"), AssetTargetType::stock, true, {Level::one}, false, 1, 1},
      // Delayed: ten empty rows under the upgrade guide, no switch, no brokers.
      {Demo::demo3, QStringLiteral("00700.hk"), AssetTargetType::stock, false, {}, false, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString() + " as user " + std::to_string(static_cast<int>(c.user) + 1));
    grant(c.user);
    Handicap& h = open(c.symbol, c.type);
    EXPECT_EQ(h.tickTrade() != nullptr, c.tickTrade);
    EXPECT_EQ(switchLevels(), c.depths);
    EXPECT_EQ(h.brokerTitle() != nullptr, c.brokers);
    EXPECT_EQ(h.broker() != nullptr, c.brokers);
    ASSERT_NE(h.levelTitle(), nullptr);
    EXPECT_EQ(h.levelTitle()->leftText(), QStringLiteral("买盘"));
    EXPECT_EQ(h.levelTitle()->rightText(), QStringLiteral("卖盘"));
    if (c.brokers) EXPECT_EQ(h.brokerTitle()->leftText(), QStringLiteral("买盘经纪"));
    ASSERT_NE(h.fundDistribution(), nullptr);
    ASSERT_NE(h.fundFlows(), nullptr);
    EXPECT_EQ(h.fundFlowHeader()->title(), QStringLiteral("资金流向"));
    EXPECT_EQ(h.fundFlowHeader()->subtitle(), QStringLiteral("查看明细"));
    EXPECT_EQ(shownRows(), c.rows);
    if (c.filled > 0) {
      EXPECT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::buy) == c.filled; }, 20000))
          << filled(HandicapDirection::buy);
    } else if (c.filled == 0) {
      QTest::qWait(800);  // the book's answer has had its time
      EXPECT_EQ(filled(HandicapDirection::buy), 0);
      for (auto* guide : book()->guides()) EXPECT_TRUE(guide->showing());
    }
    // The parts stack in the tab's order.
    std::vector<int> tops;
    for (QWidget* part : std::initializer_list<QWidget*>{h.tickTrade(), h.levelTitle(), h.level(), h.brokerTitle(),
                                                         h.broker(), h.fundDistribution(), h.fundFlowHeader(),
                                                         h.fundFlows()}) {
      if (part) tops.push_back(part->mapTo(&h, QPoint(0, 0)).y());
    }
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    if (h.tickTrade()) EXPECT_EQ(h.tickTrade()->height(), ticks::TickTrade::kHeight);
    tab.reset();
  }
}

TEST_F(HandicapSimTest, APageRefreshReloadsOnlyThePartsShown) {
  const auto reloaded = [&](const QString& path) { return sim->hits(path) > 0; };
  grant(Demo::demo1);
  Handicap& full = open(QStringLiteral("00700.hk"));
  ASSERT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::buy) == 10; }, 20000));
  const std::vector<base::LoadableKey> keys = full.loadableKeys();
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].currentWidget(), full.tickTrade());
  EXPECT_EQ(keys[1].currentWidget(), book());
  EXPECT_EQ(keys[2].currentWidget(), full.broker());
  EXPECT_EQ(keys[3].currentWidget(), full.fundDistribution());
  EXPECT_NE(keys[4].currentState(), nullptr);  // the fund-flow chart
  EXPECT_EQ(keys[5].currentState(), nullptr);  // no top brokers in this tab
  QTest::qWait(500);
  sim->clearRequests();
  EXPECT_TRUE(async::blockingWait(full.loadData()));
  for (const char* path : {"/v3/order/latest", "/v3/order/brokerList", "/v3/capital/distribution", "/v3/capital/flow",
                           "/v3/trade/list", "/v3/trade/statistics/detail"}) {
    EXPECT_TRUE(reloaded(QString::fromLatin1(path))) << path;
  }
  tab.reset();

  // Delayed: no ticks, no brokers; the book and the fund panels reload.
  grant(Demo::demo3);
  Handicap& delayed = open(QStringLiteral("00700.hk"));
  QTest::qWait(800);
  sim->clearRequests();
  EXPECT_TRUE(async::blockingWait(delayed.loadData()));
  for (const char* path : {"/v3/order/latest", "/v3/capital/distribution", "/v3/capital/flow"}) {
    EXPECT_TRUE(reloaded(QString::fromLatin1(path))) << path;
  }
  EXPECT_FALSE(reloaded(QStringLiteral("/v3/order/brokerList")));
  EXPECT_FALSE(reloaded(QStringLiteral("/v3/trade/list")));

  // Another security for the same tab: the keys reach its new parts.
  delayed.setSymbol(QStringLiteral("09988.hk"), AssetTargetType::stock, core::MarketType::hk);
  QTest::qWait(300);
  sim->clearRequests();
  EXPECT_TRUE(async::blockingWait(delayed.loadData()));
  const auto books = sim->requests(QStringLiteral("/v3/order/latest"));
  ASSERT_FALSE(books.isEmpty());
  for (const auto& r : books) EXPECT_TRUE(r.body.contains("09988")) << r.body.toStdString();
  EXPECT_EQ(delayed.handicapLevelKey().currentWidget(), delayed.level()->level());
}

TEST_F(HandicapSimTest, ALevelTapOffersItsPriceAndTheLinksOpenTheirWindows) {
  main::test::ClickRecords records;
  std::vector<events::HandicapPriceToTradeEvent> offered;
  streams::Subscription heard = AppUtils::instance().eventBus().on<events::HandicapPriceToTradeEvent>(
      [&](const events::HandicapPriceToTradeEvent& e) { offered.push_back(e); });
  std::vector<std::tuple<Json, int, std::optional<int>>> f10;
  QuoteWindowOpeners::bindF10([&](const Json& quote, int index, std::optional<int> report) {
    f10.emplace_back(quote, index, report);
  });
  QStringList orderBooks;
  QuoteWindowOpeners::bindStockHandicap([&](const QString& symbol) { orderBooks << symbol; });

  grant(Demo::demo1);
  Handicap& h = open(QStringLiteral("00700.hk"));
  ASSERT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::sell) == 10; }, 20000));
  const double ask = *book()->entry(HandicapDirection::sell, 2)->price;
  book()->tapLevel(HandicapDirection::sell, 2);
  h.onLevelTap(quote::OrderListElement{});  // a level without a price
  ASSERT_TRUE(test::waitUntil([&] { return offered.size() == 2; }, 2000));
  EXPECT_EQ(offered[0].eventName, QStringLiteral("toStockDetail"));
  EXPECT_EQ(offered[0].assetId, QStringLiteral("00700.hk"));
  EXPECT_DOUBLE_EQ(offered[0].price, ask);
  EXPECT_DOUBLE_EQ(offered[1].price, 0);

  // "查看明细": the company-data window at its first page with the cached quote.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
  ui::SectionHeader* link = h.fundFlowHeader();
  QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
  ASSERT_EQ(f10.size(), 1u);
  EXPECT_EQ(std::get<0>(f10[0]).value("symbol", ""), "00700.hk");
  EXPECT_EQ(std::get<1>(f10[0]), 0);
  EXPECT_EQ(std::get<2>(f10[0]), 0);
  EXPECT_TRUE(records.keys().contains(QStringLiteral("clickHandicapFundFlow")));

  // "更多" of the tick panel: the order-book window.
  ticks::TickTrade* ticks = h.tickTrade();
  QTest::mouseClick(ticks, Qt::LeftButton, {}, ticks->moreRect().center());
  EXPECT_EQ(orderBooks, QStringList{QStringLiteral("00700.hk")});
  EXPECT_TRUE(records.keys().contains(QStringLiteral("clickHandicapTickTrade")));
}

TEST_F(HandicapSimTest, ARightsChangeRecomposesTheTabAndKeepsThePartsThatStay) {
  grant(Demo::demo1);
  Handicap& h = open(QStringLiteral("00700.hk"));
  ASSERT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::buy) == 10; }, 20000));
  const QPointer<handicap::FundDistribution> distribution = h.fundDistribution();
  const QPointer<handicap::FundFlows> flows = h.fundFlows();
  const QPointer<ticks::TickTrade> ticks = h.tickTrade();
  ASSERT_NE(h.broker(), nullptr);

  // demo2's rights: one level, no brokers.
  grant(Demo::demo2);
  EXPECT_EQ(h.broker(), nullptr);
  EXPECT_EQ(h.brokerTitle(), nullptr);
  EXPECT_EQ(h.handicapBrokerKey().currentState(), nullptr);
  EXPECT_EQ(shownRows(), 1);
  EXPECT_EQ(switchLevels(), std::vector<Level>{Level::one});
  EXPECT_EQ(h.fundDistribution(), distribution.data());
  EXPECT_EQ(h.fundFlows(), flows.data());
  EXPECT_EQ(h.tickTrade(), ticks.data());
  EXPECT_EQ(h.handicapLevelKey().currentWidget(), book());
  ASSERT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::buy) == 1; }, 20000));

  // Delayed: the tick panel goes; the same rights again change nothing.
  grant(Demo::demo3);
  EXPECT_EQ(h.tickTrade(), nullptr);
  EXPECT_EQ(h.tickTradeKey().currentState(), nullptr);
  handicap::HandicapLevelProfileAdapter* level = h.level();
  grant(Demo::demo3);
  EXPECT_EQ(h.level(), level);
}

TEST_F(HandicapSimTest, TheWholeTabRendersInBothThemes) {
  grant(Demo::demo1);
  ui::CaptureController captures;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    Handicap& h = open(QStringLiteral("00700.hk"), AssetTargetType::stock, &captures);
    // The page's captures include the whole tab, under its index.
    ASSERT_TRUE(captures.holds(h.captureDetector()->captureKey()));
    EXPECT_EQ(h.captureDetector()->captureKey().index, 3000);
    ASSERT_TRUE(test::waitUntil([&] { return filled(HandicapDirection::buy) == 10 && h.broker()->queue().buy.has_value(); },
                                20000));
    QTest::qWait(300);
    const QImage image = h.grab().toImage();
    const auto st = theme::HandicapTitleRowStyle::build(t.color());
    // The title rows: the band over the content, the border lines, the labels in the secondary colour.
    for (HandicapTitleRow* row : {h.levelTitle(), h.brokerTitle()}) {
      const QRect box(row->mapTo(&h, QPoint(0, 0)), row->size());
      EXPECT_GT(test::countNear(image, QRect(box.left(), box.top(), box.width(), 1), st.border, 12), box.width() / 2);
      const std::vector<test::PaintedText> labels = test::paintedTexts(row);
      ASSERT_EQ(labels.size(), 2u);
      EXPECT_LT(labels[0].rect.left(), 20);
      EXPECT_GT(labels[1].rect.right(), row->width() - 20);
      // A translucent text colour lands blended over the band.
      const QColor band = image.pixelColor(box.left() + 3, box.center().y());
      const qreal a = st.text.alphaF();
      const QColor ink = QColor::fromRgbF(st.text.redF() * a + band.redF() * (1 - a), st.text.greenF() * a + band.greenF() * (1 - a),
                                          st.text.blueF() * a + band.blueF() * (1 - a));
      EXPECT_GT(test::countNear(image, labels[0].rect.toAlignedRect().translated(box.topLeft()), ink, 60), 5);
    }
    // Every part has painted something of its own.
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(&h));
    for (const QString& expected : {u"逐笔明细"_qs, u"买盘"_qs, u"卖盘经纪"_qs, u"资金流向"_qs, u"查看明细"_qs}) {
      EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    EXPECT_TRUE(ui::CaptureController::renderPng(h.captureDetector()->captureKey().key->currentWidget(), 1.0).has_value());
    tab.reset();
  }
  // A tab that has gone leaves the page's captures.
  EXPECT_TRUE(captures.keys().isEmpty());
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes
