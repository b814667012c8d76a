// The figures the detail page's dashboard reads, in the simulator's snapshot
// answers and pushes, for every branch of the dashboard: mainland limits and
// inner/outer volume (three decimals for the Shanghai B share), dividends and
// all-time range, index counts, ETF assets and class, warrant terms, and the
// static kind codes and warrant sub-kinds.
#include "simulator/dashboard_figures.h"
#include "simulator/market_book_routes.h"
#include "simulator/universe.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

const Universe& universe() {
  static const Universe u(20240607);
  return u;
}

QDateTime friday() { return QDateTime(QDate(2024, 6, 7), QTime(6, 0), QTimeZone::utc()); }

Json snapOf(const QString& symbol) {
  const Security* s = universe().lookup(symbol);
  EXPECT_NE(s, nullptr) << symbol.toStdString();
  return s ? book_routes::snapshot(universe(), *s, friday()) : Json();
}

bool has(const Json& row, const char* key) { return row.contains(key) && !row[key].is_null(); }

TEST(DashboardFiguresTest, EveryBranchCarriesItsFigures) {
  struct Case {
    const char* symbol;
    std::vector<const char*> keys;
  };
  const std::vector<Case> cases{
      {"00700.hk", {"perTtm", "pbr", "week52High", "dpsTtm", "dividendRateLyr", "historyHigh", "turnoverRate",
                    "totalMarketValue", "volumeRate", "bidAskRate", "amplitude", "tradingCurrency"}},
      {"000001.sz", {"limitUp", "limitDown", "ask", "bid", "dpsLyr"}},
      {"900901.sh", {"limitUp", "limitDown", "ask", "bid"}},
      {"HSI.hk", {"rise", "fall", "flat"}},
      {".DJI.us", {"rise", "fall", "flat"}},
      {"02800.hk", {"totalAsset", "underlying", "premium", "tradingCurrency"}},
      {"SPY.us", {"totalAsset", "underlying", "premium"}},
      {"AAPL.us", {"entRate", "perTtm", "week52High"}},
  };
  for (const Case& c : cases) {
    const Json row = snapOf(QString::fromLatin1(c.symbol));
    for (const char* key : c.keys) EXPECT_TRUE(has(row, key)) << c.symbol << " " << key;
  }
  // The B share's limits to three decimals, the A share's to two.
  const Json b = snapOf(QStringLiteral("900901.sh"));
  const double up = b["limitUp"].get<double>();
  EXPECT_NEAR(up * 1000, std::round(up * 1000), 1e-6);
  EXPECT_EQ(b["tradingCurrency"], "USD");
  const Json a = snapOf(QStringLiteral("600519.sh"));
  const double aUp = a["limitUp"].get<double>();
  EXPECT_NEAR(aUp * 100, std::round(aUp * 100), 1e-6);
  EXPECT_NEAR(aUp, a["preClose"].get<double>() * 1.1, 0.01);
  // The US ETF's class is one of the five-digit codes.
  EXPECT_EQ(snapOf(QStringLiteral("SPY.us"))["underlying"].get<std::string>().size(), 5u);
}

TEST(DashboardFiguresTest, WarrantsCarryTheirTermsAndSubKinds) {
  const MarketBook& book = universe().book();
  int inlines = 0, cbbcs = 0, others = 0;
  for (const BookWarrant& w : book.warrants()) {
    const Security* s = universe().lookup(w.symbol);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dashboard_figures::stockTypeCode(universe(), *s), 3);
    (w.type == u"IL" ? inlines : (w.type == u"BU" || w.type == u"BE") ? cbbcs : others)++;
    if (inlines + cbbcs + others > 300) continue;
    const Json row = book_routes::snapshot(universe(), *s, friday());
    for (const char* key : {"outstanding", "outstandingRate", "premium", "gearingRate", "effectiveGearing", "entPrice",
                            "entRate", "maturityDate", "lastTradingDate", "breakeven", "moneyness", "isInline"}) {
      EXPECT_TRUE(has(row, key)) << w.symbol.toStdString() << " " << key;
    }
    EXPECT_LT(row["lastTradingDate"].get<std::string>(), row["maturityDate"].get<std::string>());
    if (w.type == u"IL") EXPECT_TRUE(row["isInline"] == 1 || row["isInline"] == 2);
  }
  EXPECT_GT(inlines, 0);
  EXPECT_GT(cbbcs, 0);
  EXPECT_GT(others, 0);
}

TEST(DashboardFiguresTest, StaticKindCodes) {
  const auto code = [](const char* symbol) {
    return dashboard_figures::stockTypeCode(universe(), *universe().lookup(QString::fromLatin1(symbol)));
  };
  EXPECT_EQ(code("00700.hk"), 1);
  EXPECT_EQ(code("02800.hk"), 2);
  EXPECT_EQ(code("HSI.hk"), 4);
  EXPECT_EQ(code("900901.sh"), 10);
  EXPECT_EQ(code("200596.sz"), 10);
  const BookPlate& plate = universe().book().plates().front();
  if (const Security* s = universe().lookup(plate.symbol)) EXPECT_EQ(dashboard_figures::stockTypeCode(universe(), *s), 5);
}

}  // namespace
