// The order book offscreen: the level cell's texts and separate-borders rule,
// the book's level-by-level diff (only changed rows are updated), the
// bid-share bar, taps, the guide's random share on a fake clock, the depth
// switch's offered depths and the adapters' depth rules.
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "handicap_hot_keys.h"
#include "app/module/utils/handicap/handicap_level_item.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/module/utils/handicap/level_press.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app/module/utils/handicap/trade_depth_source.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "clock/fake_clock.h"
#include "async/blocking_wait.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <memory>

using namespace qorvi;
using namespace qorvi::module::handicap;
using profile::Level;
using quote::OrderListElement;
using quote::OrderModel;

namespace {

OrderListElement level(double price, qint64 volume, std::optional<qint64> count = std::nullopt) {
  return OrderListElement{price, volume, count};
}

OrderModel ladder(int levels, double mid, qint64 baseVolume, bool counts) {
  OrderModel book;
  book.symbol = QStringLiteral("00700.HK");
  for (int i = 0; i < levels; ++i) {
    book.bidList.push_back(level(mid - 0.2 * (i + 1), baseVolume * (i + 1), counts ? std::optional<qint64>(i + 1) : std::nullopt));
    book.askList.push_back(level(mid + 0.2 * (i + 1), baseVolume * (i + 2), counts ? std::optional<qint64>(i + 2) : std::nullopt));
  }
  return book;
}

HandicapLevel::Config bookConfig(QString symbol, core::HandicapType layout, Level depth, bool realTime) {
  return HandicapLevel::Config{std::move(symbol), layout, depth, realTime, {}};
}

}  // namespace

TEST(HandicapLevelItemTest, Texts) {
  struct Case {
    QString got;
    QString want;
  };
  const Case cases[] = {
      {HandicapLevelItem::priceText(2, 10.5), QStringLiteral("10.50")},
      {HandicapLevelItem::priceText(3, 10.5), QStringLiteral("10.500")},
      {HandicapLevelItem::priceText(3, std::nullopt), QStringLiteral("--")},
      {HandicapLevelItem::volumeText(12340), QStringLiteral("12.34K")},
      {HandicapLevelItem::volumeText(1200000), QStringLiteral("1.2M")},
      {HandicapLevelItem::volumeText(999), QStringLiteral("999")},
      {HandicapLevelItem::volumeText(std::nullopt), QStringLiteral("--")},
      {HandicapLevelItem::countText(std::nullopt), QStringLiteral("( --)")},
      {HandicapLevelItem::countText(7), QStringLiteral("(  7)")},
      {HandicapLevelItem::countText(1234), QStringLiteral("(1234)")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(HandicapLevelItem::priceDigits(QStringLiteral("000001.sz")), 2);
  EXPECT_EQ(HandicapLevelItem::priceDigits(QStringLiteral("00700.hk")), 3);
  EXPECT_EQ(HandicapLevelItem::priceDigits(QStringLiteral("AAPL.us")), 3);
}

TEST(HandicapLevelItemTest, SeparateBordersRule) {
  struct Case {
    const char* name;
    bool previous;
    bool hongKong;
    std::optional<OrderListElement> old, fresh;
    bool want;
  };
  const Case cases[] = {
      {"both up: one joined box", true, true, level(1, 1000, 3), level(1, 2000, 4), false},
      {"volume up, count down: two boxes", false, true, level(1, 1000, 3), level(1, 2000, 2), true},
      {"only the count", false, true, level(1, 1000, 3), level(1, 1000, 4), true},
      {"only the volume", false, true, level(1, 1000, 3), level(1, 900, 3), true},
      {"nothing changed keeps the flag", false, true, level(1, 1000, 3), level(2, 1000, 3), false},
      {"nothing changed keeps true", true, true, level(1, 1000, 3), level(1, 1000, 3), true},
      {"US: always boxes of their own", false, false, level(1, 1000), level(1, 2000), true},
      {"absent counts as zero, both up", true, true, std::nullopt, level(1, 100, 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrderHandicapLevelItemAdapter::separateBorders(c.previous, c.hongKong, c.old ? &*c.old : nullptr,
                                                             c.fresh ? &*c.fresh : nullptr),
              c.want);
  }
}

TEST(HandicapLevelTest, RatioAndLabels) {
  OrderModel book;
  EXPECT_EQ(HandicapLevel::rate(book), 0.5);
  book.bidList = {level(1, 300)};
  book.askList = {level(1.1, 100)};
  EXPECT_EQ(HandicapLevel::rate(book), 0.75);
  EXPECT_EQ(HadicapLevelHeader::labels(0.75), std::make_pair(QStringLiteral("75.00%"), QStringLiteral("25.00%")));
  EXPECT_EQ(HadicapLevelHeader::labels(0.625), std::make_pair(QStringLiteral("62.50%"), QStringLiteral("37.50%")));
  book.bidList = {OrderListElement{1.0, std::nullopt, std::nullopt}};
  book.askList = {OrderListElement{1.1, 0, std::nullopt}};
  EXPECT_EQ(HandicapLevel::rate(book), 0.5);  // 0 / 0
  EXPECT_EQ(HadicapLevelHeader::labels(0.5), std::make_pair(QStringLiteral("50.00%"), QStringLiteral("50.00%")));
}

TEST(HandicapLevelTest, PushUpdatesOnlyTheChangedRowsAndFlashesOnce) {
  HandicapLevel view(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::ten, true));
  view.resize(400, 300);
  view.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.rowsPerList(), 10);
  ASSERT_NE(view.pairList(), nullptr);
  EXPECT_EQ(view.pairList()->model()->rowCount(), 10);
  OrderModel first = ladder(10, 300, 100, true);
  view.applyPush(first);
  const auto before = view.rowUpdates();
  OrderModel next = first;
  next.bidList[2].volume = *next.bidList[2].volume + 500;  // row 2
  next.askList[5].number = 9;                              // row 5
  next.askList[7].price = 302.0;                           // row 7
  view.applyPush(next);
  EXPECT_EQ(view.rowUpdates() - before, 3u);
  EXPECT_EQ(view.pushesApplied(), 2u);
  // Level 3's bid volume went up alone: its own box.
  EXPECT_TRUE(view.separateBorders(HandicapDirection::buy, 2));
  EXPECT_TRUE(view.pairList()->flashes().hasFlash(view.pairList()->model()->rowIdentity(2)));
  // The same book again changes nothing.
  const auto settled = view.rowUpdates();
  view.applyPush(next);
  EXPECT_EQ(view.rowUpdates(), settled);
  // Five rows at five.
  view.setConfig(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true));
  EXPECT_EQ(view.pairList()->model()->rowCount(), 5);
  EXPECT_EQ(view.entry(HandicapDirection::buy, 5), nullptr);
  ASSERT_NE(view.entry(HandicapDirection::buy, 4), nullptr);
}

