// The held ticks of a list: keys by market, the push rules (same second kept,
// earlier or held dropped, mainland repeats replace), older pages in front and
// the cap at the newest end.
#include "app/module/utils/ticks/tick_item.h"
#include "app/module/utils/ticks/tick_list.h"

#include <gtest/gtest.h>
#include <limits>

namespace qorvi::module::ticks {
namespace {

using quote::TradeModel;

TradeModel hk(qint64 id, const char* time, double price = 10, qint64 volume = 100, const char* dir = "B") {
  TradeModel t;
  t.tickerId = id;
  t.time = QString::fromLatin1(time);
  t.price = price;
  t.volume = volume;
  t.directionCode = QString::fromLatin1(dir);
  t.symbol = QStringLiteral("00700.hk");
  return t;
}

TradeModel sz(const char* time, qint64 volume, double price = 10, const char* dir = "B") {
  TradeModel t;
  t.time = QString::fromLatin1(time);
  t.price = price;
  t.volume = volume;
  t.directionCode = QString::fromLatin1(dir);
  t.symbol = QStringLiteral("000001.sz");
  return t;
}

std::vector<qint64> ids(const TickList& list) {
  std::vector<qint64> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i).tick.tickerId.value_or(-1));
  return out;
}

TEST(TickKeyTest, KeysByMarket) {
  EXPECT_TRUE(isAStock(QStringLiteral("600000.sh")));
  EXPECT_TRUE(isAStock(QStringLiteral("000001.SZ")));
  EXPECT_FALSE(isAStock(QStringLiteral("00700.hk")));
  EXPECT_FALSE(isAStock(QStringLiteral("AAPL.us")));
  EXPECT_EQ(tickKey(hk(42, "2026-12-18 10:00:00"), false), QStringLiteral("42"));
  TradeModel noId = hk(1, "2026-12-18 10:00:00");
  noId.tickerId.reset();
  EXPECT_FALSE(tickKey(noId, false).has_value());
  TradeModel noTime = sz("x", 1);
  noTime.time.reset();
  EXPECT_FALSE(tickKey(noTime, true).has_value());
  // Mainland: one second, different volumes, different trades.
  EXPECT_NE(tickKey(sz("2026-12-18 10:00:00", 100), true), tickKey(sz("2026-12-18 10:00:00", 200), true));
  EXPECT_EQ(tickKey(sz("2026-12-18 10:00:00", 100), true), tickKey(sz("2026-12-18 10:00:00", 100), true));
  EXPECT_EQ(compareTickTime(QStringLiteral("2026-12-18 10:00:01"), QStringLiteral("2026-12-18 10:00:00")), 1);
  EXPECT_EQ(compareTickTime(QStringLiteral("2026-12-18 09:59:59"), QStringLiteral("2026-12-18T10:00:00")), -1);
}

TEST(TickListTest, PushesOfTheSameSecondAreKeptEarlierAndHeldOnesDropped) {
  TickList list(false);
  list.merge({hk(3, "2026-12-18 10:00:05"), hk(2, "2026-12-18 10:00:04"), hk(1, "2026-12-18 10:00:03")});
  struct Case {
    TradeModel tick;
    TickList::PushOutcome::Kind kind;
  };
  using K = TickList::PushOutcome::Kind;
  const std::vector<Case> cases{
      {hk(4, "2026-12-18 10:00:05"), K::appended},  // same second as the newest
      {hk(5, "2026-12-18 10:00:05"), K::appended},
      {hk(3, "2026-12-18 10:00:06"), K::dropped},   // key held
      {hk(6, "2026-12-18 10:00:04"), K::dropped},   // earlier
      {hk(7, "2026-12-18 10:00:06"), K::appended},
  };
  for (const auto& c : cases) EXPECT_EQ(list.push(c.tick, true).kind, c.kind) << *c.tick.tickerId;
  EXPECT_EQ(ids(list), (std::vector<qint64>{1, 2, 3, 4, 5, 7}));
}

TEST(TickListTest, MainlandTradesOfOneSecondAreRowsUnlessAllFourValuesRepeat) {
  TickList list(true);
  EXPECT_EQ(list.push(sz("2026-12-18 10:00:00", 100), true).kind, TickList::PushOutcome::Kind::appended);
  EXPECT_EQ(list.push(sz("2026-12-18 10:00:00", 200), true).kind, TickList::PushOutcome::Kind::appended);
  EXPECT_EQ(list.push(sz("2026-12-18 10:00:00", 300), true).kind, TickList::PushOutcome::Kind::appended);
  EXPECT_EQ(list.size(), 3);
  const auto again = list.push(sz("2026-12-18 10:00:00", 200), true);
  EXPECT_EQ(again.kind, TickList::PushOutcome::Kind::replaced);
  EXPECT_EQ(again.row, 1);
  EXPECT_EQ(list.size(), 3);
  // A reload with true repeats collapses them (the later one stands).
  TickList reloaded(true);
  reloaded.merge({sz("2026-12-18 10:00:01", 100), sz("2026-12-18 10:00:00", 100), sz("2026-12-18 10:00:00", 100)});
  EXPECT_EQ(reloaded.size(), 2);
}

