// The order-book panel beside an order-entry panel: the depth the quote
// rights allow per layout, the horizontal card's header, where a level click
// goes (the window's own order panel, a sub-window's, the linked cards) and
// the grey-market book's levels.
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_info.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/widgets/table/grid_view.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/provider_scope.h"
#include "streams/subscription.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace qorvi::module::trade {
namespace {

using handicap::HandicapDirection;
using profile::Level;
using providers::PermissionManager;
using providers::QuotePermission;
using providers::QuotePermissionArea;
using quote::OrderListElement;

QuotePermissionArea rights(QuotePermission hk, const char* userType = "2") {
  QuotePermissionArea area;
  area.mainland.hk = hk;
  area.nonMainland.hk = hk;
  area.userType = QString::fromLatin1(userType);
  return area;
}

// A workspace order-book card around the panel.
class FakeCard final : public QWidget, public HandicapCardHost {
public:
  FakeCard(core::HandicapType type, Level depth) : _type(type), _depth(depth) {
    state::ProviderScope::of(this).provide<HandicapCardHost>(this);
  }
  [[nodiscard]] core::HandicapType handicapType() const override { return _type; }
  [[nodiscard]] Level depthLevel() const override { return _depth; }
  void updateLevel(QWidget*, Level level) override { _depth = level; }
  void setClickedPrice(double price) override { clicked.push_back(price); }
  void publishClickedPrice(QWidget*) override { ++published; }

  std::vector<double> clicked;
  int published = 0;

private:
  core::HandicapType _type;
  Level _depth;
};

// A window kind that only marks the engine as a sub-window.
class ProbeWindowInfo final : public window::WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("handicap_probe"); }
};

class TradePageHandicapTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    _events = AppUtils::instance().eventBus().on<events::HandicapPriceToTradeEvent>(
        [this](const events::HandicapPriceToTradeEvent& e) { fired.push_back(e); });
  }
  void TearDown() override {
    _events.cancel();
    delete card;
    delete container.data();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  // The bus delivers on the event loop.
  static void drain() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  TradePageHandicap* place(const QString& symbol, core::HandicapType type, QWidget* parent = nullptr) {
    container = new TradePageHandicapContainer(symbol, type, parent, &permissions);
    container->resize(216, 480);
    if (parent == nullptr) container->show();
    QCoreApplication::processEvents();
    return container->panel();
  }
  // A pushed book: ask 1 priced, ask 2 without a price, one bid.
  static quote::OrderModel book(const QString& symbol) {
    quote::OrderModel b;
    b.symbol = symbol;
    b.askList = {OrderListElement{320.4, 1200, 3}, OrderListElement{std::nullopt, 800, 2}};
    b.bidList = {OrderListElement{320.2, 500, 1}};
    return b;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  PermissionManager permissions;
  FakeCard* card = nullptr;
  QPointer<TradePageHandicapContainer> container;
  std::vector<events::HandicapPriceToTradeEvent> fired;

private:
  streams::Subscription _events;
};

TEST_F(TradePageHandicapTest, DepthFollowsTheRightsForEachLayout) {
  struct Row {
    const char* name;
    core::HandicapType type;
    std::optional<QuotePermission> hk;  // none: delayed
    Level cardDepth;
    Level depth;
    bool realtime;
    bool header;
    bool levelSwitch;
  };
  const Row rows[] = {
      {"trade layout, LV2", core::HandicapType::verticalTrade, QuotePermission::level2, Level::five, Level::ten, true,
       false, false},
      {"trade layout, LV1 abroad", core::HandicapType::verticalTrade, QuotePermission::level1, Level::five, Level::one,
       true, false, false},
      {"trade layout, delayed", core::HandicapType::verticalTrade, std::nullopt, Level::five, Level::ten, false, false,
       false},
      {"horizontal card, LV2", core::HandicapType::horizontalCustom, QuotePermission::level2, Level::five, Level::five,
       true, true, true},
      {"horizontal card, delayed", core::HandicapType::horizontalCustom, std::nullopt, Level::five, Level::ten, false,
       true, false},
      {"vertical card, LV2", core::HandicapType::verticalCustom, QuotePermission::level2, Level::one, Level::one, true,
       false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    permissions.setPermissionV2(row.hk ? std::optional(rights(*row.hk)) : std::nullopt);
    card = new FakeCard(row.type, row.cardDepth);
    card->resize(300, 480);
    card->show();
    TradePageHandicap* panel = place(QStringLiteral("00700.HK"), row.type, card);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->viewModel().isRealtime(), row.realtime);
    ASSERT_NE(panel->levelView(), nullptr);
    EXPECT_EQ(panel->levelView()->level()->config().depth, row.depth);
    EXPECT_EQ(panel->levelView()->level()->config().realTime, row.realtime);
    EXPECT_EQ(panel->header() != nullptr, row.header);
    EXPECT_EQ(panel->levelSwitch() != nullptr, row.levelSwitch);
    if (!row.realtime) EXPECT_EQ(panel->levelView()->level()->rowsPerList(), 10);
    // The trade layout offers five when the rights give no depth.
    EXPECT_TRUE(panel->viewModel().permissionLevel().has_value());
    delete card;
    card = nullptr;
    container = nullptr;
  }
}

TEST_F(TradePageHandicapTest, NewRightsRebuildTheBookWithTheirDepth) {
  permissions.setPermissionV2(std::nullopt);
  TradePageHandicap* panel = place(QStringLiteral("00700.HK"), core::HandicapType::verticalTrade);
  EXPECT_FALSE(panel->viewModel().isRealtime());
  EXPECT_EQ(panel->viewModel().permissionLevel(), Level::five);
  permissions.setPermissionV2(rights(QuotePermission::level2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->levelView()->level()->config().realTime; }, 2000));
  EXPECT_EQ(panel->levelView()->level()->config().depth, Level::ten);
}

