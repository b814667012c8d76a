#include "app/core/utils/compare.h"
#include "app/core/utils/list.h"

#include "support/test_support.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(ListUtils, SafeAccess) {
  const QList<int> three{1, 2, 3};
  EXPECT_EQ(get(three, 3), std::nullopt);
  EXPECT_EQ(get(three, -1), std::nullopt);
  EXPECT_EQ(get(three, 2), 3);
  EXPECT_EQ(safeElementAt(std::vector<int>{4, 5}, 1), 5);
  EXPECT_EQ(safeElementAt(std::vector<int>{4, 5}, 2), std::nullopt);
  EXPECT_EQ(firstOrNull(QList<int>{}), std::nullopt);
  EXPECT_EQ(lastOrNull(three), 3);
  EXPECT_EQ(firstWhereOrNull(three, [](int v) { return v > 1; }), 2);
  EXPECT_EQ(firstWhereOrNull(three, [](int v) { return v > 5; }), std::nullopt);
}

TEST(ListUtils, NewListsFromOld) {
  using L = QList<QString>;
  const QString s = QStringLiteral("s");
  EXPECT_EQ(intersperse(L{"a", "b", "c"}, s), (L{"a", "s", "b", "s", "c"}));
  EXPECT_EQ(intersperse(L{"a"}, s), L{"a"});
  EXPECT_EQ(intersperse(L{}, s), L{});
  EXPECT_EQ(reverseWhen(L{"a", "b"}, true), (L{"b", "a"}));
  EXPECT_EQ(reverseWhen(L{"a", "b"}, false), (L{"a", "b"}));
  EXPECT_EQ(startWith(L{"b"}, std::optional<QString>(QStringLiteral("a"))), (L{"a", "b"}));
  EXPECT_EQ(startWith(L{"b"}, std::optional<QString>()), L{"b"});
}

TEST(ListUtils, AddUniqueLastWinsInFirstPlace) {
  using P = std::pair<QString, int>;
  const QList<P> first{{"A", 1}, {"B", 1}, {"A", 9}};
  const QList<P> second{{"B", 2}, {"C", 2}};
  const auto merged = addUnique(first, second, [](const P& p) { return p.first; });
  EXPECT_EQ(merged, (QList<P>{{"A", 9}, {"B", 2}, {"C", 2}}));
}

TEST(ListUtils, MergeToUniqueSortedList) {
  const QList<Json> first{Json::parse(R"({"symbol": "a", "p": 3})"), Json::parse(R"({"symbol": "b", "p": 1})")};
  const QList<Json> second{Json::parse(R"({"symbol": "a", "p": 0.5})"), Json::parse(R"({"symbol": "c", "p": 2})")};
  auto symbols = [](const QList<Json>& list) {
    QStringList out;
    for (const auto& j : list) out << QString::fromStdString(j["symbol"].get<std::string>());
    return out;
  };
  EXPECT_EQ(symbols(mergeToUniqueSortedList(first, second, false, QStringLiteral("p"))),
            (QStringList{"a", "b", "c"}));
  EXPECT_EQ(symbols(mergeToUniqueSortedList(first, second, true, QStringLiteral("p"))), (QStringList{"c", "b", "a"}));

  // Numbers and texts in one column: grouped by kind, each group in order, rows without a value last.
  QList<Json> mixed;
  for (int i = 0; i < 40; ++i) {
    Json row = Json::object();
    row["symbol"] = QString::number(i).toStdString();
    if (i % 3 == 0) row["p"] = QStringLiteral("t%1").arg(i % 7).toStdString();
    else if (i % 3 == 1) row["p"] = (i * 7) % 11;
    mixed.append(row);
  }
  const auto sorted = mergeToUniqueSortedList(mixed, {}, false, QStringLiteral("p"));
  EXPECT_EQ(sorted.size(), 40);
  auto kind = [](const Json& row) { return !row.contains("p") ? 2 : (row["p"].is_number() ? 0 : 1); };
  for (qsizetype i = 1; i < sorted.size(); ++i) {
    const Json& a = sorted[i - 1];
    const Json& b = sorted[i];
    ASSERT_LE(kind(a), kind(b)) << i;
    if (kind(a) == kind(b) && kind(a) < 2) {
      EXPECT_LE(commonCompare(a["p"], b["p"]), 0) << i;
    }
  }
  const auto descending = mergeToUniqueSortedList(mixed, {}, true, QStringLiteral("p"));
  EXPECT_FALSE(descending.back().contains("p"));  // missing values stay last
  EXPECT_TRUE(descending.front()["p"].is_number());
  EXPECT_EQ(descending.front()["p"], 10);

  // Rows without a symbol are all kept.
  EXPECT_EQ(mergeToUniqueSortedList({Json::object(), Json::object()}, {}, false, QStringLiteral("p")).size(), 2);
}