TEST(HandicapLevelTest, AnotherSecurityNeverFlashesOnTheOldOnesRows) {
  HandicapLevel view(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true));
  view.resize(400, 200);
  view.show();
  view.applyPush(ladder(5, 300, 100, true));
  view.setConfig(bookConfig(QStringLiteral("00005.HK"), core::HandicapType::horizontalStock, Level::five, true));
  view.applyPush(ladder(5, 60, 700, true));
  EXPECT_FALSE(view.pairList()->flashes().hasFlash(view.pairList()->model()->rowIdentity(0)));
}

TEST(HandicapLevelTest, TapsCarryTheEntryAndAnAbsentEntryDoesNothing) {
  std::vector<OrderListElement> taps;
  auto c = bookConfig(QStringLiteral("AAPL.US"), core::HandicapType::horizontalStock, Level::one, true);
  c.onLevelTap = [&](const OrderListElement& e) { taps.push_back(e); };
  HandicapLevel view(std::move(c));
  OrderModel book;
  book.bidList = {level(180.1, 300)};
  view.applyPush(book);
  view.tapLevel(HandicapDirection::buy, 0);
  view.tapLevel(HandicapDirection::sell, 0);  // no ask
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].price, 180.1);
}

TEST(HandicapLevelTest, APressLightsThePartInItsSidesColourAndFadesAfterTheRelease) {
  auto& t = theme::AppTheme::instance();
  HandicapLevel view(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true));
  view.resize(420, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.applyPush(ladder(5, 300, 100, true));
  qorvi::test::drainEvents();
  table::GridView* list = view.pairList();
  // Columns: bid price, volume, count, badge, ask price, volume, count.
  const QPoint askPrice = list->cellRect(0, 4).center().toPoint();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, askPrice);
  qorvi::test::drainEvents();
  EXPECT_EQ(view.press().view(), list);
  EXPECT_EQ(view.press().row(), 0);
  EXPECT_GT(view.press().strength(), 0.9);
  EXPECT_EQ(view.press().color(), t.raiseFall(t.color().raise, t.color().fall));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, askPrice);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.press().strength() == 0; }, 2000));
  // The badge lights nothing.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->cellRect(1, 3).center().toPoint());
  qorvi::test::drainEvents();
  EXPECT_EQ(view.press().strength(), 0);
}