TEST_F(TradePageHandicapTest, TheBestAsksStayBesideTheBarThroughNewRightsAndEveryHeight) {
  // The ask of `level` (0: the best) wholly inside the visible sell list.
  const auto askInView = [&](int level) -> testing::AssertionResult {
    handicap::HandicapLevel* book = container->panel()->levelView()->level();
    table::GridView* asks = book->askList();
    if (asks == nullptr) return testing::AssertionFailure() << "no sell list";
    const QRectF box = asks->rowRect(book->rowsPerList() - 1 - level);
    if (box.top() >= 0 && box.bottom() <= asks->viewport()->height()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "卖" << level + 1 << " at " << box.top() << "–" << box.bottom()
                                       << ", the list shows 0–" << asks->viewport()->height();
  };
  permissions.setPermissionV2(std::nullopt);
  place(QStringLiteral("00700.HK"), core::HandicapType::verticalTrade);
  container->resize(216, 400);
  qorvi::test::drainEvents();
  // Real-time rights arrive (as a trade sign-in brings them): a new book of ten levels a side.
  permissions.setPermissionV2(rights(QuotePermission::level2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container->panel()->levelView()->level()->config().realTime; }, 2000));
  QTest::qWait(100);
  qorvi::test::drainEvents();
  EXPECT_TRUE(askInView(0));
  EXPECT_TRUE(askInView(1));
  // Less height and more, as the page's layout changes.
  for (const int height : {320, 360, 300, 480}) {
    SCOPED_TRACE(height);
    container->resize(216, height);
    qorvi::test::drainEvents();
    EXPECT_TRUE(askInView(0));
    EXPECT_TRUE(askInView(1));
  }
}

TEST_F(TradePageHandicapTest, ALevelClickSendsItsPriceToTheWindowsOwnPanel) {
  permissions.setPermissionV2(rights(QuotePermission::level2));
  TradePageHandicap* panel = place(QStringLiteral("00700.HK"), core::HandicapType::verticalTrade);
  handicap::HandicapLevel* levels = panel->levelView()->level();
  levels->applyPush(book(QStringLiteral("00700.HK")));
  QCoreApplication::processEvents();
  levels->tapLevel(HandicapDirection::sell, 0);
  levels->tapLevel(HandicapDirection::sell, 1);  // no price: 0
  levels->tapLevel(HandicapDirection::buy, 0);
  drain();
  ASSERT_EQ(fired.size(), 3u);
  for (const auto& e : fired) {
    EXPECT_EQ(e.eventName, QStringLiteral("toTradePanel"));
    EXPECT_EQ(e.assetId, QStringLiteral("00700.HK"));
  }
  EXPECT_DOUBLE_EQ(fired[0].price, 320.4);
  EXPECT_DOUBLE_EQ(fired[1].price, 0);
  EXPECT_DOUBLE_EQ(fired[2].price, 320.2);
}

TEST_F(TradePageHandicapTest, TheSamePanelInASubWindowSendsToTheSubWindowsPanel) {
  window::WindowManager& windows = window::WindowManager::instance();
  windows.registerWindow(QStringLiteral("handicap_probe"),
                         [](const Json&) { return std::make_shared<ProbeWindowInfo>(); });
  ASSERT_NE(windows.windowInfoFromArguments(
                {QStringLiteral("multi_window"), QStringLiteral("7"), QStringLiteral(R"({"type":"handicap_probe"})")}),
            nullptr);
  ASSERT_EQ(windows.currentWindowId(), 7);
  permissions.setPermissionV2(rights(QuotePermission::level2));
  TradePageHandicap* panel = place(QStringLiteral("00700.HK"), core::HandicapType::verticalTrade);
  panel->onLevelTap(OrderListElement{320.4, 100, 1});
  window::WindowManager::resetInstance();
  drain();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].eventName, QStringLiteral("toTradePanelSubWindow"));
  EXPECT_DOUBLE_EQ(fired[0].price, 320.4);
}

TEST_F(TradePageHandicapTest, InACardTheClickGoesToTheLinkedCardsNotToThePanels) {
  permissions.setPermissionV2(rights(QuotePermission::level2));
  card = new FakeCard(core::HandicapType::verticalCustom, Level::five);
  card->resize(300, 480);
  card->show();
  TradePageHandicap* panel = place(QStringLiteral("00700.HK"), core::HandicapType::verticalCustom, card);
  panel->onLevelTap(OrderListElement{320.6, 100, 1});
  panel->onLevelTap(OrderListElement{std::nullopt, 100, 1});
  EXPECT_EQ(card->clicked, (std::vector<double>{320.6, 0}));
  EXPECT_EQ(card->published, 2);
  drain();
  EXPECT_TRUE(fired.empty());
}

