// The simulator's market book: its populations, the exactness of its names'
// pinyin, and the list answers built from it (filters, sorting, paging,
// plates priced from their constituents).
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/order_book_state.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

const Universe& universeMarketBook() {
  static const Universe u(20240607);
  return u;
}

// A Friday afternoon in Hong Kong.
QDateTime fridayMarketBook() { return QDateTime(QDate(2024, 6, 7), QTime(6, 0), QTimeZone::utc()); }

int count(const Json& list, const std::function<bool(const Json&)>& pred) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), pred));
}

TEST(MarketBookTest, PopulationsOfEveryMarket) {
  const Universe& u = universeMarketBook();
  const MarketBook& book = u.book();
  // The hand-written securities come first and keep their records.
  EXPECT_EQ(u.securities().front().symbol, QStringLiteral("00700.hk"));
  EXPECT_EQ(u.find(QStringLiteral("HSI.HK"))->nameSc, QStringLiteral("恒生指数"));
  QSet<QString> symbols;
  for (const Security& s : u.securities()) {
    EXPECT_FALSE(symbols.contains(s.symbol.toLower())) << s.symbol.toStdString();
    symbols.insert(s.symbol.toLower());
  }
  QHash<QString, int> types, boards;
  for (const Security& s : book.securities()) {
    if (const BookListing* l = book.listing(s.symbol); l && s.exchange == Exchange::hk) {
      ++types[l->type];
      ++boards[l->type + l->board];
    }
  }
  EXPECT_EQ(types["EQTY"], 2400);
  EXPECT_EQ(boards["EQTYGEM"], 400);
  EXPECT_EQ(types["TRST"], 60);
  EXPECT_EQ(types["WRNT"], 6000);

  int hkEtfs = 0, leveraged = 0, large = 0;
  QSet<QString> issuers;
  for (const BookEtf& e : book.etfs()) {
    if (e.category.isEmpty()) continue;
    ++hkEtfs;
    leveraged += e.category == QLatin1String("LI") ? 1 : 0;
    large += e.totalAsset > 1e11 ? 1 : 0;
    issuers.insert(e.issuer);
    EXPECT_GE(e.expenseRate, 0.05);
    EXPECT_LE(e.expenseRate, 2.5);
    EXPECT_GE(e.totalAsset, 1e7);
    EXPECT_LE(e.totalAsset, 1.5e11);
  }
  EXPECT_EQ(hkEtfs, 150);
  EXPECT_EQ(leveraged, 40);
  EXPECT_GT(large, 0);
  EXPECT_LE(issuers.size(), 18);
  EXPECT_EQ(book.etfIssuers().size(), 18);
  EXPECT_EQ(book.etfAreas().size(), 12);
  EXPECT_EQ(book.etfDirections().size(), 8);

  EXPECT_EQ(book.warrants().size(), 6000);
  EXPECT_EQ(book.warrantUnderlyings().size(), 60);
  EXPECT_EQ(book.warrantIssuers().size(), 20);
  QHash<QString, int> kinds, statuses;
  for (const BookWarrant& w : book.warrants()) {
    ++kinds[w.type];
    ++statuses[w.status];
    EXPECT_TRUE(book.warrantUnderlyings().contains(w.underlying));
  }
  EXPECT_EQ(kinds.size(), 5);
  EXPECT_GT(statuses["N"], 5000);
  EXPECT_GT(statuses["S"], 0);
  EXPECT_GT(statuses["W"], 0);
  // The self-select page's panel: Tencent and the Hang Seng index carry
  // enough to page, of every type, and one status sent in lower case.
  int onPanel = 0;
  QSet<QString> panelTypes;
  for (const BookWarrant& w : book.warrants()) {
    if (w.underlying.compare(u"00700.hk", Qt::CaseInsensitive) != 0 && w.underlying.compare(u"HSI.hk", Qt::CaseInsensitive) != 0) continue;
    ++onPanel;
    panelTypes << w.type;
  }
  EXPECT_GE(onPanel, 120);
  EXPECT_EQ(panelTypes.size(), 5);
  EXPECT_EQ(statuses["s"], 1);

  EXPECT_EQ(book.constituents(u"HSI.HK").size(), 82);
  EXPECT_EQ(book.constituents(u"hscei.hk").size(), 50);
  EXPECT_EQ(book.constituents(u"HSTECH.HK").size(), 30);
  EXPECT_EQ(book.constituents(u"000300.sh").size(), 300);
  EXPECT_EQ(book.constituents(u"399005.sz").size(), 100);
  EXPECT_EQ(book.constituents(u"000016.sh").size(), 50);

  int mainland = 0, us = 0, china = 0, usEtfs = 0;
  for (const Security& s : book.securities()) {
    const BookListing* l = book.listing(s.symbol);
    if (l->type != QLatin1String("STOCK")) {
      usEtfs += s.exchange == Exchange::us && s.kind == SecurityKind::etf ? 1 : 0;
      continue;
    }
    (s.exchange == Exchange::us ? us : mainland) += 1;
    china += l->chinaConcept ? 1 : 0;
  }
  EXPECT_GE(mainland, 1790);  // a hand-written code keeps its own record
  EXPECT_EQ(us, 1600);
  EXPECT_EQ(china, 250);
  EXPECT_EQ(usEtfs, 322);  // 320 and "DIA", "QQQ" ("SPY" is hand-written)
  EXPECT_TRUE(u.find(QStringLiteral("QQQ.us")).has_value());

  const auto plates = [&](Exchange m, bool c) { return book.plates(m, c).size(); };
  EXPECT_EQ(plates(Exchange::hk, false), 70);
  EXPECT_EQ(plates(Exchange::hk, true), 120);
  EXPECT_EQ(plates(Exchange::sh, false), 60);
  EXPECT_EQ(plates(Exchange::sh, true), 150);
  EXPECT_EQ(plates(Exchange::us, false), 40);
  EXPECT_EQ(plates(Exchange::us, true), 60);
  for (const char* bare : {"0000100", "0001400", "0208300"}) {
    ASSERT_NE(book.plate(QString::fromLatin1(bare)), nullptr) << bare;
    EXPECT_FALSE(book.plate(QString::fromLatin1(bare))->isConcept);
    EXPECT_NE(u.lookup(QString::fromLatin1(bare)), nullptr);
  }
  for (const BookPlate& p : book.plates()) {
    EXPECT_GE(p.constituents.size(), 10) << p.symbol.toStdString();
    EXPECT_LE(p.constituents.size(), 80) << p.symbol.toStdString();
  }
}

