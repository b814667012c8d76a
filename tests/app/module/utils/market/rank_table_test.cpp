// The Stock Connect rank tables offscreen: the short and the full form, the
// header sort cycle (locally and through the owner), the cell formats, the
// load-more trigger, the row tap's list and the live change-rate rows that
// ask quotes only while wholly in view.
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

std::vector<TradedRankBean> traded(int n) {
  std::vector<TradedRankBean> rows;
  for (int i = 0; i < n; ++i) {
    TradedRankBean r;
    r.symbol = QStringLiteral("6000%1.sh").arg(i, 2, 10, QLatin1Char('0'));
    r.name = r.symbol;
    // Turnover not in the row order; bought amounts the other way.
    r.turnover = 1000 + (i * 37) % 101;
    r.buyTurnover = 500 - i;
    r.sellTurnover = i;
    rows.push_back(r);
  }
  return rows;
}

QStringList symbolsOf(const RankTable& t) {
  QStringList out;
  for (int i = 0; i < t.rowCount(); ++i) out << t.rows().symbol(i);
  return out;
}

TEST(RankTableTest, TheShortFormShowsTenRowsTwoColumnsAndReportsItsSortOnMore) {
  std::vector<ShareholdingsRankBean> rows(25);
  for (int i = 0; i < 25; ++i) rows[std::size_t(i)].symbol = QStringLiteral("%1.hk").arg(i);
  std::optional<QString> field;
  std::optional<int> type;
  int mores = 0;
  ShareholdingsRankTable preview({}, true, QStringLiteral("sharesIncrease"), 1, rows,
                                 [&](std::optional<QString> f, std::optional<int> t) {
                                   field = f;
                                   type = t;
                                   ++mores;
                                 });
  preview.resize(375, 600);
  EXPECT_EQ(preview.rowCount(), 10);
  EXPECT_EQ(preview.columnCount(), 2);
  EXPECT_EQ(preview.footerText(), QStringLiteral("查看更多"));
  EXPECT_FALSE(preview.simpleTable()->options().horizontalScroll);
  // Spread over the row, the two data columns still hold their own cells.
  preview.show();
  table::GridCell shown;
  preview.simpleTable()->view()->model()->cell(1, 3, shown);
  EXPECT_EQ(shown.text, preview.cellAt(0, 0).text);
  EXPECT_EQ(preview.options().titles.mid(0, 2), (QStringList{QStringLiteral("区间增持数"), QStringLiteral("区间增持比例")}));
  preview.tapFooter();
  EXPECT_EQ(mores, 1);
  EXPECT_EQ(field, std::optional<QString>(QStringLiteral("sharesIncrease")));
  EXPECT_EQ(type, std::optional<int>(1));
  // Headers of the short form are not sortable when the owner says so.
  ShareholdingsRankTable fixed({}, true, QStringLiteral("sharesIncrease"), 1, rows, {}, {}, false, false);
  fixed.tapHeader(0);
  EXPECT_EQ(fixed.sortState(), table::ColumnSortType::DESC);
  EXPECT_EQ(fixed.sortIndex(), std::optional<int>(0));

  rows.resize(3);
  ShareholdingsRankTable three({}, true, QString(), -1, rows);
  EXPECT_EQ(three.rowCount(), 3);
  EXPECT_EQ(three.footerText(), QStringLiteral("查看更多"));

  ShareholdingsRankTable full({}, false, QString(), -1, std::vector<ShareholdingsRankBean>(25));
  full.resize(375, 600);
  EXPECT_EQ(full.rowCount(), 25);
  EXPECT_EQ(full.columnCount(), 6);
  EXPECT_TRUE(full.simpleTable()->options().horizontalScroll);
  EXPECT_EQ(full.simpleTable()->options().columnWidth(5), (375 - 160) / 2.0);
  EXPECT_EQ(full.footerText(), QString());
  full.setNoMore(true);
  EXPECT_EQ(full.footerText(), QStringLiteral("没有更多了"));
  // Nothing to show: the placeholder, no footer.
  EXPECT_EQ(ShareholdingsRankTable({}, true, QString(), -1, {}).footerText(), QString());
}

// No rows, short or full form: the no-data placeholder centred 100 below the
// top instead of the table; the first rows bring the table back.
TEST(RankTableTest, AnEmptyTableShowsTheNoDataPlaceholderUntilRowsCome) {
  for (const bool preview : {true, false}) {
    NetTurnoverInRankTable table({}, preview, QString(), -1, {});
    table.resize(375, 600);
    table.show();
    ASSERT_NE(table.emptyPlaceholder(), nullptr);
    EXPECT_TRUE(table.emptyPlaceholder()->isVisible()) << preview;
    EXPECT_FALSE(table.simpleTable()->isVisible()) << preview;
    const QRect shown = table.emptyPlaceholder()->geometry();
    EXPECT_EQ(shown.top(), 100) << preview;
    EXPECT_LE(std::abs(shown.center().x() - 375 / 2), 1) << preview;
    std::vector<NetTurnoverInRankBean> rows(3);
    for (int i = 0; i < 3; ++i) rows[std::size_t(i)].symbol = QStringLiteral("%1.hk").arg(i);
    table.setSource(rows);
    EXPECT_FALSE(table.emptyPlaceholder()->isVisible()) << preview;
    EXPECT_TRUE(table.simpleTable()->isVisible()) << preview;
    table.setSource({});
    EXPECT_TRUE(table.emptyPlaceholder()->isVisible()) << preview;
  }
}

