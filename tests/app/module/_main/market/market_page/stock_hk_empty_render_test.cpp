// The Hong Kong tab answered with empty lists, in both themes.
#include "stock_hk_render_fixture.h"

namespace qorvi::module::main2::market::render {
namespace {

class StockHKEmptyRenderTest : public StockHKRenderTest {};

TEST_F(StockHKEmptyRenderTest, EmptyListsShowEmptyBlocksAndNoFooter) {
  for (const QString& path : kListPaths) sim->enqueue(path, sim::HttpReply::quote(Json{{"list", Json::array()}}));
  sim->enqueue(QStringLiteral("/qds/securities/tradestate/suspend/codes"), sim::HttpReply::failure("500", "down"));
  StockHK* page = build();
  StockHKModel& empty = page->model();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !sim->requests(QStringLiteral("/v3/rank/ipo")).isEmpty() && !empty.store().newStockLoading.value() &&
           !empty.store().mainRankLoading.value() && !empty.store().ahRankLoading.value();
  }, 20000));
  // The overview's statistics (without them it has no footer) and the
  // suspension count's failed answer come on their own time.
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !sim->requests(QStringLiteral("/qds/securities/tradestate/suspend/codes")).isEmpty() &&
           empty.store().marketStatistics->has_value();
  }, 20000));
  qorvi::test::drainEvents();
  saveBoth(page, QStringLiteral("empty"), [&] {
    for (RankListView* list : lists(page)) {
      EXPECT_FALSE(list->loading());
      EXPECT_EQ(list->rowCount(), 0);
      EXPECT_TRUE(list->footerRect().isEmpty());
    }
    EXPECT_EQ(sections(page)->overview()->footerText(), QStringLiteral("注：港股市场停牌 -- 家"));
  });
}

}  // namespace
}  // namespace qorvi::module::main2::market::render
