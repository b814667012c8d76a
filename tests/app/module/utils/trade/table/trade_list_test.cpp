// The compact table and list in an offscreen window: the gap under the chosen
// row, masks, the minimum height, the buttons per market, greyed actions, and
// a selection that stays on its order when the rows change.
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/module/utils/trade/table/position_data_builder.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/today_order_list.h"
#include "app/module/utils/trade/table/trade_list.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/status/empty_data.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/themes.h"
#include "support/pixel_count.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using providers::TradeOrder;

TradeOrder orderTradeList(const QString& id, const QString& code, const QString& type = QStringLiteral("L"),
                 const QString& amend = QStringLiteral("1")) {
  TradeOrder o;
  o.orderId = id;
  o.stockCode = code;
  o.stockName = QStringLiteral("股票") + id;
  o.orderType = type;
  o.orderPrice = 10.5;
  o.orderSide = QStringLiteral("Buy");
  o.orderQty = 1000;
  o.clientOrderStatus = QStringLiteral("UNDER_LISTING");
  o.amendOrCancelOrder = amend;
  return o;
}

struct Tapped {
  int action = -1;
  QString keyId;
  std::optional<QString> orderId;
};

// The order list of the builders with actions that record what they got.
class OrderListFixture : public testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }

  TradeList::Params params(const std::vector<TradeOrder>& orders, bool privateMode = false) {
    const theme::AppTheme& theme = theme::AppTheme::instance();
    std::vector<TradeListAction> actions = OrderDataBuilder::buildActionList(theme);
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
      actions[i].onTap = [this, i](QWidget*, const QString& keyId, const TradeListItem& item) {
        const TradeOrder* o = item.order();
        taps.push_back({i, keyId, o ? o->orderId : std::nullopt});
      };
    }
    return {.tableData = OrderDataBuilder::buildTableData(nullptr, theme, orders),
            .actions = std::move(actions),
            .orderList = orders,
            .isPrivateMode = privateMode,
            .emptyText = QStringLiteral("暂无数据")};
  }

  std::vector<Tapped> taps;
};

TEST(SmallTableLayout, NoRowsAndAHeaderWithoutGap) {
  SmallTable empty({});
  EXPECT_EQ(empty.contentHeight(), 0);
  EXPECT_EQ(empty.sizeHint().height(), 0);
  SmallTable header({.rows = OrderDataBuilder::buildHeader(theme::AppTheme::instance()),
                     .activeIndex = 0,
                     .placeHolderHeight = 0,
                     .lockScroll = true,
                     .showDivider = true});
  EXPECT_EQ(header.fixedWidth(), 110);
  EXPECT_EQ(header.scrollWidth(), 90 + 85 + 90);
  EXPECT_EQ(header.contentHeight(), 30);
}

TEST(SmallTableLayout, GapUnderTheActiveRowAndTapsByRow) {
  std::vector<std::vector<STableItem>> rows;
  for (int r = 0; r < 3; ++r) {
    rows.push_back({{QString::number(r), r, 80, {.text = QStringLiteral("A")}, std::nullopt},
                    {QString::number(r), r, 300, {.text = QStringLiteral("B")}, std::nullopt}});
  }
  std::vector<int> tapped;
  SmallTable table({.rows = rows, .activeIndex = 1, .placeHolderHeight = 54,
                    .onTap = [&](int r) { tapped.push_back(r); }});
  table.resize(200, static_cast<int>(table.contentHeight()));
  table.show();
  EXPECT_EQ(table.contentHeight(), 3 * 30 + 54);
  EXPECT_EQ(table.rowTop(2), 30 + 30 + 54);
  EXPECT_EQ(table.rowAt(45), 1);
  EXPECT_EQ(table.rowAt(70), 1);  // the gap belongs to its row
  EXPECT_EQ(table.rowAt(120), 2);
  QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(150, 125));
  QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(tapped, (std::vector<int>{2, 0}));
  // The scrolling part is clamped to what is hidden.
  EXPECT_EQ(table.maxOffset(), 380 - 200);
  QTest::mousePress(&table, Qt::LeftButton, {}, QPoint(150, 5));
  QTest::mouseMove(&table, QPoint(10, 5));
  QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(table.offset(), 140);
  EXPECT_EQ(tapped.size(), 2u);  // a drag is no tap
}

