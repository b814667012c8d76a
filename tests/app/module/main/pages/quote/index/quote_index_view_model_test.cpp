// The quote centre's view model: what a selection changes, when the pane
// opens, and the tab a page jump opens.
#include "app/module/main/pages/quote/index/quote_index_view_model.h"

#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/index/quote_tab_category.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/widgets/stack/tab_controller.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

const QString kFund = QStringLiteral("HK0000447943.fund");

class QuoteIndexViewModelTest : public ::testing::Test {
protected:
  void TearDown() override {
    controller::PageJumpController::shared().clearPageEvent();
    qorvi::test::drainEvents();
  }
  QuoteIndexViewModel model;
};

TEST_F(QuoteIndexViewModelTest, StartsOnSelfSelectWithTheHangSengIndexAndThePaneClosed) {
  EXPECT_EQ(model.store().currentTab.value(), core::QuoteTabCategory::selfSelect);
  EXPECT_FALSE(model.store().showDetail.value());
  EXPECT_EQ(model.store().selectedSymbol.value(), QStringLiteral("HSI.HK"));
  ASSERT_NE(model.store().selectedQuote.value(), nullptr);
  EXPECT_EQ(model.store().selectedQuote.value()->symbol, QStringLiteral("HSI.HK"));
  EXPECT_FALSE(model.isFundSelected());
  EXPECT_EQ(model.source(), std::nullopt);
  EXPECT_EQ(model.tabs().size(), 6U);
}

TEST_F(QuoteIndexViewModelTest, TheSameSymbolChangesOnlyTheSourceAndStillOpensAClosedPane) {
  const quint64 key = model.detailKey();
  const quote::QuoteModelPtr quote = model.store().selectedQuote.value();
  model.updateSelectedStock(QStringLiteral("HSI.HK"), true, core::QuoteStockSource::stockDetailSearch);
  EXPECT_EQ(model.detailKey(), key);
  EXPECT_EQ(model.store().selectedQuote.value(), quote);
  EXPECT_EQ(model.source(), core::QuoteStockSource::stockDetailSearch);
  EXPECT_TRUE(model.store().showDetail.value());
  // Without a source the source is cleared; the pane is never closed by a selection.
  model.updateSelectedStock(QStringLiteral("HSI.HK"));
  EXPECT_EQ(model.source(), std::nullopt);
  EXPECT_TRUE(model.store().showDetail.value());
}

TEST_F(QuoteIndexViewModelTest, AFundKeepsTheStockQuoteAndAStockAfterItTakesItsOwn) {
  const quote::QuoteModelPtr index = model.store().selectedQuote.value();
  const quint64 first = model.detailKey();
  model.updateSelectedStock(kFund);
  EXPECT_TRUE(model.isFundSelected());
  EXPECT_EQ(model.store().selectedSymbol.value(), kFund);
  EXPECT_EQ(model.store().selectedQuote.value(), index);
  EXPECT_NE(model.detailKey(), first);
  EXPECT_EQ(model.selection().selectedQuoteSymbol(), QStringLiteral("HSI.HK"));
  EXPECT_FALSE(model.opensCompanyData()) << "a fund has no company data";

  const quint64 second = model.detailKey();
  model.updateSelectedStock(QStringLiteral("00700.HK"));
  EXPECT_FALSE(model.isFundSelected());
  ASSERT_NE(model.store().selectedQuote.value(), nullptr);
  EXPECT_EQ(model.store().selectedQuote.value()->symbol, QStringLiteral("00700.HK"));
  EXPECT_NE(model.detailKey(), second);
  EXPECT_EQ(model.selection().selectedQuoteSymbol(), QStringLiteral("00700.HK"));
}

TEST_F(QuoteIndexViewModelTest, AnEmptySymbolChangesNothingNotEvenTheSource) {
  model.updateSelectedStock(QStringLiteral("AAPL.US"), false, core::QuoteStockSource::stockDetailSearch);
  int notified = 0;
  QObject::connect(&model, &state::ChangeNotifier::changed, [&] { ++notified; });
  model.updateSelectedStock(QString());
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(model.source(), core::QuoteStockSource::stockDetailSearch);
  EXPECT_EQ(model.store().selectedSymbol.value(), QStringLiteral("AAPL.US"));
  EXPECT_FALSE(model.store().showDetail.value());
}

