// Sorting of watchlist rows (header clicks, stock and fund comparisons, the
// market order), a strict-weak-order property over random rows, the BMP
// split and the delay mark; the market priority and the daily timers in
// Shanghai time whatever the machine's zone.
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/quote/data/quote_enums.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <random>

namespace qorvi::module::watchlist {
namespace {

using core::SortKey;
using table::ColumnSortType;

quote::QuoteModelPtr stock(const QString& symbol, std::optional<double> changeRate, bool named = true,
                           bool suspended = false) {
  auto m = std::make_shared<quote::QuoteModel>(
      symbol, named ? std::optional<QString>(symbol + QStringLiteral(" name")) : std::nullopt);
  m->snapshot = std::make_shared<quote::SnapshotModel>();
  m->snapshot->symbol = symbol;
  if (named) m->snapshot->name = symbol + QStringLiteral(" name");
  m->snapshot->changeRate = changeRate;
  m->snapshot->last = changeRate;
  if (suspended) {
    m->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
    for (qint64 code = 0; code < 16; ++code) {
      if (quote::SecurityStatusTypeConvert::fromValue(code) == quote::SecurityStatusType::suspended) {
        m->staticInfo->securityStatus = code;
        break;
      }
    }
  }
  return m;
}

QStringList symbols(const std::vector<quote::QuoteModelPtr>& rows) {
  QStringList out;
  for (const auto& r : rows) out.append(r->symbol);
  return out;
}

WatchStocksSortInfo by(SortKey key, ColumnSortType type) { return WatchStocksSortInfo{key, type, true}; }

TEST(WatchlistSort, HeaderClicksCycleAndAnotherHeaderRestarts) {
  std::optional<WatchStocksSortInfo> state;
  const ColumnSortType expected[] = {ColumnSortType::DESC, ColumnSortType::ASC, ColumnSortType::NONE,
                                     ColumnSortType::DESC};
  for (ColumnSortType e : expected) EXPECT_EQ(WatchStocksSortHelper::getSortInfo(SortKey::Price, state).sortType, e);
  const WatchStocksSortInfo other = WatchStocksSortHelper::getSortInfo(SortKey::ChangeRate, state);
  EXPECT_EQ(other.sortKey, SortKey::ChangeRate);
  EXPECT_EQ(other.sortType, ColumnSortType::DESC);
  EXPECT_EQ(WatchStocksSortHelper::getSortKeyByField("changerate"), SortKey::ChangeRate);
  EXPECT_EQ(WatchStocksSortHelper::getSortKeyByField("nothing"), std::nullopt);
}

TEST(WatchlistSort, StockRowsTable) {
  const auto rows = [] {
    return std::vector<quote::QuoteModelPtr>{stock("A.hk", 1.0),          stock("B.hk_tuishi_2023-01-01", 9.0),
                                             stock("C.us", std::nullopt), stock("D.hk", 3.0, false),
                                             stock("E.sh", 2.0),          stock("F.hk", 5.0, true, true),
                                             stock("G.us", 4.0)};
  };
  const MarketPriority day = WatchlistUtils::getMarketPriority(QDateTime(QDate(2026, 3, 2), QTime(2, 0), Qt::UTC));
  const MarketPriority night =
      WatchlistUtils::getMarketPriority(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
  const struct {
    const char* name;
    std::optional<WatchStocksSortInfo> info;
    bool automatic;
    MarketPriority priority;
    QStringList order;
  } cases[] = {
      // Delisted and unnamed rows go last; the rest keep the group's order.
      {"none", by(SortKey::Price, ColumnSortType::NONE), false, day, {"A.hk", "C.us", "E.sh", "F.hk", "G.us", "D.hk", "B.hk_tuishi_2023-01-01"}},
      {"no state", std::nullopt, false, day, {"A.hk", "C.us", "E.sh", "F.hk", "G.us", "D.hk", "B.hk_tuishi_2023-01-01"}},
      // Suspended and missing change rates after every value, both ways.
      {"desc", by(SortKey::ChangeRate, ColumnSortType::DESC), false, day, {"G.us", "E.sh", "A.hk", "C.us", "F.hk", "D.hk", "B.hk_tuishi_2023-01-01"}},
      {"asc", by(SortKey::ChangeRate, ColumnSortType::ASC), false, day, {"A.hk", "E.sh", "G.us", "C.us", "F.hk", "D.hk", "B.hk_tuishi_2023-01-01"}},
      // 10:00 Shanghai: Hong Kong, then A-shares, then US.
      {"auto day", std::nullopt, true, day, {"A.hk", "F.hk", "E.sh", "C.us", "G.us", "D.hk", "B.hk_tuishi_2023-01-01"}},
      // 20:00 Shanghai: US first.
      {"auto night", std::nullopt, true, night, {"C.us", "G.us", "A.hk", "F.hk", "E.sh", "D.hk", "B.hk_tuishi_2023-01-01"}},
  };
  for (const auto& c : cases) {
    auto r = rows();
    WatchStocksSortHelper::sortStock(r, c.automatic, c.info, c.priority);
    EXPECT_EQ(symbols(r), c.order) << c.name;
  }
}

TEST(WatchlistSort, FundRowsPutUnnamedAndMissingLast) {
  const auto fund = [](const QString& isin, const QString& name, std::optional<double> r1y) {
    auto f = std::make_shared<quote::FundModel>();
    f->isin = isin;
    f->currency = QStringLiteral("HKD");
    f->fundName = name;
    f->return1Yr = r1y;
    return f;
  };
  std::vector<quote::FundModelPtr> funds{fund("A", "a", 1.0), fund("B", "--", 9.0), fund("C", "c", std::nan("")),
                                         fund("D", "d", 3.0), fund("E", "", 5.0), fund("F", "f", std::nullopt)};
  WatchStocksSortHelper::sortFund(funds, by(SortKey::Return1Yr, ColumnSortType::DESC));
  QStringList order;
  for (const auto& f : funds) order.append(f->isin);
  EXPECT_EQ(order, (QStringList{"D", "A", "C", "F", "B", "E"}));
}

// The comparison sortStock uses must be a strict weak order, or std::stable_sort
// may misorder rows or read past the range. Checked through its results: for
// every pair in the output, swapping never helps and equal-valued rows keep
// their input order.
TEST(WatchlistSort, RandomRowsWithGapsAndNaNsSortConsistently) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_real_distribution<double> value(-5, 5);
  for (ColumnSortType type : {ColumnSortType::DESC, ColumnSortType::ASC}) {
    std::vector<quote::QuoteModelPtr> rows;
    for (int i = 0; i < 2000; ++i) {
      const int p = pick(rng);
      std::optional<double> v = p < 2 ? std::nullopt : p < 4 ? std::optional<double>(std::nan("")) : value(rng);
      if (p == 4) v = 1.0;  // many ties
      rows.push_back(stock(QString::number(i) + QStringLiteral(".hk"), v));
    }
    auto sorted = rows;
    WatchStocksSortHelper::sortStock(sorted, false, by(SortKey::ChangeRate, type), MarketPriority{});
    ASSERT_EQ(sorted.size(), rows.size());
    const auto valueOf = [](const quote::QuoteModelPtr& m) -> std::optional<double> {
      const auto v = m->snapshot->changeRate;
      return v && !std::isnan(*v) ? v : std::nullopt;
    };
    bool missingSeen = false;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
      const auto a = valueOf(sorted[i]);
      const auto b = valueOf(sorted[i + 1]);
      if (!a) missingSeen = true;
      ASSERT_FALSE(missingSeen && b) << "a value after a missing one at " << i;
      if (a && b) ASSERT_TRUE(type == ColumnSortType::DESC ? *a >= *b : *a <= *b) << i;
      if ((!a && !b) || (a && b && *a == *b)) {
        // Stable: equal rows in input order.
        ASSERT_LT(sorted[i]->symbol.section('.', 0, 0).toInt(), sorted[i + 1]->symbol.section('.', 0, 0).toInt());
      }
    }
  }
}

TEST(WatchlistSort, BmpSplitAndDelayMark) {
  bool bmp = true;
  QuoteLevelUtil::setLevelTestsForTesting([&bmp](core::MarketType m) { return bmp && m == core::MarketType::hk; },
                                          [](core::MarketType m) { return m == core::MarketType::us; });
  const auto list = [](int hk, int other) {
    QStringList out;
    for (int i = 0; i < hk; ++i) out.append(QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')));
    for (int i = 0; i < other; ++i) out.append(QStringLiteral("S%1.us").arg(i));
    return out;
  };
  const BMPSeparateStocks split = QuoteLevelUtil::filterStockSymbolsIfBmp(list(22, 3));
  EXPECT_TRUE(split.isSeparate);
  EXPECT_EQ(split.realTimeHkSymbols.size(), 20);
  EXPECT_EQ(split.delayedHkSymbols.size(), 2);
  EXPECT_EQ(split.otherSymbols.size(), 3);
  EXPECT_EQ(QuoteLevelUtil::filterStockSymbolsIfBmp(list(19, 6)), BMPSeparateStocks::empty());
  EXPECT_EQ(QuoteLevelUtil::filterStockSymbolsIfBmp(list(20, 0)), BMPSeparateStocks::empty());
  EXPECT_EQ(QuoteLevelUtil::filterStockSymbolsIfBmp({}), BMPSeparateStocks::empty());

  EXPECT_TRUE(QuoteLevelUtil::shouldShowQuoteDelayIcon(split, split.delayedHkSymbols[0]));
  EXPECT_FALSE(QuoteLevelUtil::shouldShowQuoteDelayIcon(split, split.realTimeHkSymbols[0]));
  EXPECT_FALSE(QuoteLevelUtil::shouldShowQuoteDelayIcon(BMPSeparateStocks::empty(), "00700.hk"));
  EXPECT_TRUE(QuoteLevelUtil::shouldShowQuoteDelayIcon(split, "AAPL.us"));
  bmp = false;
  EXPECT_EQ(QuoteLevelUtil::filterStockSymbolsIfBmp(list(22, 3)), BMPSeparateStocks::empty());
  QuoteLevelUtil::setLevelTestsForTesting({}, {});
}

// The same instants give the same answers whatever zone the machine is in.
class WatchlistTimers : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    _oldTz = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", GetParam(), 1);
    tzset();
  }
  void TearDown() override {
    if (_oldTz) {
      setenv("TZ", _oldTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static QDateTime shanghai(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone("Asia/Shanghai")).toUTC();
  }
  std::optional<std::string> _oldTz;
};

TEST_P(WatchlistTimers, NextTriggerAndPriority) {
  const QList<QTime> market = WatchlistUtils::marketChangeTimes();
  const QList<QTime> reload = WatchlistUtils::quoteReloadTimes();
  const qint64 minute = 60'000;
  const struct {
    QList<QTime> times;
    QDateTime now;
    qint64 expected;
  } cases[] = {
      {market, shanghai(2026, 3, 2, 15, 59), minute},
      {market, shanghai(2026, 3, 2, 16, 0, 0, 500), (16 * 60 + 30) * minute - 500},
      {market, shanghai(2026, 3, 2, 8, 29), minute},
      {reload, shanghai(2026, 3, 2, 22, 31), (11 * 60 - 1) * minute},
      {reload, shanghai(2026, 3, 2, 9, 30), 12 * 60 * minute},
      {{}, shanghai(2026, 3, 2, 9, 30), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WatchlistUtils::getNextTimerCount(c.times, c.now), c.expected) << c.now.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(WatchlistUtils::getMarketPriority(shanghai(2026, 3, 2, 8, 30)).hk, 0);
  EXPECT_EQ(WatchlistUtils::getMarketPriority(shanghai(2026, 3, 2, 16, 0)).hk, 0);
  EXPECT_EQ(WatchlistUtils::getMarketPriority(shanghai(2026, 3, 2, 16, 0, 1)).us, 0);
  EXPECT_EQ(WatchlistUtils::getMarketPriority(shanghai(2026, 3, 2, 8, 29, 59)).us, 0);
  EXPECT_EQ(WatchlistUtils::getMarketPriority(shanghai(2026, 3, 2, 16, 0, 1)).of(core::MarketType::unknown),
            MarketPriority::kUnknownPriority);
}

INSTANTIATE_TEST_SUITE_P(Zones, WatchlistTimers, testing::Values("UTC", "Europe/London", "Asia/Shanghai"));

}  // namespace
}  // namespace qorvi::module::watchlist