TEST(HandicapLevelTest, StackedLayoutsShowTenOrFortyRowsASide) {
  struct Case {
    core::HandicapType layout;
    Level depth;
    int rows;
  };
  for (const Case& c : {Case{core::HandicapType::verticalTrade, Level::five, 10},
                        Case{core::HandicapType::verticalCustom, Level::fourty, 40},
                        Case{core::HandicapType::horizontalGrey, Level::ten, 10}}) {
    HandicapLevel view(bookConfig(QStringLiteral("00700.HK"), c.layout, c.depth, true));
    EXPECT_FALSE(view.isHorizontal());
    ASSERT_NE(view.askList(), nullptr);
    EXPECT_EQ(view.askList()->model()->rowCount(), c.rows);
    EXPECT_EQ(view.bidList()->model()->rowCount(), c.rows);
  }
}

TEST(HandicapLevelTest, WithoutRightsTheListsAreEmptyAndTheShareMovesEvery400ms) {
  clock::FakeClock fake;
  HandicapLevel view(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::ten, false),
                     nullptr, fake);
  view.resize(400, 300);
  view.show();
  view.applyPush(ladder(10, 300, 100, true));
  EXPECT_EQ(view.entry(HandicapDirection::buy, 0), nullptr);
  EXPECT_EQ(view.pairList()->model()->rowCount(), 10);
  EXPECT_TRUE(view.guideTimerRunning());
  for (auto* g : view.guides()) EXPECT_TRUE(g->showing());
  std::set<double> seen;
  for (int i = 0; i < 5; ++i) {
    fake.advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
    seen.insert(view.ratio());
    EXPECT_GE(view.ratio(), 0.0);
    EXPECT_LT(view.ratio(), 1.0);
  }
  EXPECT_GE(seen.size(), 4u);
  // Only the flag changes: no timer is stopped or started.
  view.setConfig(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::ten, true));
  EXPECT_TRUE(view.guideTimerRunning());
  for (auto* g : view.guides()) EXPECT_FALSE(g->showing());
}

TEST(HandicapLevelTest, FirstLevelHotKeyFollowsTheDetailPane) {
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  QWidget page;
  module::DetailPaneState pane(QStringLiteral("home"), false);
  state::ProviderScope::of(&page).provide(&pane);
  std::vector<OrderListElement> taps;
  auto c = bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true);
  c.onLevelTap = [&](const OrderListElement& e) { taps.push_back(e); };
  auto* view = new HandicapLevel(std::move(c), &page);
  view->applyPush(ladder(5, 300, 100, true));
  auto& keys = handicap_test::hotKeysEnvironment()->platform;
  navigator.setActiveBarKey(QStringLiteral("home"), false);
  EXPECT_FALSE(view->isHotKeyEnable());
  keys.press(kFirstSellHotKey);
  QCoreApplication::processEvents();
  EXPECT_TRUE(taps.empty());
  pane.setShown(true);
  EXPECT_TRUE(view->isHotKeyEnable());
  navigator.setActiveBarKey(QStringLiteral("market"), false);
  EXPECT_FALSE(view->isHotKeyEnable());
  keys.press(kFirstBuyHotKey);
  QCoreApplication::processEvents();
  EXPECT_TRUE(taps.empty());
  // Without a pane state the answer is false.
  HandicapLevel alone(bookConfig(QStringLiteral("00700.HK"), core::HandicapType::horizontalStock, Level::five, true));
  navigator.setActiveBarKey(QStringLiteral("home"), false);
  EXPECT_FALSE(alone.isHotKeyEnable());
}