TEST_F(OrderListFixture, EmptyStateAndMinimumHeight) {
  TradeList empty(params({}));
  EXPECT_TRUE(empty.isShowingEmpty());
  empty.tapRow(0);
  EXPECT_TRUE(empty.actionBarRect().isEmpty());
  // The placeholder follows a new empty text (signed in after "解锁后查看").
  TradeList::Params unlocked = params({});
  unlocked.emptyText = QStringLiteral("今日暂无订单");
  empty.setParams(std::move(unlocked));
  ASSERT_TRUE(empty.isShowingEmpty());
  const auto* placeholder = empty.findChild<ui::EmptyData*>();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->shownText(), QStringLiteral("今日暂无订单"));
  EXPECT_EQ(empty.findChildren<ui::EmptyData*>().size(), 1);

  EXPECT_EQ(TradeList::bottomSpace(3), 60 + 30);
  EXPECT_EQ(TradeList::bottomSpace(8), 30);
  TradeList three(params({orderTradeList("1", "00700.HK"), orderTradeList("2", "00005.HK"), orderTradeList("3", "00001.HK")}));
  EXPECT_FALSE(three.isShowingEmpty());
  EXPECT_EQ(three.sizeHint().height(), 3 * 30 + 60 + 30);
}

TEST_F(OrderListFixture, ButtonsPerMarketAndGreyedActions) {
  const std::vector<TradeOrder> orders{orderTradeList("1", "000001.SZ"), orderTradeList("2", "02400.HK", "G"), orderTradeList("3", "00700.HK"),
                                       orderTradeList("4", "00005.HK", "L", "0")};
  TradeList list(params(orders));
  list.resize(900, list.sizeHint().height());
  const struct {
    int row;
    std::vector<QString> titles;
    std::vector<bool> enabled;
  } cases[] = {
      {0, {"行情", "撤单", "详情"}, {true, true, true}},
      {1, {"行情", "撤单", "详情"}, {true, true, true}},
      {2, {"行情", "改单", "撤单", "详情"}, {true, true, true, true}},
      {3, {"行情", "改单", "撤单", "详情"}, {true, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    list.tapRow(c.row);
    ASSERT_EQ(list.selectedIndex(), c.row);
    const std::vector<TradeListAction> actions = list.actionsByMarketType();
    ASSERT_EQ(actions.size(), c.titles.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
      EXPECT_EQ(actions[i].title, c.titles[i]);
      EXPECT_EQ(list.isActionEnabled(static_cast<int>(i)), c.enabled[i]);
    }
    EXPECT_EQ(list.actionBarRect().top(), list.table()->rowTop(c.row) + 30);
    EXPECT_EQ(list.actionBarRect().height(), 54);
  }
  // Greyed buttons do nothing; market data and detail still work.
  list.tapAction(1);
  list.tapAction(2);
  EXPECT_TRUE(taps.empty());
  list.tapAction(0);
  list.tapAction(3);
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0].keyId, "00005.HK");
  EXPECT_EQ(taps[1].keyId, "4");
  // Tapping the selected row again closes the bar.
  list.tapRow(3);
  EXPECT_EQ(list.selectedIndex(), -1);
  EXPECT_TRUE(list.actionBarRect().isEmpty());
}

