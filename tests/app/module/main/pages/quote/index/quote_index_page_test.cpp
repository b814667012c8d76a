// The quote centre's frame: the top bar's tabs, refresh button and fold
// arrow, the kept detail pane with its fund and stock layers, the tab bodies
// registry, the hot keys only while the page shows, and the frame in the
// light and the dark desktop theme.
#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/index/mixed_detail.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/quote_tab_bodies.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/webview/value_keep_container.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

const QString kPageFund = QStringLiteral("HK0000447943.fund");

// A stand-in for the embedded security detail, named by its symbol.
QWidget* fakeDetail(const QString& symbol, bool, QWidget* parent) {
  auto* label = new QLabel(symbol, parent);
  label->setObjectName(QStringLiteral("detail:") + symbol);
  return label;
}

class QuoteIndexPageTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    DetailPageFactories::bindAssetDetailContainer(fakeDetail);
  }
  void TearDown() override {
    DetailPageFactories::bindAssetDetailContainer({});
    QuoteTabBodies::registerBody(core::QuoteTabCategory::fund, {});
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  hot_keys::test::FakeHotKeysPlatform platform;
  // The container built and shown in `root`, 1400 × 800.
  static QuoteIndexPage* show(QWidget& root) {
    root.resize(1400, 800);
    (new QuoteIndexContainer(&root))->resize(root.size());
    root.show();
    qorvi::test::drainEvents();
    auto* page = root.findChild<QuoteIndexPage*>();
    EXPECT_NE(page, nullptr);
    return page;
  }
  static void click(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    qorvi::test::drainEvents();
  }
  static void tapTab(QuoteIndexPage* page, int index) {
    ui::CustomTabBar* bar = page->topBar()->tabBar();
    click(bar, bar->tabRect(index).center().toPoint());
  }
};

TEST_P(QuoteIndexPageTest, TabsSwitchTheBodyAndOnlyTheGlobalTabHasTheRefreshButton) {
  QuoteTabBodies::registerBody(core::QuoteTabCategory::fund, [](QWidget* parent) {
    auto* body = new QLabel(QStringLiteral("funds"), parent);
    body->setObjectName(QStringLiteral("fundBody"));
    return body;
  });
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  QuoteIndexViewModel& model = root.findChild<QuoteIndexContainer*>()->viewModel();
  EXPECT_EQ(page->topBar()->tabBar()->options().tabs,
            (QStringList{"自选", "港股", "沪深", "美股", "全球指数", "基金"}));
  EXPECT_EQ(page->topBar()->refreshButton(), nullptr);

  tapTab(page, 4);
  EXPECT_EQ(model.store().currentTab.value(), core::QuoteTabCategory::global);
  EXPECT_EQ(page->tabController()->index(), 4);
  ASSERT_NE(page->topBar()->refreshButton(), nullptr);
  EXPECT_EQ(page->topBar()->refreshButton()->width(), 18);
  EXPECT_TRUE(page->topBar()->refreshButton()->isVisible());
  // Nobody registered the global body: the coming-soon placeholder.
  auto* placeholder = qobject_cast<ui::StatusPlaceholder*>(page->bodies()->currentPage());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->type(), ui::StatusPlaceholderType::comingSoon);

  tapTab(page, 5);
  EXPECT_EQ(page->topBar()->refreshButton(), nullptr);
  ASSERT_NE(page->bodies()->currentPage(), nullptr);
  EXPECT_EQ(page->bodies()->currentPage()->objectName(), QStringLiteral("fundBody"));
  EXPECT_FALSE(page->bodies()->swipeEnabled());
}

TEST_P(QuoteIndexPageTest, AFundJumpPublishedBeforeThePageOpensTheFundTab) {
  QuoteTabBodies::registerBody(core::QuoteTabCategory::fund, [](QWidget* parent) {
    auto* body = new QLabel(QStringLiteral("funds"), parent);
    body->setObjectName(QStringLiteral("fundBody"));
    return body;
  });
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>());
  qorvi::test::drainEvents();
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  qorvi::test::drainEvents();
  EXPECT_EQ(page->tabController()->index(), 5);
  EXPECT_EQ(root.findChild<QuoteIndexContainer*>()->viewModel().store().currentTab.value(),
            core::QuoteTabCategory::fund);
  ASSERT_NE(page->bodies()->currentPage(), nullptr);
  EXPECT_EQ(page->bodies()->currentPage()->objectName(), QStringLiteral("fundBody"));
  controller::PageJumpController::shared().clearPageEvent();
  qorvi::test::drainEvents();
}

TEST_P(QuoteIndexPageTest, TheFoldArrowOpensAndClosesThePaneWhichKeepsItsDetail) {
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->frame()->options().showRight);
  QWidget* detail = page->detail()->stockLayer();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->objectName(), QStringLiteral("detail:HSI.HK"));

  ui::FoldIcon* fold = page->topBar()->foldIcon();
  click(fold, fold->rect().center());
  EXPECT_TRUE(page->frame()->options().showRight);
  EXPECT_TRUE(fold->expanded());
  EXPECT_EQ(page->frame()->rightRect().width(), 372);
  EXPECT_EQ(page->frame()->rightRect().right(), 1399);
  auto* pane = state::maybeRead<DetailPaneState>(page);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->shown());

  click(fold, fold->rect().center());
  EXPECT_FALSE(page->frame()->options().showRight);
  EXPECT_FALSE(pane->shown());
  EXPECT_EQ(page->detail()->stockLayer(), detail) << "the folded pane stays built";
}

