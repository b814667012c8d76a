// The order lists' filters: the status groups (codes with underscores or
// blanks, any letter case), the three filters together, the direction and
// status panel with its titles, the security panel, and both panels painted
// in both themes.
#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "app/module/utils/trade/order_list/order_filter_rules.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/stock_filter.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_list_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {
namespace {

using providers::TradeOrder;

TradeOrder order(const QString& code, const QString& side, std::optional<QString> status) {
  TradeOrder o;
  o.stockCode = code;
  o.orderSide = side;
  o.clientOrderStatus = std::move(status);
  return o;
}

struct StatusCase {
  std::optional<QString> status;
  // Which of all, preSubmit, preFinish, finished, canceled it passes.
  std::array<bool, 5> passes;
};

TEST(OrderStatusGroups, EachStatusPassesItsGroupAndAll) {
  const std::array<QString, 5> filters{OrderFilterStatus::kAll, OrderFilterStatus::kPreSubmit,
                                       OrderFilterStatus::kPreFinish, OrderFilterStatus::kFinished,
                                       OrderFilterStatus::kCanceled};
  const std::vector<StatusCase> cases{
      {QStringLiteral("IN MARKET"), {true, false, true, false, false}},
      {QStringLiteral("in market"), {true, false, true, false, false}},
      {QStringLiteral("In_Market"), {true, false, true, false, false}},
      // The records spell the codes with underscores.
      {QStringLiteral("PARTIALLY_FILLED"), {true, false, true, false, false}},
      {QStringLiteral("APPROVAL_REQUIRED"), {true, true, false, false, false}},
      {QStringLiteral("WAITING"), {true, true, false, false, false}},
      {QStringLiteral("approving"), {true, true, false, false, false}},
      {QStringLiteral("FILLED"), {true, false, false, true, false}},
      {QStringLiteral("REJECT_NEW"), {true, false, false, false, true}},
      {QStringLiteral("APPROVAL_REJECTED"), {true, false, false, false, true}},
      {QStringLiteral("MARKET_CLOSE_CANCEL"), {true, false, false, false, true}},
      {QStringLiteral("CANCEL"), {true, false, false, false, true}},
      {QStringLiteral("REJECT"), {true, false, false, false, true}},
      // Every status code the broker sends is in its group.
      {QStringLiteral("IN_PROCESSING"), {true, true, false, false, false}},
      {QStringLiteral("UNDER_LISTING"), {true, false, true, false, false}},
      {QStringLiteral("ORDER_CANCELED"), {true, false, false, false, true}},
      {QStringLiteral("PARTIALLY_REJECT"), {true, false, false, true, false}},
      {QStringLiteral("PARTIALLY_CANCEL"), {true, false, false, true, false}},
      {QStringLiteral("partially_filled_cancel"), {true, false, false, true, false}},
      // Near misses pass only all.
      {QStringLiteral("FILLED "), {true, false, false, false, false}},
      {QStringLiteral("PARTIALLY-FILLED"), {true, false, false, false, false}},
      {QStringLiteral("UNDER_LISTINGS"), {true, false, false, false, false}},
      {QString(), {true, false, false, false, false}},
      {std::nullopt, {true, false, false, false, false}},
  };
  for (const StatusCase& c : cases) {
    for (std::size_t i = 0; i < filters.size(); ++i) {
      EXPECT_EQ(isMatchOrderStatus(filters[i], c.status), c.passes[i])
          << c.status.value_or(QStringLiteral("<none>")).toStdString() << " / " << filters[i].toStdString();
    }
  }
  // A value outside the table lets everything through.
  EXPECT_TRUE(isMatchOrderStatus(QStringLiteral("OrderFilterStatus.other"), std::nullopt));
  EXPECT_TRUE(isMatchOrderStatus(QString(), QStringLiteral("FILLED")));
}

TEST(OrderStatusGroups, TheTradeTabAndTheDesktopTablesPutEveryCodeInOneGroup) {
  const std::array<std::pair<QString, tables::OrderFilterStatus>, 4> groups{
      std::pair{OrderFilterStatus::kPreSubmit, tables::OrderFilterStatus::preSubmit},
      std::pair{OrderFilterStatus::kPreFinish, tables::OrderFilterStatus::preFinish},
      std::pair{OrderFilterStatus::kFinished, tables::OrderFilterStatus::finished},
      std::pair{OrderFilterStatus::kCanceled, tables::OrderFilterStatus::canceled}};
  for (const char* code : {"IN_PROCESSING", "UNDER_LISTING", "REJECT", "ORDER_CANCELED", "FILLED", "PARTIALLY_FILLED",
                           "PARTIALLY_REJECT", "PARTIALLY_CANCEL", "APPROVAL_REQUIRED", "APPROVING", "CANCEL",
                           "REJECT_NEW", "PARTIALLY_FILLED_CANCEL"}) {
    SCOPED_TRACE(code);
    int in = 0;
    for (const auto& [tab, desktop] : groups) {
      const bool here = isMatchOrderStatus(tab, QString::fromLatin1(code));
      EXPECT_EQ(here, tables::OrderFilterStatusExtend::contains(desktop, QString::fromLatin1(code))) << tab.toStdString();
      in += here ? 1 : 0;
    }
    EXPECT_EQ(in, 1);
  }
}

TEST(OrderFilters, SideStatusAndSecurityTogether) {
  const std::vector<TradeOrder> orders{
      order("00700.HK", "Sell", "CANCEL"),         order("00700.HK", "Buy", "CANCEL"),
      order("00005.HK", "Sell", "REJECT_NEW"),     order("00005.HK", "Sell", "FILLED"),
      order("AAPL.US", "Sell", "MARKET_CLOSE_CANCEL"), order("AAPL.US", "Sell", std::nullopt),
      order("00700.hk", "Sell", "APPROVAL_REJECTED"),
  };
  OrderFilters f{.direction = OrderDirection::kSell, .status = OrderFilterStatus::kCanceled};
  std::vector<TradeOrder> shown = f.filterList(orders);
  ASSERT_EQ(shown.size(), 4u);
  for (const TradeOrder& o : shown) EXPECT_EQ(*o.orderSide, "Sell");
  EXPECT_EQ(*shown[0].clientOrderStatus, "CANCEL");
  EXPECT_EQ(*shown[3].stockCode, "00700.hk");

  // The security compares exactly: "00700.hk" is not "00700.HK".
  f.stockItem = StockItem{QStringLiteral("00700.HK")};
  shown = f.filterList(orders);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(*shown[0].clientOrderStatus, "CANCEL");
  EXPECT_EQ(*shown[0].orderSide, "Sell");
  for (const TradeOrder& o : orders) EXPECT_EQ(f.passes(o), o.stockCode == "00700.HK" && o.orderSide == "Sell" &&
                                                             o.clientOrderStatus == "CANCEL");

  const OrderFilters none;
  EXPECT_EQ(none.filterList(orders).size(), orders.size());
  EXPECT_FALSE(none.statusActive());
  EXPECT_TRUE((OrderFilters{.direction = OrderDirection::kBuy}).statusActive());
}

class OrderFilterPanels : public testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }
};