TEST(TickListTest, AnOlderPageGoesInFrontOldestFirstAndAReappearingTickMovesToIt) {
  TickList list(false);
  list.merge({hk(12, "2026-12-18 10:00:12"), hk(11, "2026-12-18 10:00:11"), hk(10, "2026-12-18 10:00:10")});
  // The server answers newest first, from the cursor trade itself.
  const auto page = list.prependOlder({hk(10, "2026-12-18 10:00:10"), hk(9, "2026-12-18 10:00:09"), hk(8, "2026-12-18 10:00:08")});
  // The anchor stays in place: two rows go in front, none is taken.
  EXPECT_EQ(page.removedFront, 0);
  EXPECT_EQ(page.added, 2);
  EXPECT_FALSE(page.reordered);
  EXPECT_EQ(ids(list), (std::vector<qint64>{8, 9, 10, 11, 12}));
  EXPECT_EQ(list.rowOf(QStringLiteral("12")), 4);
  // A held tick from the middle in a page: the rows change as a whole.
  const auto odd = list.prependOlder({hk(11, "2026-12-18 10:00:11"), hk(7, "2026-12-18 10:00:07")});
  EXPECT_TRUE(odd.reordered);
  EXPECT_EQ(ids(list), (std::vector<qint64>{7, 11, 8, 9, 10, 12}));
  EXPECT_EQ(list.rowOf(QStringLiteral("10")), 4);
}

TEST(TickListTest, ReloadMergesKeepingOlderTicksAndReplaceHoldsOnlyTheAnswer) {
  TickList list(false);
  list.merge({hk(2, "2026-12-18 10:00:02"), hk(1, "2026-12-18 10:00:01")});
  list.merge({hk(3, "2026-12-18 10:00:03"), hk(2, "2026-12-18 10:00:02", 11)});
  EXPECT_EQ(ids(list), (std::vector<qint64>{1, 2, 3}));
  EXPECT_EQ(list.at(1).tick.price, 11);
  list.replace({hk(9, "2026-12-18 10:00:09")});
  EXPECT_EQ(ids(list), (std::vector<qint64>{9}));
}

TEST(TickListTest, TheCapDropsTheOldestOnlyAtTheNewestEnd) {
  TickList list(false, 5);
  for (int i = 1; i <= 5; ++i) list.push(hk(i, "2026-12-18 10:00:00"), true);
  const auto out = list.push(hk(6, "2026-12-18 10:00:00"), true);
  EXPECT_EQ(out.droppedFront, 1);
  EXPECT_EQ(out.row, 4);
  EXPECT_EQ(ids(list), (std::vector<qint64>{2, 3, 4, 5, 6}));
  // While the user reads older ticks nothing goes, until the list is back.
  for (int i = 7; i <= 9; ++i) EXPECT_EQ(list.push(hk(i, "2026-12-18 10:00:00"), false).droppedFront, 0);
  EXPECT_EQ(list.size(), 8);
  EXPECT_EQ(list.trimToCap(), 3);
  EXPECT_EQ(ids(list), (std::vector<qint64>{5, 6, 7, 8, 9}));
  EXPECT_EQ(list.rowOf(QStringLiteral("9")), 4);
}

TEST(TickRowTest, TypeMarksAndFlashStrength) {
  const std::vector<std::pair<const char*, const char*>> marks{{"0", ""},   {"4", "P"},   {"22", "M"},  {"100", "Y"},
                                                               {"101", "X"}, {"102", "D"}, {"103", "U"}, {"7", ""}};
  for (const auto& [code, mark] : marks) EXPECT_EQ(tradeTypeMark(QString::fromLatin1(code)), QString::fromLatin1(mark));
  EXPECT_EQ(TickDetailTile::flashStrength(0), 0);
  EXPECT_DOUBLE_EQ(TickDetailTile::flashStrength(0.5), 1);
  EXPECT_GT(TickDetailTile::flashStrength(0.25), 0.5);  // ease-out: fast at first
  EXPECT_EQ(TickDetailTile::flashStrength(1), 0);
  TickRowTexts compact(QString(), TickRowTexts::Look::compact);
  const TickItem row(hk(1, "2026-12-18 10:05:09", 320.4, 12340), compact, std::nullopt);
  EXPECT_EQ(row.timeText(), QStringLiteral("10:05"));
  EXPECT_EQ(row.volumeText(), QStringLiteral("12.34K"));
  TickRowTexts full(QString(), TickRowTexts::Look::full);
  const TickDetailTile tile(hk(1, "2026-12-18 10:05:09", 320.4, 1500), full, std::nullopt);
  EXPECT_EQ(tile.timeText(), QStringLiteral("10:05:09"));
  EXPECT_EQ(tile.volumeText(), QStringLiteral("1.5K"));
}