TEST_F(OrderListFixture, SelectionFollowsItsOrderAcrossReloads) {
  TradeList list(params({orderTradeList("A", "00700.HK"), orderTradeList("B", "00005.HK"), orderTradeList("C", "00001.HK")}));
  list.tapRow(1);
  ASSERT_EQ(list.selectedKey(), "B");
  // A reload without A: B moves up and keeps the bar.
  list.setParams(params({orderTradeList("B", "00005.HK"), orderTradeList("C", "00001.HK")}));
  EXPECT_EQ(list.selectedIndex(), 0);
  list.tapAction(2);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].action, 2);
  EXPECT_EQ(taps[0].orderId, "B");
  // Reordered: still B.
  list.setParams(params({orderTradeList("C", "00001.HK"), orderTradeList("B", "00005.HK")}));
  EXPECT_EQ(list.selectedIndex(), 1);
  // B gone: the bar closes rather than moving to another order.
  list.setParams(params({orderTradeList("C", "00001.HK"), orderTradeList("D", "00002.HK")}));
  EXPECT_EQ(list.selectedIndex(), -1);
  EXPECT_FALSE(list.selectedKey().has_value());
  list.tapAction(2);
  EXPECT_EQ(taps.size(), 1u);
}

// Records what a widget is asked to repaint.
class PaintRegions : public QObject {
public:
  explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QRegion painted;
};

TEST_F(OrderListFixture, OneOrderChangingRepaintsItsRowAloneAndActionsSeeTheNewRecord) {
  std::vector<TradeOrder> orders{orderTradeList("A", "00700.HK"), orderTradeList("B", "00005.HK"), orderTradeList("C", "00001.HK")};
  TradeList list(params(orders));
  list.resize(900, list.sizeHint().height());
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.tapRow(0);
  QCoreApplication::processEvents();
  PaintRegions regions(list.table());

  orders[1].clientOrderStatus = QStringLiteral("FILLED");
  orders[1].amendOrCancelOrder = QStringLiteral("0");
  list.setParams(params(orders));
  QCoreApplication::processEvents();
  const QRect row1 = QRectF(0, list.table()->rowTop(1), list.table()->width(), list.table()->rowHeight(1)).toAlignedRect();
  EXPECT_EQ(regions.painted, QRegion(row1));
  EXPECT_EQ(list.selectedIndex(), 0);
  // The changed row paints its new status; the kept rows act on the newest records.
  const auto& built = OrderDataBuilder::buildTableData(nullptr, theme::AppTheme::instance(), orders);
  const auto& shown = list.table()->params().rows.at(1);
  ASSERT_EQ(shown.size(), built[1].size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].cell.text, built[1][i].text);
  list.tapRow(1);
  EXPECT_FALSE(list.isActionEnabled(2));

  // The same data in private mode is laid out again, masked.
  regions.painted = {};
  list.setParams(params(orders, true));
  EXPECT_EQ(list.table()->params().rows.at(2)[2].cell.text, "* * * *");
}

TEST_F(OrderListFixture, PrivateModeMasksAllButCodeAndName) {
  TradeList list(params({orderTradeList("1", "00700.HK")}, true));
  const auto& row = list.table()->params().rows.at(0);
  EXPECT_EQ(row[0].cell.text, "买入");
  EXPECT_EQ(row[1].cell.text, "股票1");
  EXPECT_EQ(row[2].cell.text, "* * * *");
  EXPECT_EQ(row[3].cell.text, "* * * *");
}

TEST_F(OrderListFixture, PositionsWithoutActionsOpenTheSecurity) {
  providers::TradePosition p;
  p.stockCode = QStringLiteral("00700.HK");
  p.stockName = QStringLiteral("腾讯");
  std::vector<QString> opened;
  TradeList list({.tableData = PositionDataBuilder::buildTableData(nullptr, {p}, theme::AppTheme::instance()),
                  .onItemTap = [&](const STableItem& item) { opened.push_back(*item.keyId); }});
  list.tapRow(0);
  EXPECT_EQ(opened, std::vector<QString>{"00700.HK"});
  EXPECT_EQ(list.selectedIndex(), -1);
}