TEST_P(QuoteIndexPageTest, AFundShowsItsPageUnderAnEmptyTopLayerAndAStockCoversTheKeptPage) {
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  auto* selection = state::maybeRead<QuoteCentreSelection>(page->bodies());
  ASSERT_NE(selection, nullptr) << "the lists reach the selection";
  MixedDetail* detail = page->detail();
  EXPECT_EQ(detail->fundLayer(), nullptr) << "nothing before the first fund";

  selection->updateSelectedStock(kPageFund);
  qorvi::test::drainEvents();
  EXPECT_TRUE(page->frame()->options().showRight);
  EXPECT_EQ(detail->stockLayer(), nullptr);
  ASSERT_NE(detail->fundLayer(), nullptr);
  EXPECT_EQ(detail->fundAddress(), FundUtils::getDetailUrl(kPageFund));
  QWidget* fundPage = detail->fundLayer()->content();
  ASSERT_NE(fundPage, nullptr);

  selection->updateSelectedStock(QStringLiteral("00700.HK"));
  qorvi::test::drainEvents();
  ASSERT_NE(detail->stockLayer(), nullptr);
  EXPECT_EQ(detail->stockLayer()->objectName(), QStringLiteral("detail:00700.HK"));
  EXPECT_EQ(detail->fundLayer()->content(), fundPage) << "the fund page stays loaded below";

  selection->updateSelectedStock(QStringLiteral("HK0000164024.fund"));
  qorvi::test::drainEvents();
  EXPECT_EQ(detail->fundAddress(), FundUtils::getDetailUrl(QStringLiteral("HK0000164024.fund")));
  EXPECT_EQ(detail->stockLayer(), nullptr);

  // An id that is no ISIN shows no page at all, not the last fund's.
  selection->updateSelectedStock(QStringLiteral("HK00/../x?y=1.fund"));
  qorvi::test::drainEvents();
  EXPECT_EQ(detail->fundLayer(), nullptr);
  EXPECT_EQ(detail->stockLayer(), nullptr);
}

TEST_P(QuoteIndexPageTest, HotKeysWorkOnlyWhileThePageShows) {
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  auto* container = root.findChild<QuoteIndexContainer*>();
  ASSERT_NE(container->hotKeys(), nullptr);
  EXPECT_TRUE(container->hotKeys()->hotKeysEnabled());
  container->hide();  // another side-bar page shows
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !container->hotKeys()->hotKeysEnabled(); }, 10000));
  container->show();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return container->hotKeys()->hotKeysEnabled(); }, 10000));
}

TEST_P(QuoteIndexPageTest, TheFrameDrawsTheBarTheDividerAndTheOpenPane) {
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  ui::FoldIcon* fold = page->topBar()->foldIcon();
  click(fold, fold->rect().center());
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  const QImage image = root.grab().toImage();
  EXPECT_EQ(page->topBar()->height(), 32);
  EXPECT_EQ(page->topBar()->tabBar()->width(), 400);
  // The bar on the tint colour (over the page), right of the tabs and left of the icons.
  QImage tint(1, 1, QImage::Format_ARGB32_Premultiplied);
  tint.fill(colours.contentBackground);
  QPainter(&tint).fillRect(0, 0, 1, 1, colours.tintBackground);
  EXPECT_EQ(image.pixelColor(600, 2), tint.pixelColor(0, 0));
  // The 1-high divider under the bar.
  EXPECT_EQ(image.pixelColor(600, 32), QColor(colours.primaryDivider));
  // The open pane's left line.
  const QRect right = page->frame()->rightRect();
  EXPECT_EQ(image.pixelColor(right.left(), 400), QColor(colours.primaryDivider));
  const QStringList texts = test::textsOf(test::paintedTexts(page->topBar()->tabBar()));
  EXPECT_TRUE(texts.contains(QStringLiteral("全球指数")));
  // The fold arrow sits at the bar's right end, left of the open pane.
  EXPECT_GT(fold->mapTo(&root, QPoint()).x(), right.left() - 60);
  EXPECT_LT(fold->mapTo(&root, QPoint()).x(), right.left());
}

TEST_P(QuoteIndexPageTest, TheFoldedPaneNeverShowsThroughTheBar) {
  // A detail that paints itself whole in a colour no theme uses.
  const QColor marker(255, 0, 255);
  DetailPageFactories::bindAssetDetailContainer([marker](const QString& symbol, bool, QWidget* parent) -> QWidget* {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("detail:") + symbol);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, marker);
    w->setPalette(palette);
    return w;
  });
  QWidget root;
  QuoteIndexPage* page = show(root);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->frame()->options().showRight);
  ASSERT_NE(page->detail()->stockLayer(), nullptr);
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  QImage tint(1, 1, QImage::Format_ARGB32_Premultiplied);
  tint.fill(colours.contentBackground);
  QPainter(&tint).fillRect(0, 0, 1, 1, colours.tintBackground);
  const QImage image = root.grab().toImage();
  // The bar's right end, over the folded pane, left of the fold arrow.
  const QRect pane = page->frame()->rightRect();
  const QPoint fold = page->topBar()->foldIcon()->mapTo(&root, QPoint());
  int seen = 0;
  for (int x = pane.left() + 4; x < fold.x() - 4; x += 7) {
    for (int y = 2; y < page->topBar()->height() - 2; y += 5) {
      // The tint over the page's background, with nothing of the pane in it.
      EXPECT_EQ(image.pixelColor(x, y), tint.pixelColor(0, 0)) << x << "," << y;
      ++seen;
    }
  }
  EXPECT_GT(seen, 100);
  // The whole folded pane stays covered.
  int markers = 0;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = pane.left(); x <= pane.right(); x += 3) markers += image.pixelColor(x, y) == marker ? 1 : 0;
  }
  EXPECT_EQ(markers, 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, QuoteIndexPageTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::main