TEST(ListUtils, Zip2EndsWithTheShorter) {
  const std::vector<int> a{1, 2, 3};
  const QStringList b{QStringLiteral("x"), QStringLiteral("y")};
  std::vector<std::pair<int, QString>> pairs;
  for (const auto& p : IterableUtils::instance().zip2(a, b)) pairs.push_back(p);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], std::make_pair(2, QStringLiteral("y")));
}

TEST(ListUtils, AsyncAnyStopsAtTheFirstTrue) {
  QStringList asked;
  auto test = [&asked](const QString& item) -> QCoro::Task<bool> {
    asked << item;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1);
    co_await timer;
    co_return item == QLatin1String("b");
  };
  std::optional<bool> result;
  const QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  auto run = [&]() -> QCoro::Task<void> { result = co_await asyncAny(items, test); };
  auto task = run();
  ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_EQ(asked, (QStringList{"a", "b"}));

  std::optional<bool> empty;
  const QStringList none;
  auto runEmpty = [&]() -> QCoro::Task<void> { empty = co_await asyncAny(none, test); };
  auto emptyTask = runEmpty();
  ASSERT_TRUE(test::waitUntil([&] { return empty.has_value(); }));
  EXPECT_FALSE(*empty);
}

TEST(Compare, DescendingWithMissingLast) {
  std::vector<std::optional<int>> values{3, std::nullopt, 5};
  std::sort(values.begin(), values.end(), DescendingMissingLast{});
  EXPECT_EQ(values, (std::vector<std::optional<int>>{5, 3, std::nullopt}));
  EXPECT_EQ(compare<int>(std::nullopt, std::nullopt), 0);
  EXPECT_EQ(compare<int>(std::nullopt, 1), 1);
  EXPECT_EQ(compare<int>(1, std::nullopt), -1);
}

TEST(ListUtils, RowsMergeAgreesWithTheListMerge) {
  // Repeats inside the shown rows and across pages, rows without a symbol,
  // mixed kinds in the sort column.
  const Json shown = Json::parse(R"([{"symbol": "a", "p": 3}, {"symbol": "b", "p": 1}, {"p": 7},
                                      {"symbol": "a", "p": 4}, {"symbol": "d", "p": "x"}, {"symbol": "e"}])");
  const Json page = Json::parse(R"([{"symbol": "b", "p": 9}, {"p": 7}, {"symbol": "c", "p": 2}, {"symbol": "c", "p": 5}])");
  for (bool descending : {false, true}) {
    const QList<Json> expected = mergeToUniqueSortedList(QList<Json>(shown.begin(), shown.end()),
                                                         QList<Json>(page.begin(), page.end()), descending,
                                                         QStringLiteral("p"));
    const Json merged = mergeToUniqueSortedRows(shown, page, descending, QStringLiteral("p"));
    EXPECT_EQ(merged, Json(std::vector<Json>(expected.begin(), expected.end()))) << descending;
  }
  // Anything but an array counts as no rows.
  EXPECT_EQ(mergeToUniqueSortedRows(Json(nullptr), page, false, QStringLiteral("p")).size(), 3u);
  EXPECT_EQ(mergeToUniqueSortedRows(shown, Json::object(), false, QStringLiteral("p")).size(), 5u);
}

}  // namespace
}  // namespace qorvi::core