TEST(RankTableTest, TheTurnoverTableSortsItselfAndCyclesDescAscNone) {
  TradedRankTable table(false, QStringLiteral("turnover"), 1, traded(12));
  table.resize(375, 700);
  const auto turnovers = [&] {
    std::vector<qint64> out;
    for (int i = 0; i < table.rowCount(); ++i) out.push_back(table.rows().symbol(i).mid(4, 2).toInt() * 37 % 101 + 1000);
    return out;
  };
  auto t = turnovers();
  EXPECT_TRUE(std::is_sorted(t.rbegin(), t.rend()));
  const QStringList base = symbolsOf(table);
  // Another column: descending, ascending, the base order, descending again.
  table.tapHeader(0);
  EXPECT_EQ(table.sortState(), table::ColumnSortType::DESC);
  EXPECT_EQ(table.rows().symbol(0), QStringLiteral("600000.sh"));  // most bought
  table.tapHeader(0);
  EXPECT_EQ(table.sortState(), table::ColumnSortType::ASC);
  EXPECT_EQ(table.rows().symbol(0), QStringLiteral("600011.sh"));
  table.tapHeader(0);
  EXPECT_EQ(table.sortState(), table::ColumnSortType::NONE);
  EXPECT_EQ(symbolsOf(table), base);
  table.tapHeader(0);
  EXPECT_EQ(table.sortState(), table::ColumnSortType::DESC);
  // New rows keep the current sort.
  table.tapHeader(1);
  table.tapHeader(1);  // turnover ascending
  table.setSource(traded(12));
  t = turnovers();
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
}

TEST(RankTableTest, OwnerSortedTablesReportTheFieldAndTypeOfEachTap) {
  std::vector<std::pair<std::optional<QString>, std::optional<int>>> asked;
  NetTurnoverInRankTable table([&](std::optional<QString> f, std::optional<int> t) { asked.emplace_back(f, t); }, false,
                               QStringLiteral("netTurnoverIn"), 1, std::vector<NetTurnoverInRankBean>(3));
  EXPECT_EQ(table.sortColumnIndex(), 1);
  table.tapHeader(0);
  table.tapHeader(0);
  table.tapHeader(0);
  table.tapHeader(1);
  using A = std::pair<std::optional<QString>, std::optional<int>>;
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0], A(QStringLiteral("netBuyingShares"), 1));
  EXPECT_EQ(asked[1], A(QStringLiteral("netBuyingShares"), 0));
  EXPECT_EQ(asked[2], A(QStringLiteral("netBuyingShares"), std::nullopt));
  EXPECT_EQ(asked[3], A(QStringLiteral("netTurnoverIn"), 1));
  // A field outside the columns: nothing shows sorted.
  EXPECT_EQ(NetTurnoverInRankTable({}, false, QStringLiteral("bogus"), 1, {}).sortColumnIndex(), -1);
}

TEST(RankTableTest, CellsFormatAmountsSharesRatiosAndRates) {
  QWidget probe;
  const theme::CustomColor& c = theme::AppTheme::of(&probe).color();
  NetTurnoverInRankBean net;
  net.netBuyingShares = 7'654'321;
  net.netTurnoverIn = 250'000'000;
  NetTurnoverInRankBean small;
  small.netTurnoverIn = 5'678;
  NetTurnoverInRankTable nt({}, false, QString(), -1, {net, small});
  EXPECT_EQ(nt.cellAt(0, 0).text, QStringLiteral("7,654,321"));
  EXPECT_EQ(nt.cellAt(1, 0).text, QStringLiteral("2.50亿"));
  EXPECT_EQ(nt.cellAt(1, 1).text, QStringLiteral("5678.00"));
  EXPECT_NE(nt.cellAt(1, 0).color, nt.cellAt(0, 0).color);

  ShareholdingsRankBean s;
  s.sharesIncreaseRatio = 0.0375;
  s.shareholdingsRatio = 0.1;
  ShareholdingsRankTable st({}, false, QString(), -1, {s});
  EXPECT_EQ(st.cellAt(1, 0).text, QStringLiteral("3.75%"));
  EXPECT_EQ(st.cellAt(5, 0).text, QStringLiteral("10.00%"));

  ChangeRateRankBean up;
  up.last = 12.3;
  up.change = 0.18;
  up.changeRate = 1.5;
  up.amount = 250'000'000;
  ChangeRateRankTable cr({"价格", "涨幅", "涨跌额", "成交额"}, {}, false, QString(), -1, {up});
  EXPECT_EQ(cr.cellAt(0, 0).text, QStringLiteral("12.30"));
  EXPECT_EQ(cr.cellAt(1, 0).text, QStringLiteral("+1.50%"));
  EXPECT_EQ(cr.cellAt(1, 0).color, c.raiseFall(1));
  EXPECT_EQ(cr.cellAt(2, 0).text, QStringLiteral("0.18"));
  EXPECT_EQ(cr.cellAt(3, 0).text, QStringLiteral("2.50亿"));
  EXPECT_EQ(cr.cellAt(3, 0).color, c.primaryText);
  EXPECT_EQ(cr.cellAt(7, 0).text, QStringLiteral("--"));
  // A row index past a shrunk list: an empty cell.
  EXPECT_EQ(cr.cellAt(0, 5).kind, table::GridCell::Kind::empty);
  EXPECT_EQ(ChangeRateRankBeanExt::attribute(3), std::optional<QString>(QStringLiteral("amount")));
  EXPECT_FALSE(ChangeRateRankBeanExt::attribute(4).has_value());
}

