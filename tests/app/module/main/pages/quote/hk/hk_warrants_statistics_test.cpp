// The warrant statistics sub-tab against the simulator over TLS: the
// ranking drops mainland and US underlyings and publishes its first row to
// the warrants list of that underlying (bull and bear contracts only for
// "牛熊证"), tab switches publish the new tab's row, the list asks nothing
// without an underlying; the statistics' groups, texts and bar; the page
// drawn at 1320 × 700 and larger in both themes.
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/ratio_dial/ratio_panel_widget.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/table/grid_cell.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hk_rank_lists_sim.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

using core::WarrantStatisticsType;
using sim::HttpReply;

const QString kRank = QStringLiteral("/v3/warrant/trade/rank");
const QString kList = QStringLiteral("/v3/warrant/list");
const QString kStatistics = QStringLiteral("/v3/warrant/trade/statistics");

Json rankRow(const char* symbol, double amount, std::optional<double> longRate = 60.7, std::optional<double> shortRate = 39.3) {
  Json row{{"symbol", symbol}, {"name", symbol}, {"warrantAmount", amount}, {"ownerAmount", amount * 3}, {"time", "2024-11-29 16:10:00"}};
  if (longRate) row["longPositionRate"] = *longRate;
  if (shortRate) row["shortPositionRate"] = *shortRate;
  return row;
}

class WarrantsStatisticsSim : public HKRankListsSim {
protected:
  void SetUp() override {
    HKRankListsSim::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    app = &controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
    nav = std::make_unique<navigator::Navigator>(&key);
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    nav.reset();
    controller::AppController::resetInstance();
    HKRankListsSim::TearDown();
  }
  void answerRank(const Json& rows, bool next = false) {
    sim->enqueue(kRank, HttpReply::quote(Json{{"list", rows}, {"hasNextPage", next}}));
  }

  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> nav;
  controller::AppController* app = nullptr;
};

TEST_F(WarrantsStatisticsSim, TheRankingKeepsHongKongUnderlyingsAndPublishesItsFirstRow) {
  HKWarrantsAboutRankViewModel about;
  ASSERT_TRUE(settled(about));
  // Nothing is asked before an underlying is chosen.
  EXPECT_EQ(hits(kList), 0);
  answerRank(Json::array({rankRow("600519.sh", 9e9), rankRow("00700.hk", 8e9), rankRow("AAPL.us", 7e9)}), true);
  HKWarrantsRankViewModel rank(WarrantStatisticsType::D);
  ASSERT_TRUE(settled(rank));
  EXPECT_EQ(bodyOf(kRank)["type"], "D");
  EXPECT_EQ(bodyOf(kRank)["sortField"], "warrantAmount");
  EXPECT_EQ(bodyOf(kRank)["pageSize"], 50);
  ASSERT_EQ(rank.rowCount(), 1);
  EXPECT_EQ(rank.getItemSymbol(0), QStringLiteral("00700.hk"));
  EXPECT_TRUE(rank.hasMore());
  EXPECT_EQ(rank.selectIndex(), 0);
  ASSERT_TRUE(waitUntil([&] { return hits(kList) == 1 && !about.isFetching(); }));
  EXPECT_EQ(about.symbol(), QStringLiteral("00700.hk"));
  Json body = bodyOf(kList);
  body.erase("timeMode");
  EXPECT_EQ(body.dump(), R"({"types":[],"symbol":"00700.hk","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":50})");
}

TEST_F(WarrantsStatisticsSim, TheBullBearTabListsOnlyBullAndBearContracts) {
  HKWarrantsAboutRankViewModel about;
  answerRank(Json::array({rankRow("00700.hk", 8e9)}));
  HKWarrantsRankViewModel rank(WarrantStatisticsType::B);
  ASSERT_TRUE(waitUntil([&] { return hits(kList) == 1 && !about.isFetching(); }));
  EXPECT_EQ(bodyOf(kList)["types"], Json::array({"BU", "BE"}));
  for (const WarrantRow& row : about.rows()) {
    const std::string type = row.item.value("type", std::string());
    EXPECT_TRUE(type == "BU" || type == "BE") << type;
  }
}