struct Reported {
  QString direction, status, title;
  int count = 0;
};

TEST_F(OrderFilterPanels, StatusPanelStartsFromThePageAndReportsOnlyOnConfirm) {
  Reported got;
  StatusFilter panel(OrderDirection::kSell, OrderFilterStatus::kFinished,
                     [&](const QString& d, const QString& s, const QString& t) { got = {d, s, t, got.count + 1}; });
  panel.resize(650, panel.heightForWidth(650));
  EXPECT_EQ(panel.directionGroup()->options().selected, OrderDirection::kSell);
  EXPECT_EQ(panel.statusGroup()->options().selected, OrderFilterStatus::kFinished);
  panel.confirm();
  EXPECT_EQ(got.count, 1);
  EXPECT_EQ(got.direction, "Sell");
  EXPECT_EQ(got.status, "OrderFilterStatus.finished");
  EXPECT_EQ(got.title, "自定义");

  // Reset goes back to all and all without telling the page.
  panel.reset();
  EXPECT_EQ(got.count, 1);
  EXPECT_EQ(panel.direction(), OrderDirection::kAll);
  EXPECT_EQ(panel.status(), OrderFilterStatus::kAll);
  EXPECT_EQ(panel.directionGroup()->options().selected, OrderDirection::kAll);
  QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
  EXPECT_EQ(got.count, 2);
  EXPECT_EQ(got.title, "全部");
}