TEST(HandicapLevelTest, EveryBookHearsTheFirstLevelKeyAndActsByItsOwnRule) {
  // The key manager keeps one listener per id: books made one after another
  // (a trade panel, then a detail page) must all still hear the key.
  auto& keys = handicap_test::hotKeysEnvironment()->platform;
  auto& manager = hot_keys::HotKeysManager::instance();
  const hot_keys::HotKey binding(kFirstSellHotKey, hot_keys::KeyCode::keyK,
                                 hot_keys::KeyModifiers{hot_keys::KeyModifier::control}, hot_keys::HotKeyScope::system);
  ASSERT_TRUE(async::blockingWait(manager.register_(binding)).isSuccess());
  std::vector<double> first, second;
  auto make = [](std::vector<double>& taps) {
    auto c = bookConfig(QStringLiteral("00700.HK"), core::HandicapType::verticalTrade, Level::five, true);
    c.onLevelTap = [&taps](const OrderListElement& e) { taps.push_back(*e.price); };
    auto view = std::make_unique<HandicapLevel>(std::move(c));
    view->resize(300, 500);
    view->applyPush(ladder(5, 300, 100, true));
    return view;
  };
  auto a = make(first);
  auto b = make(second);
  a->show();
  b->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return a->isHotKeyEnable() && b->isHotKeyEnable(); }));
  keys.press(kFirstSellHotKey);
  QCoreApplication::processEvents();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  // A hidden trade book does not fill; a book gone hears nothing.
  a->hide();
  b.reset();
  keys.press(kFirstSellHotKey);
  QCoreApplication::processEvents();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  a->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return a->isHotKeyEnable(); }));
  keys.press(kFirstSellHotKey);
  QCoreApplication::processEvents();
  EXPECT_EQ(first.size(), 2u);
  async::blockingWait(manager.unregister(kFirstSellHotKey, true));
  async::blockingWait(manager.unregister(kFirstSellHotKey, false));  // out of the registry too
}

TEST(LevelSwitchTest, OfferedDepthsAndOpening) {
  EXPECT_EQ(levelsUpTo(Level::ten), (std::vector<Level>{Level::one, Level::five, Level::ten}));
  EXPECT_EQ(levelsUpTo(Level::fourty), (std::vector<Level>{Level::one, Level::five, Level::ten, Level::fourty}));
  EXPECT_EQ(levelsUpTo(Level::one), (std::vector<Level>{Level::one}));
  EXPECT_EQ(levelsUpTo(std::nullopt), (std::vector<Level>{Level::one}));
  LevelSwitch single(Level::one, levelsUpTo(Level::one), {});
  EXPECT_FALSE(single.canOpen());
  std::vector<Level> chosen;
  LevelSwitch three(Level::ten, levelsUpTo(Level::ten), [&](Level l) { chosen.push_back(l); });
  EXPECT_TRUE(three.canOpen());
  three.select(Level::five);
  EXPECT_EQ(chosen, (std::vector<Level>{Level::five}));
}

namespace {

class FakeTradeDepth final : public TradeDepthSource {
public:
  std::optional<Level> level;
  [[nodiscard]] std::optional<Level> permissionLevel() const override { return level; }
};

}  // namespace

TEST(HandicapLevelProfileAdapterTest, DepthRules) {
  profile::AppProfile stored;
  stored.hkHandicapLevel = Level::five;
  using C = HandicapLevelProfileAdapter::Config;
  QWidget plain;
  const auto depth = [&](const QWidget* at, core::HandicapType layout, bool realTime, std::optional<Level> permitted,
                         core::MarketType market = core::MarketType::hk) {
    return HandicapLevelProfileAdapter::getLevel(at, C{QStringLiteral("00700.HK"), market, {}, realTime, layout, permitted},
                                                 stored);
  };
  EXPECT_EQ(depth(&plain, core::HandicapType::horizontalStock, false, Level::ten), Level::ten);
  EXPECT_EQ(depth(&plain, core::HandicapType::horizontalStock, true, std::nullopt), Level::ten);
  EXPECT_EQ(depth(&plain, core::HandicapType::horizontalStock, true, Level::ten), Level::five);
  EXPECT_EQ(depth(&plain, core::HandicapType::horizontalStock, true, Level::one), Level::one);
  EXPECT_EQ(depth(&plain, core::HandicapType::verticalTrade, true, Level::ten), Level::five);
  EXPECT_EQ(depth(&plain, core::HandicapType::horizontalCustom, true, Level::ten), Level::five);
  QWidget trade;
  FakeTradeDepth source;
  source.level = Level::one;
  state::ProviderScope::of(&trade).provide<TradeDepthSource>(&source);
  EXPECT_EQ(depth(&trade, core::HandicapType::verticalTrade, true, Level::ten), Level::one);
}