TEST_F(WarrantsStatisticsSim, AnEmptyPagePublishesNothingAndATabSwitchPublishesTheNewTab) {
  HKWarrantsAboutRankViewModel about;
  answerRank(Json::array());
  HKWarrantsRankViewModel empty(WarrantStatisticsType::D);
  ASSERT_TRUE(settled(empty));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(hits(kList), 0);
  EXPECT_EQ(empty.selectIndex(), -1);
  // The tab's action on an empty list sends nothing.
  async::blockingWait(app->getAction(HKWarrantsRankViewModel::kTabChangeAction + "D")->invoke(QVariantMap{{QStringLiteral("type"), QStringLiteral("D")}}));
  EXPECT_EQ(hits(kList), 0);

  // The tabs widget: showing "牛熊证" publishes its selected row with its type.
  HKWarrantsRank tabs;
  tabs.resize(480, 600);
  tabs.show();
  ASSERT_TRUE(settled(tabs.page(0)->model()));
  // The hidden tab is made when first shown; its first page publishes its row.
  EXPECT_EQ(tabs.page(1), nullptr);
  ASSERT_TRUE(waitUntil([&] { return hits(kList) >= 1 && !about.isFetching(); }));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(about.symbol(), tabs.page(0)->model().getItemSymbol(0));
  sim->clearRequests();
  tabs.tabController()->setIndex(1);
  ASSERT_NE(tabs.page(1), nullptr);
  ASSERT_TRUE(settled(tabs.page(1)->model()));
  ASSERT_TRUE(waitUntil([&] { return hits(kList) == 1 && !about.isFetching(); }));
  EXPECT_EQ(about.type(), WarrantStatisticsType::B);
  EXPECT_EQ(bodyOf(kList)["types"], Json::array({"BU", "BE"}));
  EXPECT_EQ(about.symbol(), tabs.page(1)->model().getItemSymbol(0));
  sim->clearRequests();
  tabs.tabController()->setIndex(0);
  ASSERT_TRUE(waitUntil([&] { return hits(kList) == 1 && !about.isFetching(); }));
  EXPECT_EQ(about.type(), WarrantStatisticsType::D);
  EXPECT_EQ(bodyOf(kList)["types"], Json::array());
  EXPECT_EQ(about.symbol(), tabs.page(0)->model().getItemSymbol(0));
}

TEST_F(WarrantsStatisticsSim, TheRatioBarFollowsTheIntegerPartsAndAFailedPageKeepsRows) {
  EXPECT_EQ(HKWarrantsRankViewModel::ratioBar({}), nullptr);
  quote::WarrantRankBean half;
  half.longPositionRate = 0.4;
  half.shortPositionRate = 0.9;
  EXPECT_EQ(HKWarrantsRankViewModel::ratioBar(half), nullptr);
  half.longPositionRate = 60.7;
  EXPECT_NE(HKWarrantsRankViewModel::ratioBar(half), nullptr);
  EXPECT_TRUE(HKWarrantsRankViewModel::isHongKongUnderlying(QStringLiteral("00700.HK")));
  EXPECT_FALSE(HKWarrantsRankViewModel::isHongKongUnderlying(QStringLiteral("000001.SZ")));

  answerRank(Json::array({rankRow("00700.hk", 8e9), rankRow("00005.hk", 7e9)}), true);
  HKWarrantsRankViewModel rank(WarrantStatisticsType::D);
  ASSERT_TRUE(settled(rank));
  rank.init();
  QStringList fields;
  for (int c = 0; c < rank.columnCount(); ++c) fields << rank.columnAt(c).field;
  EXPECT_EQ(fields, (QStringList{"symbol", "name", "ownerAmount", "warrantAmount", "ratio"}));
  EXPECT_EQ(rank.pinColumnCount(), 0);
  const int rows = rank.rowCount();
  ASSERT_GT(rows, 0);
  sim->enqueue(kRank, HttpReply::gateway(502));
  rank.loadMore();
  ASSERT_TRUE(settled(rank));
  EXPECT_EQ(rank.rowCount(), rows);
  // The same page is asked again.
  rank.loadMore();
  ASSERT_TRUE(settled(rank));
  EXPECT_EQ(bodyOf(kRank, hits(kRank) - 1)["pageNum"], 2);
}

TEST_F(WarrantsStatisticsSim, TheGroupsTheirTextsAndTheBarPicture) {
  const Json answer = Json::array({
      Json{{"type", "DC"}, {"amountPercent", 12.34}, {"warrantAmount", 1.5e9}, {"marketAmount", 9.0e10}, {"time", "x"}},
      Json{{"type", "BU"}, {"amountPercent", 5.6}},
      Json{{"type", "ZZ"}, {"amountPercent", 20.5}, {"warrantAmount", 3.0e9}, {"marketAmount", 1.0e11}, {"time", "garbled"}},
  });
  sim->enqueue(kStatistics, HttpReply::quote(answer));
  WarrantsStatisticsViewModel model;
  ASSERT_TRUE(waitUntil([&] { return model.statisticsDc().has_value(); }));
  // An unknown group lands under ALL.
  ASSERT_TRUE(model.statisticsAll().has_value());
  EXPECT_EQ(model.statisticsAll()->amountPercent, 20.5);
  HKWarrantsDistributePage distribution(model);
  EXPECT_EQ(distribution.longText(), QStringLiteral("17.9%"));
  EXPECT_EQ(distribution.shortText(), QStringLiteral("0.0%"));
  HKWarrantsStatisticsPage statistics(model);
  EXPECT_EQ(statistics.updateText(), QStringLiteral("更新：--"));
  EXPECT_DOUBLE_EQ(statistics.gauge()->value(), 0.205);
  // A failure keeps the figures and still notifies.
  int notified = 0;
  model.listen(&model, [&] { ++notified; });
  sim->enqueue(kStatistics, HttpReply::gateway(502));
  async::blockingWait(model.refresh());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(model.statisticsAll()->amountPercent, 20.5);
  // Groups an answer leaves out keep theirs.
  sim->enqueue(kStatistics, HttpReply::quote(Json::array({Json{{"type", "DP"}, {"amountPercent", 1.0}}})));
  async::blockingWait(model.refresh());
  EXPECT_EQ(model.statisticsDc()->amountPercent, 12.34);
  EXPECT_EQ(distribution.shortText(), QStringLiteral("1.0%"));

  theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  theme.setReverseRaiseFallColor(false);
  EXPECT_TRUE(distribution.barPicture().endsWith(QStringLiteral("/hzld.png")));
  EXPECT_FALSE(QPixmap(distribution.barPicture()).isNull());
  theme.setReverseRaiseFallColor(true);
  EXPECT_TRUE(distribution.barPicture().endsWith(QStringLiteral("/lzhd.png")));
  EXPECT_FALSE(QPixmap(distribution.barPicture()).isNull());
  theme.setReverseRaiseFallColor(false);
  // The broker's form and a time with its zone both read as Hong Kong's minute.
  for (const char* time : {"2026-03-17 14:05:09", "2026-03-17T14:05:09.000+08:00", "2026-03-17T06:05:09Z"}) {
    const Json timed = Json::array({Json{{"type", "ALL"}, {"amountPercent", 7.5}, {"time", time}}});
    sim->enqueue(kStatistics, HttpReply::quote(timed));
    async::blockingWait(model.refresh());
    EXPECT_EQ(statistics.updateText(), QStringLiteral("更新：2026-03-17 14:05")) << time;
  }
}

