// The Hong Kong tab filled from the simulator, in both themes.
#include "stock_hk_render_fixture.h"

namespace qorvi::module::main2::market::render {
namespace {

class StockHKFilledRenderTest : public StockHKRenderTest {};

TEST_F(StockHKFilledRenderTest, FilledCardsAndTheOverviewWithItsSuspensionNote) {
  StockHK* page = build();
  StockHKModel& model = page->model();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !model.store().mainRankList->empty() && !model.store().ahRankList->empty() &&
           !model.store().newStockList->empty() && model.store().marketStatistics->has_value() &&
           model.store().suspendCount->has_value();
  }, 20000));
  qorvi::test::drainEvents();
  saveBoth(page, QStringLiteral("filled"), [&] {
    const QStringList shown = texts(page);
    EXPECT_TRUE(shown.contains(QStringLiteral("热门榜单")));
    StockHKSections* s = sections(page);
    EXPECT_EQ((QStringList{s->hotCard()->title(), s->mainCard()->title(), s->ahCard()->title(), s->newCard()->title()}),
              (QStringList{QStringLiteral("热门榜单"), QStringLiteral("主板榜单"), QStringLiteral("AH溢价榜"),
                           QStringLiteral("新股榜单")}));
    for (RankListView* list : lists(page)) {
      EXPECT_GT(list->rowCount(), 0);
      EXPECT_FALSE(list->footerRect().isEmpty());  // "查看更多"
    }
    EXPECT_EQ(sections(page)->overview()->footerText(),
              QStringLiteral("注：港股市场停牌 %1 家").arg(*model.store().suspendCount.value()));
  });
}

}  // namespace
}  // namespace qorvi::module::main2::market::render