TEST_F(QuoteIndexViewModelTest, ShowStockFalseKeepsAHiddenPaneHiddenAndTheFoldArrowToggles) {
  model.updateSelectedStock(QStringLiteral("00005.HK"), false);
  EXPECT_FALSE(model.store().showDetail.value());
  EXPECT_FALSE(model.paneState().shown());
  EXPECT_FALSE(model.selection().isDetailShown());
  model.onTapShowDetail();
  EXPECT_TRUE(model.store().showDetail.value());
  EXPECT_TRUE(model.paneState().shown()) << "the pane state follows the store";
  EXPECT_EQ(model.paneState().barKey(), QStringLiteral("market"));
  model.updateSelectedStock(QStringLiteral("00006.HK"), false);
  EXPECT_TRUE(model.store().showDetail.value());
  model.onTapShowDetail();
  EXPECT_FALSE(model.paneState().shown());
}

TEST_F(QuoteIndexViewModelTest, TheSelectionInterfaceReachesTheViewModelAndReportsChanges) {
  int changes = 0;
  QObject::connect(&model.selection(), &QuoteCentreSelection::changed, [&] { ++changes; });
  model.selection().updateSelectedStock(QStringLiteral("TSLA.US"), true, core::QuoteStockSource::stockDetailSearch);
  EXPECT_EQ(model.store().selectedSymbol.value(), QStringLiteral("TSLA.US"));
  EXPECT_EQ(model.selection().source(), core::QuoteStockSource::stockDetailSearch);
  EXPECT_TRUE(model.selection().isDetailShown());
  EXPECT_GE(changes, 1);
}

TEST(QuoteTabCategoryTest, TapsReportValueNamesAndTheTextFormCarriesTheTypeName) {
  const char* names[] = {"selfSelect", "hk", "hs", "us", "global", "fund"};
  for (std::size_t i = 0; i < kQuoteTabs.size(); ++i) {
    EXPECT_EQ(tabValueName(kQuoteTabs.at(i)), QString::fromLatin1(names[i]));
    EXPECT_EQ(utils::enumIndex(kQuoteTabs.at(i)), static_cast<int>(i));
    EXPECT_EQ(utils::enumText(kQuoteTabs.at(i)), QStringLiteral("QuoteTabCategory.") + QString::fromLatin1(names[i]));
  }
  EXPECT_EQ(tabName(core::QuoteTabCategory::global, nullptr), QStringLiteral("全球指数"));
  EXPECT_EQ(tabName(core::QuoteTabCategory::fund, nullptr), QStringLiteral("基金"));
}

TEST_F(QuoteIndexViewModelTest, APageJumpBeforeTheControllerOpensItsTabInTheControllerAndTheStore) {
  controller::PageJumpController::shared().publishEvent(
      std::make_shared<controller::FundQuotePageEvent>(Json{{"baseTypes", Json::array({"2", "3"})}}));
  qorvi::test::drainEvents();
  QWidget host;
  ui::TabController tabs(6, 0, &host);
  model.tabControllerInit(&tabs);
  qorvi::test::drainEvents();
  EXPECT_EQ(tabs.index(), 5);
  EXPECT_EQ(model.store().currentTab.value(), core::QuoteTabCategory::fund);
  // Not consumed here: the fund filter clears it once applied.
  EXPECT_NE(controller::PageJumpController::shared().current()->as<controller::FundQuotePageEvent>(), nullptr);

  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::WarrantPageEvent>("00700.HK"));
  qorvi::test::drainEvents();
  EXPECT_EQ(tabs.index(), 1);
  EXPECT_EQ(model.store().currentTab.value(), core::QuoteTabCategory::hk);

  // Other events leave the tab; a disposed view model hears nothing.
  controller::PageJumpController::shared().clearPageEvent();
  qorvi::test::drainEvents();
  EXPECT_EQ(tabs.index(), 1);
  EXPECT_TRUE(model.hasPageJumpSubscription());
  model.dispose();
  EXPECT_FALSE(model.hasPageJumpSubscription());
}

}  // namespace
}  // namespace qorvi::module::main
