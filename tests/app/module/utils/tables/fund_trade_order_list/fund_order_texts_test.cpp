// The fund tables' vocabulary, headless: fund status codes and the cancel
// rule, the server's filter codes, the order and holding texts, and the
// questionnaire tip's strategies.
#include "app/module/utils/tables/fund_crpq/crpq_tip_view_model.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_position_sort_helper.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_position_texts.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::FundTradeOrder;
using providers::FundTradePosition;

class FundTexts : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }
};

TEST_F(FundTexts, StatusCodesMapUpperCasedAndUnknownCodesShowThemselvesInGrey) {
  const struct {
    const char* code;
    const char* text;
    QRgb color;
    char32_t icon;
    bool cancellable;
  } cases[] = {
      {"Accepting", "受理中", 0xFFF1922E, 0xE674, true},
      {"accepted", "已受理", 0xFFF1922E, 0xE6B3, true},
      {"CONFIRMED", "已受理", 0xFFF1922E, 0xE6B3, false},
      {"PendingConfirm", "已受理", 0xFFF1922E, 0xE6B3, false},
      {"Cancelling", "撤单中", 0xFFF1922E, 0xE674, false},
      {"SettleSuccess", nullptr, 0xFF69C276, 0xE674, false},
      {"Cancel", nullptr, 0xFF999999, 0xE6B0, false},
      {"AcceptFail", nullptr, 0xFFEF6666, 0xE6B4, false},
      {"foo", "FOO", 0xFFCCCCCC, 0xE6B4, true},
      {"", "", 0xFFCCCCCC, 0xE6B4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const OrderStatusInfo info = FundOrderHelper::orderStatus(QString::fromLatin1(c.code));
    if (c.text) EXPECT_EQ(info.statusText, QString::fromUtf8(c.text));
    EXPECT_EQ(info.statusColor, QColor::fromRgba(c.color));
    EXPECT_EQ(info.statusIcon, c.icon);
    EXPECT_TRUE(info.isShowHotMsg);
    EXPECT_FALSE(info.hasFilled);
    EXPECT_EQ(FundOrderHelper::orderCancelEnable(QString::fromLatin1(c.code)), c.cancellable);
  }
}

TEST_F(FundTexts, FiltersAskTheServerForTheirCodes) {
  EXPECT_EQ(FundOrderFilterStatusExtend::getRequestValue(FundOrderFilterStatus::all), std::nullopt);
  EXPECT_EQ(FundOrderFilterStatusExtend::getRequestValue(
                FundTradeOrderViewModel::getStatusByString(nullptr, QStringLiteral("已受理"))),
            (QStringList{"Accepted", "Confirmed", "Exported", "PendingConfirm"}));
  EXPECT_EQ(FundTradeOrderViewModel::getStatusByString(nullptr, QStringLiteral("全部状态")), FundOrderFilterStatus::all);
  EXPECT_EQ(FundTradeOrderViewModel::getStatusByString(nullptr, QStringLiteral("nothing")), FundOrderFilterStatus::all);
  EXPECT_EQ(FundOrderFilterStatusExtend::getRequestValue(FundOrderFilterStatus::reject),
            (QStringList{"Reject", "AcceptFail", "ConfirmFail"}));
  const QStringList sides = FundTradeOrderViewModel::getOrderDirection(nullptr);
  EXPECT_EQ(sides, (QStringList{"全部方向", "申购", "赎回"}));
  EXPECT_EQ(FundOrderSideExtend::getRequestValue(FundTradeOrderViewModel::getDirectByString(nullptr, sides[0])),
            (QStringList{"STR", "REDMF"}));
  EXPECT_EQ(FundOrderSideExtend::getRequestValue(FundTradeOrderViewModel::getDirectByString(nullptr, sides[2])),
            (QStringList{"REDMF"}));
  EXPECT_EQ(FundTradeOrderViewModel::getOrderStateList(nullptr).size(), 8);
}

TEST_F(FundTexts, OrderTextsKeepTheirDecimalsAndCutFees) {
  FundTradeOrder redemption;
  redemption.orderSide = QStringLiteral("REDMF");
  redemption.orderQty = 1500;
  EXPECT_EQ(FundTradeOrderViewModel::getShareOrAmount(nullptr, redemption), "1,500份");
  redemption.orderQty = 820.75;
  EXPECT_EQ(FundTradeOrderViewModel::getShareOrAmount(nullptr, redemption), "820.75份");
  FundTradeOrder purchase;
  purchase.orderSide = QStringLiteral("str");
  purchase.ccy = QStringLiteral("hkd");
  purchase.netAmount = 1000.5;
  EXPECT_EQ(FundTradeOrderViewModel::getShareOrAmount(nullptr, purchase), "1,000.50港币");
  purchase.netAmount = 1234.125;
  EXPECT_EQ(FundTradeOrderViewModel::getShareOrAmount(nullptr, purchase), "1,234.125港币");
  const struct {
    double rate;
    const char* shown;
  } rates[] = {{0.015, "1.50%"}, {0.00125, "0.125%"}, {0, "0.00%"}, {0.0123456, "1.23456%"}};
  for (const auto& r : rates) {
    FundTradeOrder o;
    o.feeRate = r.rate;
    EXPECT_EQ(FundTradeOrderViewModel::feePriceRatioDesc(o), r.shown) << r.rate;
  }
  FundTradeOrder fee;
  fee.ccy = QStringLiteral("USD");
  fee.feePrice = 12.345;
  EXPECT_EQ(FundTradeOrderViewModel::feePriceDesc(fee), "12.34美元");  // cut, not rounded
  fee.ccy = QStringLiteral("XYZ");
  fee.feePrice = 1234567.899;
  EXPECT_EQ(FundTradeOrderViewModel::feePriceDesc(fee), "1,234,567.89");
  EXPECT_EQ(FundTradeOrderViewModel::getNumString(std::nullopt), "--");
  EXPECT_EQ(FundTradeOrderViewModel::getNumString(3), "3.00");
  EXPECT_EQ(FundTradeOrderViewModel::getNumString(3.14159), "3.14159");
  for (const char* ccy : {"CNY", "YEN", "AUD", "CAD", "EUR", "GNP", "SGD"}) {
    EXPECT_FALSE(FundTradeOrderViewModel::currencyName(QString::fromLatin1(ccy)).isEmpty()) << ccy;
  }
  EXPECT_EQ(FundTradeOrderViewModel::getOrderTime(QStringLiteral("2024/03/05 09:01:02")), "2024/3/5 09:01:02");
  EXPECT_EQ(FundTradeOrderViewModel::getOrderTime(QStringLiteral("soon")), "--");
  EXPECT_EQ(FundTradeOrderViewModel::getOrderTime(QString()), "--");
  EXPECT_EQ(FundTradeOrderViewModel::sideLabel(QStringLiteral("STR")), "申购");
  EXPECT_EQ(FundTradeOrderViewModel::sideLabel(QStringLiteral("str")), "全部订单");
}

TEST_F(FundTexts, AFundWithoutANameShowsDashesBeforeItsProductName) {
  FundTradeOrder o;
  o.isin = QStringLiteral("XX0000000001");
  o.productName = QStringLiteral("Ｑorvi Fund");
  // No dynamic name and an empty cached record: "--" comes before the product name.
  EXPECT_EQ(FundTradeOrderViewModel::displayName(nullptr, o, FundTradeOrderViewModel::cachedFundName(o.isin)), "--");
  EXPECT_EQ(FundTradeOrderViewModel::displayName(nullptr, o, QString()), "Qorvi Fund");  // half-width
  o.productName.clear();
  EXPECT_EQ(FundTradeOrderViewModel::displayName(nullptr, o, QString()), "--");
}

TEST_F(FundTexts, HoldingTextsCutTheBrokersFigures) {
  FundTradePosition p;
  const struct {
    const char* qty;
    const char* shown;
  } quantities[] = {{"1234.5678", "1,234.5678"}, {"1234.5", "1,234.50"}, {"1500", "1,500.00"}, {"abc", "0.00"}, {"", "0.00"}};
  for (const auto& q : quantities) {
    p.totalQty = QString::fromLatin1(q.qty);
    EXPECT_EQ(FundTradePositionExtension::totalQtyStr(p), q.shown) << q.qty;
  }
  p.mktValue = QStringLiteral("148147.2049");
  EXPECT_EQ(FundTradePositionExtension::mktValueStr(p), "148,147.20");
  p.mktValue = QStringLiteral("n/a");
  EXPECT_EQ(FundTradePositionExtension::mktValueStr(p), "0.00");
  p.profit = -0.009;
  EXPECT_EQ(FundTradePositionExtension::profitStr(p), "0.00");  // cut towards zero
  p.profitRatio = 12.349;
  EXPECT_EQ(FundTradePositionExtension::profitRatioStr(p), "+12.34%");
  p.mktValueRatio = 0.12349;
  EXPECT_EQ(FundTradePositionExtension::mktValueRatioStr(p), "12.34%");
  p.marginRatio = 50;
  EXPECT_EQ(FundTradePositionExtension::marginRatioStr(p), "50.00%");
  p.productCode = QStringLiteral("447943");
  EXPECT_EQ(FundTradePositionExtension::codeStr(p), "447943");
  p.produceName = QStringLiteral("晨星亚洲收益基金");
  EXPECT_EQ(FundTradePositionExtension::displayName(p), "晨星亚洲收益基金");
}

TEST_F(FundTexts, TabsKeepTheirFundTypesAndAHoldingWithoutATypeIsMoneyMarket) {
  std::vector<FundTradePosition> holdings(5);
  const qint64 types[] = {2, 1, 3, 4, 1};  // the last one as read without "baseType"
  for (int i = 0; i < 5; ++i) {
    holdings[std::size_t(i)].isin = QStringLiteral("HK%1").arg(5 - i);
    holdings[std::size_t(i)].baseType = types[i];
  }
  EXPECT_EQ(FundTradePosition::fromJson(Json{{"isin", "HK9"}}).baseType, 1);
  const auto isins = [](const std::vector<FundTradePosition>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.isin;
    return out;
  };
  EXPECT_EQ(isins(FundTradePositionViewModel::ofTab(holdings, FundTabBarType::stock)), (QStringList{"HK5"}));
  EXPECT_EQ(isins(FundTradePositionViewModel::ofTab(holdings, FundTabBarType::money)), (QStringList{"HK1", "HK4"}));
  EXPECT_EQ(isins(FundTradePositionViewModel::ofTab(holdings, FundTabBarType::all)).size(), 5);
  EXPECT_EQ(FundTradePositionViewModel::getCurrentTypeByString(nullptr, QStringLiteral("货币型")), FundTabBarType::money);
  EXPECT_EQ(FundTradePositionViewModel::getCurrentTypeByString(nullptr, QStringLiteral("?")), FundTabBarType::all);
}

TEST_F(FundTexts, SortPutsUnreadableFiguresLastInBothDirections) {
  std::vector<FundTradePosition> rows(3);
  rows[0].isin = QStringLiteral("A");
  rows[0].mktValue = QStringLiteral("10");
  rows[1].isin = QStringLiteral("B");
  rows[1].mktValue = QStringLiteral("--");
  rows[2].isin = QStringLiteral("C");
  rows[2].mktValue = QStringLiteral("30");
  const auto order = [](std::vector<FundTradePosition> r, RankSortType type) {
    FundPositionSortHelper::sort(r, RankSortInfo{QStringLiteral("mktValue"), type});
    QString out;
    for (const auto& p : r) out += p.isin;
    return out;
  };
  EXPECT_EQ(order(rows, RankSortType::DESC), "CAB");
  EXPECT_EQ(order(rows, RankSortType::ASC), "ACB");
  EXPECT_EQ(order(rows, RankSortType::NONE), "ABC");
}

TEST_F(FundTexts, StrategiesByCodeAndTheRestAsSpeculate) {
  const struct {
    const char* code;
    const char* text;
  } cases[] = {{"S", "投机"}, {"A", "进取"}, {"M", "适当进取"}, {"P", "谨慎"}, {"C", "保守"}, {"X", "投机"}, {"", "投机"},
               {"m", "投机"}};
  for (const auto& c : cases) {
    EXPECT_EQ(InvestmentStrategyExtension::getDesc(InvestmentStrategyExtension::fromValue(QString::fromLatin1(c.code))),
              QString::fromUtf8(c.text))
        << c.code;
  }
}

}  // namespace
}  // namespace qorvi::module::tables
