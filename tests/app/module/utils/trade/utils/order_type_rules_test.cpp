// Which order types a panel offers and starts with: withdrawals and the
// auction permission from the account's rule, the default by trading day
// and Beijing time, and the fallback when the default is withdrawn; the US
// trading session a panel holds.
#include "app/module/utils/trade/utils/default_order_type_manager.h"
#include "app/module/utils/trade/utils/order_type_rules.h"
#include "app/module/utils/trade/utils/us_trading_session_rule.h"
#include "async/blocking_wait.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using core::TradePageMode;
using core::UsTradingSession;
using O = OrderType;

QDateTime beijing(int h, int m) { return QDateTime(QDate(2026, 12, 18), QTime(h, m), QTimeZone(8 * 3600)); }

TEST(DefaultOrderType, WindowsByTradingDay) {
  struct Case {
    std::optional<TradeDayType> day;
    int h, m;
    O expected;
  };
  const auto full = TradeDayType::full_day;
  const auto half = TradeDayType::half_day;
  const Case cases[] = {
      {full, 7, 59, O::ELO}, {full, 8, 0, O::AL},   {full, 9, 19, O::AL},  {full, 9, 20, O::ELO},
      {half, 9, 29, O::ELO}, {half, 8, 30, O::AL},  {full, 16, 9, O::AL},  {full, 16, 10, O::ELO},
      {half, 12, 5, O::AL},  {half, 16, 5, O::ELO}, {full, 12, 5, O::ELO}, {TradeDayType::none, 8, 30, O::ELO},
      {std::nullopt, 9, 0, O::ELO},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultOrderTypeManager::defaultAt(c.day, beijing(c.h, c.m)), c.expected)
        << (c.day ? int(*c.day) : -1) << " " << c.h << ":" << c.m;
  }
  // Outside Hong Kong without asking anything.
  EXPECT_EQ(async::blockingWait(DefaultOrderTypeManager::getDefaultOrderType(core::MarketType::us)), O::LO);
  EXPECT_EQ(async::blockingWait(DefaultOrderTypeManager::getDefaultOrderType(core::MarketType::sh)), O::LO);
}

TEST(OfferedOrderTypes, WithdrawalsAndPermission) {
  struct Case {
    std::optional<QString> allowed;
    std::vector<O> offered;
    std::optional<TradePermission> permission;
  };
  const std::vector<O> all{O::ELO, O::MO, O::LO, O::SLO, O::AL, O::AO};
  const Case cases[] = {
      {QStringLiteral("YYYYYY"), all, TradePermission::fullTrading},
      {QStringLiteral("YNYYYY"), {O::MO, O::LO, O::SLO, O::AL, O::AO}, TradePermission::fullTrading},
      {QStringLiteral("YYYNYY"), {O::ELO, O::MO, O::LO, O::SLO, O::AO}, TradePermission::fullTrading},
      {QStringLiteral("NNNNNN"), {}, TradePermission::blocked},
      {QStringLiteral("YYYYS"), all, TradePermission::sellOnly},
      {QStringLiteral("YYYY"), all, std::nullopt},
      {QStringLiteral("YYYYXYNNN"), all, std::nullopt},  // past the sixth ignored
      {std::nullopt, all, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string what = c.allowed.value_or(QStringLiteral("none")).toStdString();
    EXPECT_EQ(hkOrderTypes(c.allowed, true), c.offered) << what;
    EXPECT_EQ(tradePermissionOf(c.allowed), c.permission) << what;
  }
  EXPECT_TRUE(hkOrderTypes(QStringLiteral("YYYYYY"), false).empty());
}

TEST(OfferedOrderTypes, SelectorListAndDefaultApplied) {
  OfferedOrderTypesQuery q{.mode = TradePageMode::normal, .market = core::MarketType::hk, .accountSignedIn = true,
                           .ruleKnown = true, .orderTypeAllowed = QStringLiteral("YNYYYY"), .current = O::ELO};
  EXPECT_EQ(selectorOrderTypes(q).size(), 5u);
  // ELO withdrawn: a default of ELO falls to LO, AL stays AL.
  const auto offered = hkOrderTypes(q.orderTypeAllowed, true);
  EXPECT_EQ(applyDefaultOrderType(offered, O::ELO, O::ELO, TradePageMode::normal), O::LO);
  EXPECT_EQ(applyDefaultOrderType(offered, O::AL, O::ELO, TradePageMode::normal), O::AL);
  // AL withdrawn: a pre-opening default becomes ELO; without ELO either, LO.
  EXPECT_EQ(applyDefaultOrderType(hkOrderTypes(QStringLiteral("YYYNYY"), true), O::AL, O::ELO, TradePageMode::normal),
            O::ELO);
  EXPECT_EQ(applyDefaultOrderType(hkOrderTypes(QStringLiteral("YNYNYY"), true), O::AL, O::MO, TradePageMode::normal),
            O::LO);
  // Nothing applied on modifications or to an empty list.
  EXPECT_EQ(applyDefaultOrderType(offered, O::AL, O::SLO, TradePageMode::modify), O::SLO);
  EXPECT_EQ(applyDefaultOrderType({}, O::AL, O::ELO, TradePageMode::normal), O::ELO);

  // The selector's list: the current type alone wherever the list does not apply.
  q.orderTypeAllowed = QStringLiteral("NNNNNN");
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::ELO});
  q.orderTypeAllowed = QStringLiteral("YYYYYY");
  q.accountSignedIn = false;
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::ELO});
  q.accountSignedIn = true;
  q.mode = TradePageMode::modify;
  q.current = O::SLO;
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::SLO});
  q.mode = TradePageMode::greyMarket;
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::G});
  q.mode = TradePageMode::normal;
  q.market = core::MarketType::us;
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::LO});
  q.market = core::MarketType::sz;
  EXPECT_EQ(selectorOrderTypes(q), std::vector<O>{O::LO});
}

TEST(PanelTradingSession, ByMarketAndMode) {
  const auto all = UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour;
  EXPECT_EQ(kDefaultUsTradingSession, all);
  EXPECT_EQ(panelTradingSession(false, TradePageMode::normal, all, std::nullopt), std::nullopt);
  EXPECT_EQ(panelTradingSession(true, TradePageMode::normal, UsTradingSession::regularTradingHour, QStringLiteral("2")),
            UsTradingSession::regularTradingHour);
  EXPECT_EQ(panelTradingSession(true, TradePageMode::modify, all, QStringLiteral("1")),
            UsTradingSession::preMarketAndRegularTradingHour);
  EXPECT_EQ(panelTradingSession(true, TradePageMode::modify, all, QStringLiteral("3")), std::nullopt);
  EXPECT_EQ(panelTradingSession(true, TradePageMode::modify, all, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace qorvi::module::trade