TEST(MarketBookTest, EveryNameHasOnePinyinSyllablePerCharacter) {
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  const MarketBook& book = universeMarketBook().book();
  int checked = 0;
  for (const Security& s : book.securities()) {
    const QString pinyin = book.pinyinOf(s.nameSc);
    ASSERT_FALSE(pinyin.isEmpty()) << s.symbol.toStdString();
    int chinese = 0;
    for (auto it = han.globalMatch(s.nameSc); it.hasNext(); it.next()) ++chinese;
    int syllables = 0;
    for (const QString& part : pinyin.split(u' ', Qt::SkipEmptyParts)) {
      static const QRegularExpression syllable(QStringLiteral("^[a-z]+$"));
      syllables += syllable.match(part).hasMatch() ? 1 : 0;
    }
    ASSERT_EQ(chinese, syllables) << s.nameSc.toStdString() << " / " << pinyin.toStdString();
    EXPECT_FALSE(s.nameTc.isEmpty());
    EXPECT_FALSE(s.nameEn.isEmpty());
    ++checked;
  }
  EXPECT_GT(checked, 10000);
  EXPECT_EQ(book.pinyinOf(QStringLiteral("腾讯控股")), QString());
}

TEST(MarketBookTest, AListingSizeTopsTheBookUpAndLeavesTheDefaultAlone) {
  const Universe big(20240607, 20'000);
  ASSERT_EQ(big.securities().size(), 20'000);
  // The book's own draws come first, unchanged, and every symbol is unique.
  const QList<Security>& own = universeMarketBook().securities();
  for (qsizetype i = 0; i < own.size(); i += 97) EXPECT_EQ(big.securities()[i].symbol, own[i].symbol);
  QSet<QString> symbols;
  for (const Security& s : big.securities()) symbols.insert(s.symbol.toLower());
  EXPECT_EQ(symbols.size(), 20'000);
  // The added stocks are found by symbol and carry exact pinyin.
  const Security& last = big.book().securities().back();
  EXPECT_EQ(last.exchange, Exchange::us);
  ASSERT_TRUE(big.find(last.symbol));
  EXPECT_EQ(big.book().pinyinOf(last.nameSc).split(u' ').size(), last.nameSc.size());
  // A size below the book's own adds nothing.
  EXPECT_EQ(Universe(20240607, 100).securities().size(), own.size());
}

TEST(MarketBookTest, SnapshotsAreCompleteAndPlatesFollowTheirConstituents) {
  const Universe& u = universeMarketBook();
  const Json stock = book_routes::snapshot(u, *u.lookup(u"00700.hk"), fridayMarketBook());
  for (const char* key : {"last", "preClose", "open", "high", "low", "volume", "amount", "change", "changeRate", "amplitude",
                          "turnoverRate", "totalShares", "circulationShares", "totalMarketValue", "circulationMarketValue",
                          "perTtm", "perLyr", "pbr", "volumeRate", "bidAskRate", "min5ChangeRate", "yearChangeRate",
                          "week52High", "week52Low", "avgPrice", "time"}) {
    EXPECT_TRUE(stock.contains(key)) << key;
  }
  EXPECT_EQ(stock["time"], "2024-06-07 14:00:00");  // Hong Kong time
  EXPECT_LE(stock["low"].get<double>(), stock["last"].get<double>());
  EXPECT_GE(stock["high"].get<double>(), stock["last"].get<double>());

  const BookPlate& plate = *u.book().plates(Exchange::hk, true).front();
  const Json snap = book_routes::snapshot(u, *u.lookup(plate.symbol), fridayMarketBook());
  EXPECT_EQ(snap["rise"].get<int>() + snap["flat"].get<int>() + snap["fall"].get<int>(), plate.constituents.size());
  double best = -1e9;
  for (const QString& member : plate.constituents) {
    best = std::max(best, book_routes::snapshot(u, *u.lookup(member), fridayMarketBook())["changeRate"].get<double>());
  }
  EXPECT_DOUBLE_EQ(snap["topStockChangeRate"].get<double>(), best);
  EXPECT_TRUE(plate.constituents.contains(QString::fromStdString(snap["topStockSymbol"].get<std::string>())));
}

// The exchanges' price steps, written out apart from the simulator's own:
// Hong Kong's spread table, the US cent from 1 dollar up (0.0001 below), the
// mainland's 0.01 (Shanghai's B shares 0.001).
double exchangeStep(const Security& s, double price) {
  if (s.exchange == Exchange::us) return price >= 1 ? 0.01 : 0.0001;
  if (s.exchange != Exchange::hk) return s.symbol.startsWith(u"900") ? 0.001 : 0.01;
  static constexpr std::pair<double, double> table[] = {{0.25, 0.001}, {0.5, 0.005}, {10, 0.01},   {20, 0.02},
                                                        {100, 0.05},   {200, 0.1},   {500, 0.2},   {1000, 0.5},
                                                        {2000, 1},     {5000, 2}};
  for (const auto& [below, step] : table) {
    if (price < below - 1e-9) return step;
  }
  return 5;
}

bool onStep(const Security& s, double price) {
  const double n = price / exchangeStep(s, price);
  return std::abs(n - std::round(n)) < 1e-6;
}

void expectBookOnStep(const Security& s, const OrderBookState::Book& book) {
  for (const auto* side : {&book.bids, &book.asks}) {
    for (const OrderBookState::Level& l : *side) EXPECT_TRUE(onStep(s, l.price)) << s.symbol.toStdString() << " " << l.price;
  }
}

// An order at the shown price must be valid: during the session too, when
// the price moves between the day's open, high, low and close.
TEST(MarketBookTest, LivePricesAndTheirBooksLieOnTheExchangesPriceGrid) {
  const Universe& u = universeMarketBook();
  OrderBookState books(u);
  // Hong Kong and the mainland in their morning and afternoon, New York in
  // its morning and afternoon.
  const QDateTime moments[] = {QDateTime(QDate(2024, 6, 7), QTime(2, 17), QTimeZone::utc()), fridayMarketBook().addSecs(37 * 60),
                               QDateTime(QDate(2024, 6, 7), QTime(14, 3), QTimeZone::utc()),
                               QDateTime(QDate(2024, 6, 7), QTime(18, 41), QTimeZone::utc())};
  int checked = 0;
  for (const Security& s : u.securities()) {
    if (s.kind == SecurityKind::index || s.kind == SecurityKind::plate) continue;
    for (const QDateTime& at : moments) {
      const BookQuote q = MarketBook::quote(u, s, at);
      if (q.last <= 0) continue;
      ++checked;
      for (const auto& [name, price] : {std::pair{"last", q.last}, std::pair{"high", q.high}, std::pair{"low", q.low}}) {
        EXPECT_TRUE(onStep(s, price)) << s.symbol.toStdString() << " " << name << " " << price << " at "
                                      << at.toString(Qt::ISODate).toStdString();
      }
      OrderBookState fresh(u);
      expectBookOnStep(s, fresh.book(s.symbol, q.last));
    }
  }
  EXPECT_GT(checked, 100);
  // The live book steps from an off-grid price onto the grid.
  for (const auto& [symbol, last] : {std::pair{u"00700.hk", 310.386}, std::pair{u"01810.hk", 15.831},
                                     std::pair{u"000001.sz", 10.554}, std::pair{u"AAPL.us", 185.1234}}) {
    const Security& s = *u.lookup(symbol);
    const OrderBookState::Book book = books.book(s.symbol, last);
    ASSERT_FALSE(book.bids.empty());
    expectBookOnStep(s, book);
  }
}

TEST(MarketBookTest, TheQuoteCentresCardSymbolsCarryTheirTurnover) {
  const Universe& u = universeMarketBook();
  for (const char16_t* symbol : {u"HSI.HK", u"HSCEI.HK", u"HSTECH.HK", u"000001.sh", u"399001.sz", u"399006.sz",
                                 u"000300.sh", u"399005.sz", u"000016.sh", u"DIA.us", u"QQQ.us", u"SPY.us"}) {
    const Security* s = u.lookup(QString::fromUtf16(symbol));
    ASSERT_NE(s, nullptr) << QString::fromUtf16(symbol).toStdString();
    const Json snap = book_routes::snapshot(u, *s, fridayMarketBook());
    EXPECT_GT(snap.value("amount", 0.0), 0) << QString::fromUtf16(symbol).toStdString();
    EXPECT_GT(snap.value("last", 0.0), 0) << QString::fromUtf16(symbol).toStdString();
  }
}

TEST(MarketBookRoutesTest, WarrantListFiltersSortsAndPages) {
  const Universe& u = universeMarketBook();
  const Json page1 = book_routes::warrantList(
      u, Json{{"types", {"BU"}}, {"status", "N"}, {"sortField", "premium"}, {"sortType", 1}, {"pageNum", 1}, {"pageSize", 20}},
      fridayMarketBook());
  ASSERT_EQ(page1["list"].size(), 20u);
  EXPECT_TRUE(page1["hasNextPage"].get<bool>());
  const qint64 total = page1["total"].get<qint64>();
  double previous = 1e18;
  for (const Json& row : page1["list"]) {
    EXPECT_EQ(row["type"], "BU");
    EXPECT_EQ(row["status"], "N");
    EXPECT_LE(row["premium"].get<double>(), previous);
    previous = row["premium"].get<double>();
    for (const char* key : {"name", "price", "changeRate", "change", "volume", "amount", "maturityDate", "strike",
                            "outstandingRate", "outstanding", "bidVolume", "askVolume", "premium", "moneyness", "iv",
                            "callLevel", "spotCallLevel", "lowerStrikes", "upperStrikes", "effectiveGearing",
                            "gearingRate", "entRate", "delta", "status"}) {
      EXPECT_TRUE(row.contains(key)) << key;
    }
    EXPECT_GT(row["callLevel"].get<double>(), 0);
  }
  // The last page ends the list.
  const int lastPage = static_cast<int>((total + 19) / 20);
  const Json last = book_routes::warrantList(
      u, Json{{"types", {"BU"}}, {"status", "N"}, {"sortField", "premium"}, {"sortType", 1}, {"pageNum", lastPage}}, fridayMarketBook());
  EXPECT_FALSE(last["hasNextPage"].get<bool>());
  EXPECT_EQ(last["list"].size(), static_cast<std::size_t>(total - (lastPage - 1) * 20));

  // Ranges, moneyness, an underlying, and an unknown sort field by change rate.
  const QString hsi = u.book().warrantUnderlyings().last();
  const Json ranged = book_routes::warrantList(
      u, Json{{"types", Json::array()}, {"moneyness", 1}, {"gearingRateLow", 5}, {"gearingRateHigh", 10}, {"status", "N"},
              {"symbol", hsi.toUpper().toStdString()}, {"sortField", "nonsense"}, {"sortType", 0}, {"pageSize", 500}},
      fridayMarketBook());
  ASSERT_GT(ranged["list"].size(), 0u);
  previous = -1e18;
  for (const Json& row : ranged["list"]) {
    EXPECT_EQ(QString::fromStdString(row["underlying"].get<std::string>()), hsi);
    EXPECT_LE(row["moneyness"].get<double>(), 0);
    EXPECT_GE(row["gearingRate"].get<double>(), 5 - 0.01);
    EXPECT_LE(row["gearingRate"].get<double>(), 10 + 0.01);
    EXPECT_GE(row["changeRate"].get<double>(), previous);
    previous = row["changeRate"].get<double>();
  }
  // A maturity window.
  const QDate end = qorvi::test::now().toLocalTime().date().addMonths(3);
  const Json soon = book_routes::warrantList(
      u, Json{{"maturityStartDate", "1900-01-01"}, {"maturityEndDate", end.toString(Qt::ISODate).toStdString()}, {"status", "N"},
              {"pageSize", 500}},
      fridayMarketBook());
  EXPECT_EQ(count(soon["list"], [&](const Json& r) {
              return QDate::fromString(QString::fromStdString(r["maturityDate"].get<std::string>()), Qt::ISODate) > end;
            }),
            0);
}

TEST(MarketBookRoutesTest, EtfListFiltersByEveryKeyOfTheBody) {
  const Universe& u = universeMarketBook();
  const Json all = book_routes::etfList(
      u, Json{{"pageNum", 1}, {"pageSize", 200}, {"sortField", "totalAsset"}, {"sortType", 1}, {"expenseRateLow", 0},
              {"expenseRateHigh", 100}, {"totalAssetLow", 0}, {"totalAssetHigh", 500000000000}},
      fridayMarketBook());
  EXPECT_EQ(all["total"], 150);
  // The old default upper bound of 1e11 would drop the largest funds.
  EXPECT_GT(all["list"][0]["totalAsset"].get<double>(), 1e11);
  const Json narrow = book_routes::etfList(
      u, Json{{"pageSize", 200}, {"areas", {"3"}}, {"expenseRateLow", 0.5}, {"expenseRateHigh", 100}, {"totalAssetLow", 1e7},
              {"totalAssetHigh", 2e9}, {"etfCategories", {"ET"}}, {"underlyings", {3}}},
      fridayMarketBook());
  for (const Json& row : narrow["list"]) {
    EXPECT_EQ(row["area"], 3);
    EXPECT_EQ(row["etfCategory"], "ET");
    EXPECT_EQ(row["assetClass"], 3);
    EXPECT_GE(row["expenseRate"].get<double>(), 0.5);
    EXPECT_LE(row["totalAsset"].get<double>(), 2e9);
  }
  EXPECT_LT(narrow["total"].get<int>(), 150);
  EXPECT_EQ(book_routes::etfIssuers(u.book()).size(), 18u);
  EXPECT_TRUE(book_routes::etfAreas(u.book())[0]["id"].is_number_integer());
}

TEST(MarketBookRoutesTest, StockRankingRangesAndPlateRankings) {
  const Universe& u = universeMarketBook();
  const Json gem = book_routes::rankStock(u, Json{{"type", "EQTY"}, {"market", "GEM"}, {"pageSize", 20}}, fridayMarketBook());
  EXPECT_EQ(gem["total"], 400);
  EXPECT_EQ(gem["pages"], 20);
  EXPECT_FALSE(gem["isLastPage"].get<bool>());
  const Json ranged = book_routes::rankStock(
      u, Json{{"types", {"EQTY"}}, {"priceLow", 10}, {"priceHigh", 100}, {"marketValueLow", 1e10}, {"marketValueHigh", 1e11},
              {"perTtmLow", 10}, {"sortField", "fallRate"}, {"sortType", 0}, {"pageSize", 500}},
      fridayMarketBook());
  ASSERT_GT(ranged["list"].size(), 0u);
  double previous = -1e18;
  for (const Json& row : ranged["list"]) {
    EXPECT_GE(row["last"].get<double>(), 10);
    EXPECT_LE(row["last"].get<double>(), 100);
    EXPECT_GE(row["totalMarketValue"].get<double>(), 1e10);
    EXPECT_GE(row["perTtm"].get<double>(), 10);
    EXPECT_GE(row["changeRate"].get<double>(), previous);  // "fallRate" sorts by the change rate
    previous = row["changeRate"].get<double>();
  }

  const Json concepts = book_routes::rankIndustry(u, Exchange::hk, Json{{"conceptFlag", "Y"}, {"pageSize", 20}, {"sortField", "changeRate"}, {"sortType", 1}}, fridayMarketBook());
  EXPECT_EQ(concepts["total"], 120);
  const Json industries = book_routes::rankIndustry(u, Exchange::sh, Json{{"conceptFlag", "N"}}, fridayMarketBook());
  EXPECT_EQ(industries["total"], 60);
  for (const Json& row : concepts["list"]) {
    EXPECT_FALSE(row["topStockName"].get<std::string>().empty());
    EXPECT_TRUE(row.contains("rise"));
  }

  const Json members = book_routes::constituents(u, Json{{"symbol", "HSI.HK"}, {"pageNum", 5}, {"pageSize", 20}}, fridayMarketBook());
  EXPECT_EQ(members["total"], 82);
  EXPECT_EQ(members["list"].size(), 2u);
  EXPECT_EQ(book_routes::constituents(u, Json{{"symbol", "NOPE.hk"}}, fridayMarketBook())["total"], 0);
}

}  // namespace