TEST_F(TradePageHandicapTest, TheGreyBookHasFiveLevelsASideWithAPriceOnlyOnTheFirst) {
  Json json = Json::object();
  json["offerPrice"] = "6.80";
  json["askPrice1"] = "7.10";
  json["bidPrice1"] = "7.00";
  const char* shares[] = {"2.5k", "1m", "300", "", "x"};
  for (int n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    json["askOrderShare" + i] = shares[n - 1];
    json["bidOrderShare" + i] = shares[n - 1];
    json["askOrderQty" + i] = std::to_string(n);
    json["bidOrderQty" + i] = std::to_string(n * 2);
  }
  const GreyHandicapBook book = TradePageHandicap::greyBook(quote::GreyMarketQuote::fromJson(json));
  EXPECT_DOUBLE_EQ(book.referencePrice, 6.8);
  ASSERT_EQ(book.asks.size(), 5u);
  ASSERT_EQ(book.bids.size(), 5u);
  EXPECT_EQ(book.asks[0].price, 7.1);
  EXPECT_EQ(book.bids[0].price, 7.0);
  for (int n = 1; n < 5; ++n) {
    EXPECT_FALSE(book.asks[n].price.has_value()) << n;
    EXPECT_FALSE(book.bids[n].price.has_value()) << n;
  }
  EXPECT_EQ(book.asks[0].volume, 2500);
  EXPECT_EQ(book.asks[1].volume, 1000000);
  EXPECT_EQ(book.asks[2].volume, 300);
  EXPECT_FALSE(book.asks[3].volume.has_value());
  EXPECT_FALSE(book.asks[4].volume.has_value());
  EXPECT_EQ(book.bids[4].number, 10);
  // The empty quote: five empty levels a side, reference 0.
  const GreyHandicapBook empty = TradePageHandicap::greyBook(quote::GreyMarketQuote());
  EXPECT_EQ(empty.asks.size(), 5u);
  EXPECT_DOUBLE_EQ(empty.referencePrice, 0);
  EXPECT_FALSE(empty.asks[0].price.has_value());
}

TEST_F(TradePageHandicapTest, TheGreyBookIsBuiltByItsOwnerAndItsClicksGoToTheGreyPanel) {
  std::vector<GreyHandicapParams> built;
  TradePageHandicap::setGreyBookFactory([&](const GreyHandicapParams& params, QWidget* parent) {
    built.push_back(params);
    return new QWidget(parent);
  });
  TradePageHandicap* panel = place(QStringLiteral("02359.HK"), core::HandicapType::verticalGrey);
  TradePageHandicap::setGreyBookFactory({});
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(built.back().book.asks.size(), 5u);
  EXPECT_EQ(built.back().key, panel->viewModel().greyKey());
  EXPECT_EQ(panel->levelView(), nullptr);
  built.back().onLevelTap(OrderListElement{7.1, 100, 1});
  built.back().onLevelTap(OrderListElement{});
  drain();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].eventName, QStringLiteral("toTradePanelGreySubWindow"));
  EXPECT_DOUBLE_EQ(fired[0].price, 7.1);
  EXPECT_DOUBLE_EQ(fired[1].price, 0);
}

TEST_F(TradePageHandicapTest, WithoutABuilderTheGreyLayoutShowsTheGreyBookAndANewQuoteUpdatesIt) {
  TradePageHandicap* panel = place(QStringLiteral("02359.HK"), core::HandicapType::verticalGrey);
  auto* book = qobject_cast<handicap::grey::Handicap*>(panel->greyView());
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->config().layout, core::HandicapType::verticalGrey);
  EXPECT_EQ(book->geometry(), panel->rect());
  // A new quote of the symbol: the same book, with the quote's levels.
  Json json = Json::object();
  json["shortStockCode"] = "2359";
  json["offerPrice"] = "5.00";
  json["bidPrice1"] = "5.30";
  json["bidOrderShare1"] = "2.5k";
  auto& states = quote::GreyMarketQuoteProvider::shared().states();
  quote::GreyQuoteMap quotes = states.quotes.value();
  quotes.insert(QStringLiteral("2359"), quote::GreyMarketQuote::fromJson(json));
  states.quotes = std::move(quotes);
  drain();
  EXPECT_EQ(panel->greyView(), book);
  EXPECT_DOUBLE_EQ(book->config().referencePrice, 5.0);
  EXPECT_EQ(book->config().bids[0].volume, 2500);
  // Its clicks go to the grey order panel.
  book->tapLevel(handicap::HandicapDirection::buy, 0);
  drain();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].eventName, QStringLiteral("toTradePanelGreySubWindow"));
  EXPECT_DOUBLE_EQ(fired[0].price, 5.3);
}

}  // namespace
}  // namespace qorvi::module::trade