// ------------------------------------------------------------ drawn

struct StatisticsCase {
  bool light;
  QSize size;
};

class WarrantsStatisticsRender : public WarrantsStatisticsSim, public ::testing::WithParamInterface<StatisticsCase> {
protected:
  void SetUp() override {
    WarrantsStatisticsSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    WarrantsStatisticsSim::TearDown();
  }
};

TEST_P(WarrantsStatisticsRender, TheFourPanelsOnTheirCanvas) {
  WarrantsStatisticsContainer container;
  container.resize(GetParam().size);
  container.show();
  WarrantsStatisticsPage* page = container.page();
  ASSERT_NE(page, nullptr);
  const bool ready = waitUntil([&] {
    return container.model().statisticsAll().has_value() && page->about()->model().rowCount() > 0 &&
           page->rank()->page(0)->model().columnCount() == 5;
  }, 15000);
  ASSERT_TRUE(ready) << container.model().statisticsAll().has_value() << " " << page->about()->model().rowCount() << " "
                     << page->rank()->page(0)->model().columnCount() << " " << page->rank()->page(0)->model().rowCount() << " "
                     << hits(kStatistics) << " " << hits(kList) << bodyOf(kList).dump() << " " << page->about()->model().isFetching();
  qorvi::test::drainEvents(10);
  const QSize viewport = page->scrollArea()->viewport()->size();
  const QSize canvas = WarrantsStatisticsPlacement::canvasSize(viewport);
  EXPECT_EQ(page->canvas()->size(), canvas);
  EXPECT_GE(canvas.width(), 1320);
  EXPECT_GE(canvas.height(), 700);
  const WarrantsStatisticsPlacement at = WarrantsStatisticsPlacement::of(canvas);
  EXPECT_EQ(page->panel(0)->geometry(), at.a);
  EXPECT_EQ(page->panel(3)->geometry(), at.d);
  EXPECT_EQ(at.a.width(), 340);
  EXPECT_EQ(at.c.width(), 480);
  EXPECT_EQ(at.b.top() - at.a.bottom() - 1, 16);
  EXPECT_EQ(at.d.right() + 1 + 16, canvas.width());
  // Smaller than the canvas: the page scrolls instead of shrinking.
  EXPECT_EQ(page->scrollArea()->horizontalScrollBar()->maximum() > 0, viewport.width() < 1320);

  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->canvas())).join(QString());
  for (const char* t : {"轮证占大市成交", "品种分布", "成交活跃股", "个股轮证", "轮证筛选", "涡轮", "牛熊证", "好仓", "淡仓",
                        "认购证", "认沽证", "牛证", "熊证", "轮证成交额", "大市成交额", "更新："}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
  }
  // The header of panel D names the chosen underlying.
  const QStringList header = page->about()->page()->headerTexts();
  ASSERT_EQ(header.size(), 5);
  EXPECT_NE(header[0], QStringLiteral("--"));
  // The ranking's ratio cells draw themselves.
  tables::RankList* table = page->rank()->page(0)->table();
  EXPECT_EQ(table->bodyCell(0, 4).kind, table::GridCell::Kind::element);
  const QImage image = page->canvas()->grab().toImage();
  EXPECT_FALSE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WarrantsStatisticsRender,
                         ::testing::Values(StatisticsCase{true, {1320, 700}}, StatisticsCase{false, {1320, 700}},
                                           StatisticsCase{true, {1000, 600}}, StatisticsCase{false, {1800, 1000}}),
                         [](const auto& info) {
                           return std::string(info.param.light ? "light" : "dark") + "_" +
                                  std::to_string(info.param.size.width());
                         });

}  // namespace
}  // namespace qorvi::module::main::test