TEST_F(OrderListFixture, ClicksOpenTheBarAndReachTheButton) {
  QWidget window;
  window.resize(900, 400);
  auto* list = new TradeList(params({orderTradeList("1", "00700.HK"), orderTradeList("2", "00005.HK")}), &window);
  list->setGeometry(0, 0, 900, list->sizeHint().height());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(list->table(), Qt::LeftButton, {}, QPoint(50, 45));
  ASSERT_EQ(list->selectedIndex(), 1);
  const QRectF button = list->actionButtonRect(3);
  ASSERT_FALSE(button.isEmpty());
  QWidget* bar = list->childAt(button.center().toPoint());
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(list, button.center().toPoint()));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].action, 3);
  EXPECT_EQ(taps[0].keyId, "2");
}

class CompactTablesRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(CompactTablesRender, TodayOrdersWithTheActionBarOpen) {
  std::vector<TradeOrder> orders;
  for (int i = 0; i < 12; ++i) {
    orders.push_back(orderTradeList(QString::number(i + 1), QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')),
                           QStringLiteral("L"), i == 1 ? QStringLiteral("0") : QStringLiteral("1")));
  }
  QWidget window;
  window.resize(900, 600);
  auto* today = new TodayOrderList({.orders = orders}, &window);
  today->setGeometry(window.rect());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(today->list()->table()->params().rows.size(), 10u);
  EXPECT_TRUE(today->viewMoreRow()->isVisibleTo(today));
  today->list()->tapRow(1);
  QTest::qWait(50);
  const QImage shot = window.grab().toImage();
  const theme::CustomColor& c = theme::AppTheme::instance().color();
  // The header row in the page background, the bar's discs in their colours
  // (modify and cancel greyed for the non-amendable order).
  EXPECT_EQ(shot.pixelColor(today->header()->mapTo(&window, QPoint(300, 2))), c.background);
  const auto disc = [&](int i) {
    const QRectF b = today->list()->actionButtonRect(i);
    return shot.pixelColor(today->list()->mapTo(&window, QPoint(int(b.center().x()), int(b.top() + 3))));
  };
  EXPECT_EQ(disc(0).rgba(), 0xFFD2A257);
  EXPECT_EQ(disc(1), c.grey);
  EXPECT_EQ(disc(2), c.grey);
  EXPECT_EQ(disc(3).rgba(), 0xFFA18A8A);
  // Each disc's glyph in the ink of coloured fills, greyed ones too.
  for (int i = 0; i < 4; ++i) {
    const QRectF b = today->list()->actionButtonRect(i);
    const QRect area(today->list()->mapTo(&window, QPoint(int(b.center().x()) - 14, int(b.top()))), QSize(28, 28));
    EXPECT_GT(qorvi::test::countNear(shot, area, theme::onFillStyle().ink, 30), 5) << i;
  }
  // Every status and action glyph has a drawing.
  for (char32_t glyph : {0xE674, 0xE6B4, 0xE6B0, 0xE6B3, 0xE6E2, 0xE6E1, 0xE6E4, 0xE6E3}) {
    EXPECT_TRUE(theme::hasIconGlyph(glyph)) << std::hex << static_cast<unsigned>(glyph);
  }
  EXPECT_FALSE(theme::fontHasIconGlyph(0xE674));
}

