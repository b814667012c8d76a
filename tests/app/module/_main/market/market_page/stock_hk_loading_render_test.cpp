// The Hong Kong tab while its answers are held back, in both themes.
#include "stock_hk_render_fixture.h"

namespace qorvi::module::main2::market::render {
namespace {

class StockHKLoadingRenderTest : public StockHKRenderTest {};

TEST_F(StockHKLoadingRenderTest, LoadingShowsSpinners) {
  for (const QString& path : kListPaths) sim->enqueue(path, sim::HttpReply::silent());
  StockHK* page = build();
  StockHKModel& model = page->model();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return model.store().mainRankLoading.value() && model.store().ahRankLoading.value() &&
           model.store().newStockLoading.value();
  }));
  qorvi::test::drainEvents();
  saveBoth(page, QStringLiteral("loading"), [&] {
    for (RankListView* list : lists(page)) {
      EXPECT_TRUE(list->loading());
      EXPECT_EQ(list->rowCount(), 0);
      EXPECT_TRUE(list->footerRect().isEmpty());
    }
  });
}

}  // namespace
}  // namespace qorvi::module::main2::market::render
