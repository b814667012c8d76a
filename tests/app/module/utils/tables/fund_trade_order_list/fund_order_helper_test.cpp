#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"

#include "app/providers/trade_models/trade_items.h"
#include "app_theme/app_theme.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

TEST(OrderTypeCodes, FromValueIsExactAndCaseSensitive) {
  const struct {
    const char* code;
    OrderType type;
    std::optional<OrderType> orNull;
  } cases[] = {
      {"MO", OrderType::MO, OrderType::MO}, {"O", OrderType::AO, OrderType::AO}, {"A", OrderType::AL, OrderType::AL},
      {"L", OrderType::LO, OrderType::LO},  {"S", OrderType::SLO, OrderType::SLO}, {"G", OrderType::G, OrderType::G},
      {"E", OrderType::ELO, OrderType::ELO}, {"M", OrderType::ELO, std::nullopt}, {"", OrderType::ELO, std::nullopt},
      {"e", OrderType::ELO, std::nullopt},  {"g", OrderType::ELO, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(OrderTypeExtension::fromValue(QString::fromLatin1(c.code)), c.type);
    EXPECT_EQ(OrderTypeExtension::fromValueOrNull(QString::fromLatin1(c.code)), c.orNull);
  }
  EXPECT_EQ(OrderTypeExtension::fromValueOrNull(std::optional<QString>()), std::nullopt);
  EXPECT_EQ(OrderTypeExtension::value(OrderType::MO), "MO");
  EXPECT_EQ(utils::enumText(OrderType::ELO), "OrderType.ELO");
  EXPECT_EQ(static_cast<int>(OrderType::MO), 6);
  EXPECT_EQ(OrderTypeExtension::getDescription(OrderType::ELO), "增强限价单(ELO)");
  EXPECT_EQ(OrderTypeExtension::getDescription(OrderType::G), "暗盘限价单");
  EXPECT_EQ(OrderTypeExtension::getDescription(OrderType::MO), "市价单(MKT)");
}

// Texts as the zh_CN catalogue holds them.
TEST(OrderHelperStatus, TableRowsAndTheDefaultRow) {
  const struct {
    std::optional<QString> code;
    QString text;
    QRgb color;
    char32_t icon;
    bool filled, hotMsg;
  } cases[] = {
      {"IN_PROCESSING", "处理中", 0xFFF1922E, 0xE674, false, false},
      {"under_listing", "挂牌中", 0xFFF1922E, 0xE674, false, false},
      {"REJECT", "已拒绝", 0xFFEF6666, 0xE6B4, false, true},
      {"ORDER_CANCELED", "已撤单", 0xFF999999, 0xE6B0, false, false},
      {"filled", "全部成交", 0xFF69C276, 0xE6B3, true, false},
      {"PARTIALLY_FILLED", "部分成交", 0xFF69C276, 0xE6B3, true, true},
      {"Partially_Reject", "部分已拒", 0xFF69C276, 0xE6B3, true, true},
      {"PARTIALLY_CANCEL", "部分已撤", 0xFF69C276, 0xE6B3, true, true},
      {"APPROVAL_REQUIRED", "待审批", 0xFFF1922E, 0xE674, false, true},
      {"APPROVING", "审批中", 0xFFF1922E, 0xE674, false, true},
      {"CANCEL", "取消", 0xFF999999, 0xE6B0, false, true},
      {"REJECT_NEW", "改单拒绝", 0xFFEF6666, 0xE6B4, false, true},
      {"PARTIALLY_FILLED_CANCEL", "部成已撤", 0xFF69C276, 0xE6B3, true, true},
      {std::nullopt, "", 0xFFCCCCCC, 0xE6B4, false, true},
      {"", "", 0xFFCCCCCC, 0xE6B4, false, true},
      {"partially filled", "PARTIALLY FILLED", 0xFFCCCCCC, 0xE6B4, false, true},
      {"FILLED ", "FILLED ", 0xFFCCCCCC, 0xE6B4, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.value_or("<none>").toStdString());
    const OrderStatusInfo info = OrderHelper::orderStatus(c.code);
    EXPECT_EQ(info.statusText, c.text);
    EXPECT_EQ(info.statusColor.rgba(), c.color);
    EXPECT_EQ(info.statusIcon, c.icon);
    EXPECT_EQ(info.hasFilled, c.filled);
    EXPECT_EQ(info.isShowHotMsg, c.hotMsg);
    EXPECT_EQ(OrderHelper::orderStatusText(c.code), c.text);
    EXPECT_EQ(OrderHelper::orderStatusColor(c.code).rgba(), c.color);
    EXPECT_EQ(OrderHelper::orderStatusIcon(c.code), c.icon);
    EXPECT_EQ(OrderHelper::orderStatusHasFilled(c.code), c.filled);
  }
}

TEST(OrderHelperStatus, RemarkShownOnlyWhereTheStatusShowsOne) {
  EXPECT_EQ(OrderHelper::orderhotMsg("REJECT", QString("资金不足")), "资金不足");
  EXPECT_EQ(OrderHelper::orderhotMsg("REJECT", std::nullopt), "");
  EXPECT_EQ(OrderHelper::orderhotMsg("FILLED", QString("资金不足")), "");
  EXPECT_EQ(OrderHelper::orderhotMsg(std::nullopt, QString("x")), "x");
}

TEST(OrderHelperSide, TextsAndColours) {
  EXPECT_EQ(OrderHelper::orderSideDesc(QString("buy"), QString("G")), "暗盘买入");
  EXPECT_EQ(OrderHelper::orderSideDesc(QString("Buy"), QString("g")), "买入");
  EXPECT_EQ(OrderHelper::orderSideDesc(QString("SELL"), QString("G")), "暗盘卖出");
  EXPECT_EQ(OrderHelper::orderSideDesc(QString("Sell"), std::nullopt), "卖出");
  EXPECT_EQ(OrderHelper::orderSideDesc(std::nullopt, QString("G")), "--");
  EXPECT_EQ(OrderHelper::orderSideDesc(QString("Short"), std::nullopt), "--");

  theme::AppTheme& theme = theme::AppTheme::instance();
  const theme::CustomColor& c = theme.color();
  theme.setReverseRaiseFallColor(false);
  EXPECT_EQ(OrderHelper::orderSideTitleColor(QString("buy"), theme), c.raise);
  EXPECT_EQ(OrderHelper::orderSideTitleColor(QString("Sell"), theme), c.fall);
  EXPECT_EQ(OrderHelper::orderSideTitleColor(std::nullopt, theme), c.primaryText);
  theme.setReverseRaiseFallColor(true);
  EXPECT_EQ(OrderHelper::orderSideTitleColor(QString("Buy"), theme), theme.color().fall);
  EXPECT_EQ(OrderHelper::orderSideTitleColor(QString("SELL"), theme), theme.color().raise);
  theme.setReverseRaiseFallColor(false);
}

TEST(OrderHelperPrice, ShownPrice) {
  const struct {
    std::optional<QString> type;
    const char* code;
    std::optional<double> price;
    bool withGroup;
    QString shown;
  } cases[] = {
      {"O", "00700.HK", std::nullopt, false, "竞价"},
      {"MO", "AAPL.US", 150.0, false, "市价"},
      {"E", "00700.HK", 12.5, false, "12.500"},
      {std::nullopt, "00700.HK", 3.9, false, "3.900"},
      {"L", "600000.SH", 12.5, false, "12.50"},
      {"L", "000001.SZ", 10.0, false, "10.00"},
      {"E", "00700.HK", 12345.6, true, "12,345.600"},
      {"E", "00700.HK", 12345.6, false, "12345.600"},
      {"E", "00700.HK", std::nullopt, false, "--"},
      {"o", "00700.HK", 1.0, false, "1.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    providers::TradeOrder order;
    order.orderType = c.type;
    order.stockCode = QString::fromLatin1(c.code);
    order.orderPrice = c.price;
    EXPECT_EQ(OrderHelper::orderPriceString(order, nullptr, c.withGroup), c.shown);
  }
}

}  // namespace
}  // namespace qorvi::module::tables