// A list's texts are kept by value: a row that finds its texts there shows
// what a row of a list seeing it first shows, whatever came before it (the
// same price of a security with other decimals, missing values, a bad time).
TEST(TickRowTest, RowsFromKeptTextsShowWhatFreshRowsShow) {
  const auto with = [](TradeModel t, std::optional<QString> symbol, std::optional<double> price,
                       std::optional<qint64> volume, std::optional<QString> typeCode = std::nullopt) {
    t.symbol = std::move(symbol);
    t.price = price;
    t.volume = volume;
    t.typeCode = std::move(typeCode);
    return t;
  };
  const std::vector<TradeModel> ticks{
      with(hk(1, "2026-12-18 10:05:09"), QStringLiteral("00700.hk"), 320.4, 1500, QStringLiteral("4")),
      with(hk(2, "2026-12-18 10:05:09"), QStringLiteral("00700.hk"), 320.4, 1500),
      with(hk(3, "2026-12-18 10:05:10"), QStringLiteral("000001.sz"), 320.4, 1500, QStringLiteral("0")),
      with(hk(4, "2026-12-18 10:06:10"), std::nullopt, 320.4, 12340, QStringLiteral("4")),
      with(hk(5, "2026-12-18 10:06:10"), QStringLiteral("00700.hk"), -0.0, std::nullopt),
      with(hk(6, "2026-12-18 10:06:10"), QStringLiteral("00700.hk"), 0.0, 0),
      with(hk(7, "10:06"), QStringLiteral("00700.hk"), std::nullopt, 100),
      with(hk(8, "2026-12-18 10:06:1"), QStringLiteral("00700.hk"), std::numeric_limits<double>::quiet_NaN(), 100),
      with(hk(9, "2026-12-18 10:05:09"), QStringLiteral("000001.sz"), 320.4, 12340, QStringLiteral("22")),
  };
  TickRowTexts keptCompact(QStringLiteral("00700.hk"), TickRowTexts::Look::compact);
  TickRowTexts keptFull(QStringLiteral("00700.hk"), TickRowTexts::Look::full);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    TickRowTexts freshCompact(QStringLiteral("00700.hk"), TickRowTexts::Look::compact);
    TickRowTexts freshFull(QStringLiteral("00700.hk"), TickRowTexts::Look::full);
    const TickItem kept(ticks[i], keptCompact, std::nullopt);
    const TickItem fresh(ticks[i], freshCompact, std::nullopt);
    EXPECT_EQ(kept.timeText(), fresh.timeText());
    EXPECT_EQ(kept.priceText(), fresh.priceText());
    EXPECT_EQ(kept.volumeText(), fresh.volumeText());
    const TickDetailTile keptTile(ticks[i], keptFull, std::nullopt);
    const TickDetailTile freshTile(ticks[i], freshFull, std::nullopt);
    EXPECT_EQ(keptTile.timeText(), freshTile.timeText());
    EXPECT_EQ(keptTile.markText(), freshTile.markText());
    EXPECT_EQ(keptTile.priceText(), freshTile.priceText());
    EXPECT_EQ(keptTile.volumeText(), freshTile.volumeText());
  }
  // The decimals of the security shown: three in Hong Kong, two on a
  // Shenzhen stock; "--" for a missing or bad value.
  EXPECT_EQ(TickItem(ticks[2], keptCompact, std::nullopt).priceText(), QStringLiteral("320.40"));
  EXPECT_EQ(TickItem(ticks[1], keptCompact, std::nullopt).priceText(), QStringLiteral("320.400"));
  EXPECT_EQ(TickItem(ticks[6], keptCompact, std::nullopt).timeText(), QStringLiteral("--"));
  EXPECT_EQ(TickItem(ticks[7], keptCompact, std::nullopt).priceText(), QStringLiteral("--"));
  EXPECT_EQ(TickDetailTile(ticks[7], keptFull, std::nullopt).timeText(), QStringLiteral("--"));
}

}  // namespace
}  // namespace qorvi::module::ticks

namespace qorvi::module::ticks {
namespace {

TEST(TickListTest, AReloadAfterEarlierPushesKeepsTheListInTimeOrder) {
  TickList list(false);
  list.push(hk(50, "2026-12-18 16:00:00"), true);  // a push before the first page came
  list.merge({hk(3, "2026-12-18 10:00:03"), hk(2, "2026-12-18 10:00:02"), hk(1, "2026-12-18 10:00:01")});
  EXPECT_EQ(ids(list), (std::vector<qint64>{1, 2, 3, 50}));
  EXPECT_EQ(list.newest()->tickerId, 50);
  EXPECT_EQ(list.rowOf(QStringLiteral("50")), 3);
}

}  // namespace
}  // namespace qorvi::module::ticks