TEST(RankTableTest, AFullTableAsksForMoreNearItsEndTheShortFormNever) {
  int more = 0;
  TradedRankTable full(false, QString(), -1, traded(40), {}, [&] { ++more; });
  full.resize(375, 500);
  full.show();
  QScrollBar* bar = full.simpleTable()->view()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 200);
  bar->setValue(bar->maximum() - 150);
  EXPECT_EQ(more, 0);
  bar->setValue(bar->maximum() - 50);
  EXPECT_GE(more, 1);

  int previewMore = 0;
  TradedRankTable preview(true, QString(), -1, traded(40), {}, [&] { ++previewMore; });
  preview.resize(375, 300);
  preview.show();
  preview.simpleTable()->view()->verticalScrollBar()->setValue(10'000);
  EXPECT_EQ(previewMore, 0);
}

TEST(RankTableTest, ARowTapHandsOnEveryRowOfTheListInItsOrder) {
  TradedRankTable preview(true, QStringLiteral("turnover"), 1, traded(12));
  QSignalSpy opened(&preview, &RankTable::rowOpened);
  preview.tapRow(0);
  ASSERT_EQ(opened.size(), 1);
  const QStringList list = opened.front().at(1).toStringList();
  EXPECT_EQ(list.size(), 12);  // the two rows beyond the ten shown too
  EXPECT_EQ(list.front(), opened.front().at(0).toString());
  preview.tapRow(10);  // not shown
  EXPECT_EQ(opened.size(), 1);
}

TEST(RankTableTest, LiveRowsAskQuotesOnlyWhileWhollyInViewAndTakeThePushedFigures) {
  std::vector<ChangeRateRankBean> rows(6);
  for (int i = 0; i < 6; ++i) {
    rows[std::size_t(i)].symbol = QStringLiteral("60051%1.sh").arg(i);
    rows[std::size_t(i)].last = 10;
  }
  QScrollArea area;
  area.resize(375, 33 + 50 * 3 + 25);  // the header, three rows and half a fourth
  auto* table = new ChangeRateRankTable({"价格", "涨幅"}, {}, true, QStringLiteral("changeRate"), 1, rows);
  table->setMinimumWidth(375);
  area.setWidget(table);
  area.setWidgetResizable(true);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  ui::VisibleQuoteSubscription* live = table->quoteSubscription();
  ASSERT_NE(live, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return live->symbols().size() == 3; }, 3000)) << live->symbols().join(u',').toStdString();
  EXPECT_FALSE(live->symbols().contains(QStringLiteral("600513.sh")));  // half out
  area.verticalScrollBar()->setValue(50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return live->symbols().contains(QStringLiteral("600513.sh")); }, 3000));
  EXPECT_FALSE(live->symbols().contains(QStringLiteral("600510.sh")));  // now half out at the top

  // A snapshot updates last, change and change rate together.
  quote::SnapshotModel snap;
  snap.last = 10.5;
  snap.change = 0.5;
  snap.changeRate = 5.0;
  const ChangeRateRankBean next = ChangeRateRankBeanExt::copy(rows[0], snap);
  EXPECT_EQ(next.last, 10.5);
  EXPECT_EQ(next.change, 0.5);
  EXPECT_EQ(next.changeRate, 5.0);
  quote::SnapshotModel partial;
  partial.last = 11;
  const ChangeRateRankBean kept = ChangeRateRankBeanExt::copy(next, partial);
  EXPECT_EQ(kept.change, 0.5);
  EXPECT_EQ(kept.last, 11);
}

}  // namespace
}  // namespace qorvi::module::market::hsg