TEST_F(OrderFilterPanels, ChipTapsChangeTheSelectionAndTheButtonsShareTheWidthOneToTwo) {
  Reported got;
  StatusFilter panel(OrderDirection::kAll, OrderFilterStatus::kAll,
                     [&](const QString& d, const QString& s, const QString& t) { got = {d, s, t, got.count + 1}; });
  panel.resize(650, panel.heightForWidth(650));
  panel.show();
  ui::ButtonGroup* directions = panel.directionGroup();
  QTest::mouseClick(directions, Qt::LeftButton, {}, directions->labelRect(1).center().toPoint());
  ui::ButtonGroup* statuses = panel.statusGroup();
  QTest::mouseClick(statuses, Qt::LeftButton, {}, statuses->labelRect(4).center().toPoint());
  EXPECT_EQ(got.count, 0);
  EXPECT_EQ(panel.direction(), "Buy");
  EXPECT_EQ(panel.status(), OrderFilterStatus::kCanceled);
  QTest::mouseClick(panel.resetButton(), Qt::LeftButton);
  EXPECT_EQ(got.count, 0);
  EXPECT_EQ(panel.direction(), "all");

  const QRect reset = panel.resetButton()->geometry();
  const QRect confirm = panel.confirmButton()->geometry();
  EXPECT_EQ(reset.left(), 16);
  EXPECT_NEAR(confirm.left() - reset.right() - 1, 10, 1);
  EXPECT_NEAR(double(confirm.width()) / reset.width(), 2.0, 0.02);
  EXPECT_EQ(confirm.right() + 1, 650 - 16);
  EXPECT_LE(confirm.bottom() + 1 + 16, panel.height());
  EXPECT_GE(statuses->geometry().top(), directions->geometry().bottom() + 20);
}

TEST_F(OrderFilterPanels, TitlesOfEveryPair) {
  const struct {
    QString direction, status, title;
  } cases[] = {
      {"all", OrderFilterStatus::kAll, "全部"},          {"Buy", OrderFilterStatus::kAll, "买入"},
      {"Sell", OrderFilterStatus::kAll, "卖出"},         {"all", OrderFilterStatus::kPreSubmit, "待提交"},
      {"all", OrderFilterStatus::kPreFinish, "待成交"},  {"all", OrderFilterStatus::kFinished, "已完成"},
      {"all", OrderFilterStatus::kCanceled, "已取消"},   {"all", "OrderFilterStatus.x", "全部"},
      {"Buy", OrderFilterStatus::kCanceled, "自定义"},   {"Sell", OrderFilterStatus::kPreSubmit, "自定义"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatusFilter::getFilterTitle(c.direction, c.status), c.title) << c.direction.toStdString() << " "
                                                                            << c.status.toStdString();
  }
}

TEST_F(OrderFilterPanels, SecurityPanelOffersEachCodeOnceSortedAndClearsOnTheChosenRow) {
  const std::vector<TradeOrder> orders{order("00700.HK", "Buy", "FILLED"), order("00005.HK", "Sell", "FILLED"),
                                       order("00700.HK", "Sell", "CANCEL"), order("AAPL.US", "Buy", "FILLED")};
  std::vector<std::pair<std::optional<StockItem>, QString>> got;
  StockFilter panel(StockItem{QStringLiteral("00700.HK")},
                    [&](std::optional<StockItem> item, const QString& name) { got.emplace_back(item, name); }, orders);
  ASSERT_EQ(panel.items().size(), 3u);
  EXPECT_EQ(panel.items()[0].code, "00005.HK");
  EXPECT_EQ(panel.items()[1].code, "00700.HK");
  EXPECT_EQ(panel.items()[2].code, "AAPL.US");
  EXPECT_LE(panel.sizeHint().height(), 220);
  panel.resize(650, panel.sizeHint().height());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.rowRect(1).center());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FALSE(got[0].first.has_value());
  EXPECT_EQ(got[0].second, "指定代码");
  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.rowRect(2).center());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].first->code, "AAPL.US");
  EXPECT_EQ(got[1].second, panel.nameOf(StockItem{QStringLiteral("AAPL.US")}));
  EXPECT_TRUE(panel.rowText(0).startsWith(QStringLiteral("00005.HK  ")));
  // Before the quote cache knows a name, the orders' own one shows.
  std::vector<TradeOrder> named = orders;
  named[3].stockName = QStringLiteral("苹果");
  StockFilter withNames(std::nullopt, {}, named);
  EXPECT_EQ(withNames.nameOf(StockItem{QStringLiteral("AAPL.US")}), "苹果");
  EXPECT_EQ(withNames.rowText(2), "AAPL.US  苹果");

  // Many securities scroll inside 220 px.
  std::vector<TradeOrder> many;
  for (int i = 0; i < 40; ++i) many.push_back(order(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), "Buy", {}));
  StockFilter tall(std::nullopt, {}, many);
  EXPECT_EQ(tall.sizeHint().height(), 220);
}

class OrderFilterPanelsRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(OrderFilterPanelsRender, StatusPanelHeadingsChipsAndButtons) {
  StatusFilter panel(OrderDirection::kBuy, OrderFilterStatus::kPreFinish, {});
  panel.resize(650, panel.heightForWidth(650));
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  const QImage shot = panel.grab().toImage();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::instance().color());
  EXPECT_EQ(shot.pixelColor(4, 4), c.pageBackground);
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&panel));
  for (const char* t : {"交易方向", "订单状态", "全部", "买入", "卖出", "待提交", "待成交", "已完成", "已取消", "重置", "确定"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // The confirm button filled with the highlight colour, reset outlined.
  const QRect confirm = panel.confirmButton()->geometry();
  EXPECT_GT(qorvi::test::countNear(shot, confirm, c.highlight, 24), confirm.width() * confirm.height() / 2);
  const QRect reset = panel.resetButton()->geometry();
  EXPECT_LT(qorvi::test::countNear(shot, reset, c.highlight, 24), reset.width() * reset.height() / 2);
  EXPECT_GT(qorvi::test::countNear(shot, reset, c.highlight, 24), reset.width());
}

TEST_P(OrderFilterPanelsRender, SecurityPanelTintsTheChosenRow) {
  const std::vector<TradeOrder> orders{order("00700.HK", "Buy", "FILLED"), order("00005.HK", "Sell", "FILLED")};
  StockFilter panel(StockItem{QStringLiteral("00700.HK")}, {}, orders);
  panel.resize(650, panel.sizeHint().height());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  const QImage shot = panel.grab().toImage();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::instance().color());
  QColor tint = c.highlight;
  tint.setAlphaF(0.06f);
  const QPoint inChosen(panel.width() - 4, panel.rowRect(1).center().y());
  const QColor chosen = shot.pixelColor(inChosen);
  EXPECT_NE(chosen, c.pageBackground);
  EXPECT_EQ(shot.pixelColor(panel.width() - 4, panel.rowRect(0).center().y()), c.pageBackground);
  EXPECT_GT(qorvi::test::countNear(shot, panel.rowRect(1), c.highlight, 30), 10);
  EXPECT_EQ(qorvi::test::countNear(shot, panel.rowRect(0), c.highlight, 30), 0);
}

TEST_P(OrderFilterPanelsRender, StripItemsInTheHighlightWhileOpenOrActive) {
  OrderFilterStrip strip(124, {});
  strip.resize(650, 40);
  strip.setItems({{QStringLiteral("订单状态"), false, true}, {QStringLiteral("一个很长很长很长很长很长的名字"), false, false}});
  strip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
  const QImage shot = strip.grab().toImage();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::instance().color());
  EXPECT_EQ(strip.itemColor(0), c.highlight);
  EXPECT_EQ(strip.itemColor(1), c.secondaryText);
  EXPECT_GT(qorvi::test::countNear(shot, strip.titleRect(0).toAlignedRect(), c.highlight, 30), 5);
  EXPECT_GT(qorvi::test::countNear(shot, strip.arrowRect(0).toAlignedRect().adjusted(-1, -1, 1, 1), c.highlight, 40), 0);
  EXPECT_EQ(qorvi::test::countNear(shot, strip.titleRect(1).toAlignedRect(), c.highlight, 30), 0);
  EXPECT_LE(strip.titleRect(1).width(), 124);
  EXPECT_TRUE(strip.shownTitle(1).endsWith(QChar(0x2026)));
  EXPECT_EQ(strip.itemAt({600, 20}), 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, OrderFilterPanelsRender, testing::Bool());

}  // namespace
}  // namespace qorvi::module::trade::order_list
