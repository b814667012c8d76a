// The Hong Kong tab's own logic without a peer: the sub-tab list, selection
// by category and by a warrant page jump (also one published before the bar
// existed), the rank block's view-all mapping with its error log, the IPO
// count text and the body registry.
#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_view_model.h"
#include "app/module/main/pages/quote/hk/hk_rank_view_model.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"
#include "app/module/main/pages/quote/hk/quote_hk_category.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_core/log/qorv_log.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using core::QuoteHKCategory;

class QuoteHKTabTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    controller::PageJumpController::shared().clearPageEvent();
  }
  void TearDown() override { controller::PageJumpController::shared().clearPageEvent(); }
};

TEST_F(QuoteHKTabTest, TheTwelveSubTabsKeepTheirOrderLabelsAndValueNames) {
  struct Row {
    QuoteHKCategory category;
    const char* value;
    const char* label;
  };
  const Row rows[] = {
      {QuoteHKCategory::overview, "overview", "市场总览"},
      {QuoteHKCategory::allStock, "allStock", "全部港股"},
      {QuoteHKCategory::hsi, "hsi", "恒生指数"},
      {QuoteHKCategory::hscei, "hscei", "国企指数"},
      {QuoteHKCategory::hstech, "hstech", "恒生科技指数"},
      {QuoteHKCategory::hketf, "hketf", "港股ETF"},
      {QuoteHKCategory::mainRank, "mainRank", "主板榜单"},
      {QuoteHKCategory::ahRank, "ahRank", "AH溢价榜"},
      {QuoteHKCategory::warrantsCenter, "warrantsCenter", "轮证中心"},
      {QuoteHKCategory::warrantsStatistics, "warrantsStatistics", "轮证统计"},
      {QuoteHKCategory::proportion, "proportion", "行业概念"},
      {QuoteHKCategory::ipo, "ipo", "新股榜单"},
  };
  QuoteHKIndexViewModel model;
  ASSERT_EQ(model.categories().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].value);
    EXPECT_EQ(model.categories()[i], rows[i].category);
    EXPECT_EQ(utils::enumIndex(rows[i].category), static_cast<int>(i));
    EXPECT_EQ(hkTabValueName(rows[i].category), QString::fromUtf8(rows[i].value));
    EXPECT_EQ(hkTabName(rows[i].category, nullptr), QString::fromUtf8(rows[i].label));
  }
  EXPECT_EQ(hkIndexSymbol(QuoteHKCategory::hsi), QStringLiteral("HSI.HK"));
  EXPECT_EQ(hkIndexSymbol(QuoteHKCategory::hscei), QStringLiteral("HSCEI.HK"));
  EXPECT_EQ(hkIndexSymbol(QuoteHKCategory::hstech), QStringLiteral("HSTECH.HK"));
  EXPECT_TRUE(hkIndexSymbol(QuoteHKCategory::ahRank).isEmpty());
}

TEST_F(QuoteHKTabTest, SelectingACategoryNeedsTheBarsControllerAndMovesIt) {
  QuoteHKIndexViewModel model;
  model.setTabSelectTab(QuoteHKCategory::ipo);  // no bar yet: nothing to move, nothing breaks
  QWidget host;
  ui::TabController controller(12, 0, &host);
  model.setTabController(&controller);
  EXPECT_TRUE(model.hasPageJumpSubscription());
  EXPECT_EQ(controller.index(), 0);
  model.setTabSelectTab(QuoteHKCategory::ipo);
  EXPECT_EQ(controller.index(), 11);
  model.setTabSelectTab(QuoteHKCategory::proportion);
  EXPECT_EQ(controller.index(), 10);
  model.dispose();
  EXPECT_FALSE(model.hasPageJumpSubscription());
}

TEST_F(QuoteHKTabTest, AWarrantJumpOpensTheWarrantsCentreBeforeOrAfterTheBarExists) {
  auto& jumps = controller::PageJumpController::shared();
  jumps.publishEvent(std::make_shared<controller::WarrantPageEvent>("00700.HK"));
  QWidget host;
  {
    QuoteHKIndexViewModel model;
    ui::TabController controller(12, 0, &host);
    model.setTabController(&controller);
    qorvi::test::drainEvents();
    EXPECT_EQ(controller.index(), utils::enumIndex(QuoteHKCategory::warrantsCenter));
  }
  jumps.clearPageEvent();
  qorvi::test::drainEvents();
  QuoteHKIndexViewModel model;
  ui::TabController controller(12, 0, &host);
  model.setTabController(&controller);
  EXPECT_EQ(controller.index(), 0);
  // Other jumps leave the tab where it is.
  jumps.publishEvent(std::make_shared<controller::FundQuotePageEvent>());
  qorvi::test::drainEvents();
  EXPECT_EQ(controller.index(), 0);
  jumps.publishEvent(std::make_shared<controller::WarrantPageEvent>("00005.HK"));
  qorvi::test::drainEvents();
  EXPECT_EQ(controller.index(), utils::enumIndex(QuoteHKCategory::warrantsCenter));
}