TEST_P(CompactTablesRender, PositionsUnderTheirHeaderWithFiguresInTheirColours) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  std::vector<providers::TradePosition> positions;
  for (int i = 0; i < 6; ++i) {
    providers::TradePosition p;
    p.stockCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
    p.stockName = QStringLiteral("股票%1").arg(i + 1);
    p.currency = QStringLiteral("HKD");
    p.totalQty = 1000;
    p.tradeQty = 1000;
    p.close = 10 + i;
    p.avgPrice = 10;
    p.mktValue = 10000 + i * 1000;
    p.todayProfitRatio = i % 2 == 0 ? 2.5 : -1.5;
    p.profitRatio = i * 10;
    p.mktValueRatio = 1.0 / 6;
    positions.push_back(p);
  }
  QWidget window;
  window.resize(900, 400);
  auto* scroll = new TableScrollController(&window);
  auto* header = new SmallTable({.rows = PositionDataBuilder::buildHeader(&window), .scrollController = scroll}, &window);
  header->setGeometry(0, 0, 900, 40);
  auto* list = new TradeList({.tableData = PositionDataBuilder::buildTableData(&window, positions, theme),
                              .scrollController = scroll},
                             &window);
  list->setGeometry(0, 40, 900, 360);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  const QImage shot = window.grab().toImage();
  const theme::CustomColor& c = theme.color();
  // Ink of the figures: rows with a rise and with a fall show both colours
  // somewhere in the list; the header and the page background are the theme's.
  int raise = 0;
  int fall = 0;
  int background = 0;
  for (int y = 40; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor px = shot.pixelColor(x, y);
      raise += px == c.raise;
      fall += px == c.fall;
      background += px == c.background;
    }
  }
  EXPECT_GT(raise, 10) << (GetParam() ? "light" : "dark");
  EXPECT_GT(fall, 10) << (GetParam() ? "light" : "dark");
  EXPECT_GT(background, shot.width() * 50);
  int headerInk = 0;
  for (int x = 0; x < 400; ++x) {
    for (int y = 0; y < 40; ++y) headerInk += shot.pixelColor(x, y) != shot.pixelColor(0, 0);
  }
  EXPECT_GT(headerInk, 50) << "the header draws its titles";
}

INSTANTIATE_TEST_SUITE_P(Themes, CompactTablesRender, testing::Bool());

TEST(TodayOrderListQuotes, AskedWhenTheShownCodesChangeOnly) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  std::vector<TradeOrder> orders{orderTradeList("1", "00700.HK"), orderTradeList("2", "00005.HK")};
  TodayOrderList list({.orders = orders});
  EXPECT_EQ(list.quoteRequestCount(), 1);
  // A state notification with the same orders (a fill): no new request.
  orders[0].filledQty = 100;
  list.setParams({.orders = orders});
  list.setParams({.orders = orders});
  EXPECT_EQ(list.quoteRequestCount(), 1);
  orders.push_back(orderTradeList("3", "00001.HK"));
  list.setParams({.orders = orders});
  EXPECT_EQ(list.quoteRequestCount(), 2);
  list.reloadQuotes();
  EXPECT_EQ(list.quoteRequestCount(), 3);
  EXPECT_FALSE(list.viewMoreRow()->isVisibleTo(&list));
  // Exactly ten: no view-more row.
  std::vector<TradeOrder> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(orderTradeList(QString::number(i), QStringLiteral("00700.HK")));
  list.setParams({.orders = ten});
  EXPECT_FALSE(list.viewMoreRow()->isVisibleTo(&list));
}