TEST_F(QuoteHKTabTest, ViewAllOpensEachBlockTabsSubTabAndLogsAnUnknownIndex) {
  QStringList errors;
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&](app_core::LogLevel level, const QString& line) {
    if (level == app_core::LogLevel::error) errors << line;
  });
  QuoteHKIndexViewModel tab;
  QWidget host;
  ui::TabController controller(12, 0, &host);
  tab.setTabController(&controller);
  state::ProviderScope::of(&host).provide<QuoteHKIndexViewModel>(&tab);
  QWidget child(&host);
  HKRankViewModel rank;
  const std::pair<int, QuoteHKCategory> rows[] = {{0, QuoteHKCategory::allStock},
                                                  {1, QuoteHKCategory::mainRank},
                                                  {2, QuoteHKCategory::ahRank},
                                                  {3, QuoteHKCategory::ipo}};
  for (const auto& [index, category] : rows) {
    SCOPED_TRACE(index);
    controller.setIndex(0);
    rank.checkAllListForTab(&child, index);
    EXPECT_EQ(controller.index(), utils::enumIndex(category));
  }
  EXPECT_TRUE(errors.isEmpty());
  controller.setIndex(3);
  for (int bad : {4, -1}) rank.checkAllListForTab(&child, bad);
  EXPECT_EQ(controller.index(), 3);
  app_core::QORVLog::logger().reset();
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("check all list error, tabIndex:4"))) << errors[0].toStdString();
  EXPECT_TRUE(errors[1].contains(QStringLiteral("check all list error, tabIndex:-1"))) << errors[1].toStdString();
}

TEST_F(QuoteHKTabTest, IpoCountsAbove99ShowAs99PlusAndPartsOpenTheirTabs) {
  const std::pair<int, const char*> counts[] = {{0, "0"}, {99, "99"}, {100, "99+"}, {150, "99+"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(hkIpoCountText(count), QString::fromUtf8(text)) << count;
  EXPECT_EQ(hkIpoPartTab(HKIpoPart::subscribable), 1);
  EXPECT_EQ(hkIpoPartTab(HKIpoPart::awaitingListing), 2);
  EXPECT_EQ(hkIpoPartTab(HKIpoPart::listingToday), 3);
  EXPECT_EQ(hkIpoPartEvent(HKIpoPart::subscribable), QStringLiteral("可认购"));
  EXPECT_EQ(hkIpoPartEvent(HKIpoPart::awaitingListing), QStringLiteral("待上市"));
  EXPECT_EQ(hkIpoPartEvent(HKIpoPart::listingToday), QStringLiteral("今日上市"));
}

TEST_F(QuoteHKTabTest, ARegisteredBodyWinsOverTheQuoteCentresOwn) {
  QWidget parent;
  const QuoteHKBodyContext context{.isBMP = true};
  EXPECT_FALSE(QuoteHKBodies::has(QuoteHKCategory::hketf));
  // Every sub-tab has a body of the quote centre's own.
  for (QuoteHKCategory category : {QuoteHKCategory::hketf, QuoteHKCategory::warrantsCenter, QuoteHKCategory::warrantsStatistics}) {
    QWidget* own = QuoteHKBodies::build(category, context, &parent);
    EXPECT_EQ(qobject_cast<ui::StatusPlaceholder*>(own), nullptr);
    delete own;
  }
  EXPECT_NE(qobject_cast<HKETFContainer*>(QuoteHKBodies::build(QuoteHKCategory::hketf, context, &parent)), nullptr);
  bool sawBMP = false;
  QuoteHKBodies::registerBody(QuoteHKCategory::hketf, [&](const QuoteHKBodyContext& c, QWidget* p) -> QWidget* {
    sawBMP = c.isBMP;
    return new QLabel(QStringLiteral("etf"), p);
  });
  QWidget* body = QuoteHKBodies::build(QuoteHKCategory::hketf, context, &parent);
  EXPECT_NE(qobject_cast<QLabel*>(body), nullptr);
  EXPECT_EQ(body->parent(), &parent);
  EXPECT_TRUE(sawBMP);
  // A factory that builds nothing falls back to the own body, and an empty one unregisters.
  QuoteHKBodies::registerBody(QuoteHKCategory::hketf, [](const QuoteHKBodyContext&, QWidget*) { return nullptr; });
  EXPECT_NE(qobject_cast<HKETFContainer*>(QuoteHKBodies::build(QuoteHKCategory::hketf, context, &parent)), nullptr);
  QuoteHKBodies::registerBody(QuoteHKCategory::hketf, {});
  EXPECT_FALSE(QuoteHKBodies::has(QuoteHKCategory::hketf));
}

}  // namespace
}  // namespace qorvi::module::main