TEST(TodayOrderListQuotes, APushRebuildsTheRowsOfItsSecurityOnly) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  QHash<QString, QString> names;
  providers::setValuationQuoteLookup([&names](const QString& symbol, QWidget*, bool) {
    providers::ValuationQuote q;
    if (names.contains(symbol)) q.name = names.value(symbol);
    return q;
  });
  // Ten orders; the third and the seventh are of one security.
  std::vector<TradeOrder> orders;
  for (int i = 0; i < 10; ++i) {
    const QString code = i == 2 || i == 6 ? QStringLiteral("00005.HK") : QStringLiteral("%1.HK").arg(700 + i, 5, 10, QChar(u'0'));
    orders.push_back(orderTradeList(QString::number(i), code));
  }
  QWidget window;
  window.resize(260, 600);  // narrower than the columns: they scroll sideways
  auto* scroll = new TableScrollController(&window);
  auto* list = new TodayOrderList({.scrollController = scroll, .orders = orders}, &window);
  list->setGeometry(window.rect());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  SmallTable* table = list->list()->table();
  ASSERT_GT(table->maxOffset(), 0);
  scroll->jumpTo(table->maxOffset() / 2);
  const qreal offset = table->offset();
  list->list()->tapRow(4);
  ASSERT_EQ(list->list()->selectedIndex(), 4);
  const auto cellsOf = [&](int row) {
    std::vector<STableCell> cells;
    for (const STableItem& item : table->params().rows[static_cast<std::size_t>(row)]) cells.push_back(item.cell);
    return cells;
  };
  std::vector<std::vector<STableCell>> before;
  for (int r = 0; r < 10; ++r) before.push_back(cellsOf(r));

  // A push of a security no row shows builds nothing.
  std::uint64_t built = list->rowsBuilt();
  list->quoteChanged(QStringLiteral("00001.hk"));
  QTest::qWait(3 * static_cast<int>(TodayOrderList::kQuoteRebuildInterval.count()));
  EXPECT_EQ(list->rowsBuilt(), built);

  names.insert(QStringLiteral("00005.hk"), QStringLiteral("汇丰控股"));
  list->quoteChanged(QStringLiteral("00005.hk"));
  list->quoteChanged(QStringLiteral("00005.HK"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowsBuilt() > built; }, 2000));
  EXPECT_EQ(list->rowsBuilt() - built, 2u);
  for (int r = 0; r < 10; ++r) {
    if (r == 2 || r == 6) {
      EXPECT_EQ(cellsOf(r)[1].text, QStringLiteral("汇丰控股")) << r;
    } else {
      EXPECT_EQ(cellsOf(r), before[static_cast<std::size_t>(r)]) << r;
    }
  }
  // The order, the open bar and the sideways position are the user's still.
  EXPECT_EQ(list->list()->selectedIndex(), 4);
  EXPECT_FALSE(list->list()->actionBarRect().isEmpty());
  EXPECT_EQ(table->offset(), offset);
  EXPECT_EQ(list->shownCodes()[2], QStringLiteral("00005.HK"));
  providers::setValuationQuoteLookup({});
}

TEST(TodayOrderListRefresh, ThrowingOrMissingCallbackFails) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const auto pullAndRelease = [](TodayOrderList& list) {
    list.resize(500, 400);
    list.show();
    list.refresher()->pull(200);
    list.refresher()->release();
    const bool ended = QTest::qWaitFor([&] {
      const ui::RefreshStatus s = list.refresher()->status();
      return s == ui::RefreshStatus::completed || s == ui::RefreshStatus::failed;
    }, 3000);
    EXPECT_TRUE(ended);
    return list.refresher()->status();
  };
  TodayOrderList none({});
  EXPECT_EQ(pullAndRelease(none), ui::RefreshStatus::failed);
  TodayOrderList throwing({.onRefresh = []() -> QCoro::Task<void> {
    throw std::runtime_error("down");
    co_return;
  }});
  EXPECT_EQ(pullAndRelease(throwing), ui::RefreshStatus::failed);
  int runs = 0;
  TodayOrderList fine({.onRefresh = [&runs]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  }});
  EXPECT_EQ(pullAndRelease(fine), ui::RefreshStatus::completed);
  EXPECT_EQ(runs, 1);
}

TEST(OrderLoopBuilderVisibility, RecordsWhetherTheChildIsFullyInView) {
  QScrollArea area;
  area.resize(300, 200);
  auto* column = new QWidget;
  column->setFixedSize(280, 600);
  auto* child = new QWidget;
  auto* builder = new OrderLoopBuilder(QStringLiteral("orders"), child, column);
  builder->setGeometry(0, 0, 280, 150);
  area.setWidget(column);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  EXPECT_EQ(builder->child(), child);
  EXPECT_EQ(builder->objectName(), OrderLoopBuilder::kVisibilityKey);
  builder->report();
  EXPECT_TRUE(builder->isFullyVisible());
  // Scrolled half out of view.
  area.verticalScrollBar()->setValue(75);
  QTest::qWait(20);
  builder->report();
  EXPECT_FALSE(builder->isFullyVisible());
  area.verticalScrollBar()->setValue(0);
  QTest::qWait(20);
  builder->report();
  EXPECT_TRUE(builder->isFullyVisible());
}

}  // namespace
}  // namespace qorvi::module::trade
