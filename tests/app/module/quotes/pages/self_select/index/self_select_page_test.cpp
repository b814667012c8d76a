// The self-select home page offscreen: the fold flags and full screen, the
// fund page's bridge call, coming back to "home", the three-pane layout
// table, the fund layers kept across stocks, the right detail per selection
// key, the bottom tabs per kind of security, the company-data rule of the
// hot key, and the page drawn in the light and the dark desktop theme.
#include "app/module/main/pages/quote/hk/index_plate_list_container.h"
#include "app/module/main/pages/quote/hk/market_index_list_view_model.h"
#include "app/module/quotes/pages/self_select/index/bottom_tab_bar.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/refresh/refresh_listener.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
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
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

const QString kFundA = QStringLiteral("HK0000447943.fund");
const QString kFundB = QStringLiteral("HK0000164024.fund");

// A stand-in for the embedded security detail, named by its symbol.
QWidget* fakeDetail(const QString& symbol, bool showKLine, QWidget* parent) {
  auto* label = new QLabel(symbol, parent);
  label->setObjectName(QStringLiteral("detail:") + symbol + QString::fromLatin1(showKLine ? "+kline" : ""));
  return label;
}

void select(const QString& symbol) {
  CurrentStockManager::instance().updateSelectedStock(symbol, {.addToRecentlyViewed = false});
  qorvi::test::drainEvents();
}

class SelfSelectPageTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    DetailPageFactories::bindAssetDetailContainer(fakeDetail);
    CurrentStockManager::instance().resetForTesting();
  }
  void TearDown() override {
    DetailPageFactories::bindAssetDetailContainer({});
    CurrentStockManager::instance().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  hot_keys::test::FakeHotKeysPlatform platform;

  // The container built and shown in `root`, 1600 × 900.
  static SelfSelect* show(QWidget& root) {
    root.resize(1600, 900);
    (new SelfSelectContainer(&root))->resize(root.size());
    root.show();
    qorvi::test::drainEvents();
    auto* page = root.findChild<SelfSelect*>();
    EXPECT_NE(page, nullptr);
    return page;
  }
  static void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    qorvi::test::drainEvents();
  }
};

TEST_P(SelfSelectPageTest, FullScreenFoldsAllFromAPartlyFoldedPageAndUnfoldsAllAfter) {
  SelfSelectViewModel model;
  EXPECT_TRUE(model.showLeftSide() && model.showRightSide() && model.showBottomSide());
  EXPECT_TRUE(model.paneState().shown());
  model.toggleLeft();
  EXPECT_FALSE(model.isFullscreen());
  model.onFullscreen();
  EXPECT_TRUE(model.store().leftHidden.value() && model.store().rightHidden.value() &&
              model.store().bottomHidden.value());
  EXPECT_TRUE(model.isFullscreen());
  EXPECT_FALSE(model.paneState().shown()) << "the right pane's detail is folded away";
  model.onFullscreen();
  EXPECT_FALSE(model.store().leftHidden.value() || model.store().rightHidden.value() ||
               model.store().bottomHidden.value());
  EXPECT_TRUE(model.paneState().shown());
}

TEST_P(SelfSelectPageTest, TheBridgeCallTakesOnlyABooleanAndAnswersNothing) {
  SelfSelectViewModel model;
  struct Case {
    Json params;
    bool bottomHidden;
  };
  const std::vector<Case> cases = {
      {Json::array({true}), true},           {Json::array({false}), false}, {Json::array({true, 1}), true},
      {Json::array({"x"}), true},            {Json::array({1}), true},      {Json::array(), true},
      {Json::object({{"a", false}}), true},  {Json(), true},                {Json::array({false}), false},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(model.onBottomVisibleChange(c.params).is_null()) << c.params.dump();
    EXPECT_EQ(model.store().bottomHidden.value(), c.bottomHidden) << c.params.dump();
  }
}

TEST_P(SelfSelectPageTest, ComingBackToHomeRunsEveryRefreshCallbackAndOtherKeysNothing) {
  int runs = 0;
  auto listener = providers::RefreshListener::create([&runs]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  });
  providers::RefreshManager::shared().register_(listener);
  {
    SelfSelectViewModel model;
    model.listenMainTabChange();
    auto& navigator = main_layout::MainLayoutNavigator::shared();
    navigator.setActiveBarKey(QStringLiteral("market"));
    navigator.setActiveBarKey(QStringLiteral("info"));
    qorvi::test::drainEvents();
    EXPECT_EQ(runs, 0);
    navigator.setActiveBarKey(QStringLiteral("home"));
    qorvi::test::drainEvents();
    EXPECT_EQ(runs, 1);
    model.dispose();
    EXPECT_FALSE(model.isListening());
    navigator.setActiveBarKey(QStringLiteral("market"));
    navigator.setActiveBarKey(QStringLiteral("home"));
    qorvi::test::drainEvents();
    EXPECT_EQ(runs, 1) << "a disposed page no longer listens";
  }
  providers::RefreshManager::shared().unregister(*listener);
}

TEST_P(SelfSelectPageTest, TheCentreEdgesFollowTheFoldsAndTheFullScreenPicture) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  SelfSelectViewModel& model = root.findChild<SelfSelectContainer*>()->viewModel();
  ui::LeftCenterRightKeepLayout* frame = page->frame();
  const int w = frame->width();
  struct Row {
    bool leftHidden, rightHidden;
    int left, right;
  };
  for (const Row& row : {Row{false, false, 320, w - 372}, Row{true, false, 0, w - 372}, Row{false, true, 320, w},
                         Row{true, true, 0, w}}) {
    model.store().leftHidden = row.leftHidden;
    model.store().rightHidden = row.rightHidden;
    qorvi::test::drainEvents();
    EXPECT_EQ(frame->centerRect().left(), row.left) << row.leftHidden << row.rightHidden;
    EXPECT_EQ(frame->centerRect().right() + 1, row.right) << row.leftHidden << row.rightHidden;
    EXPECT_EQ(frame->leftRect().width(), 320) << "the folded list stays built";
    EXPECT_EQ(frame->rightRect().width(), 372);
  }
  model.store().leftHidden = false;
  model.store().rightHidden = false;
  CenterScrollView* column = page->centre();
  ASSERT_NE(column, nullptr);
  CenterTopBar* bar = column->topBar();
  EXPECT_EQ(bar->picture(), CenterTopBar::kFullscreenPicture);
  // The left fold button of the bar folds the list.
  click(bar->leftFold());
  EXPECT_TRUE(model.store().leftHidden.value());
  EXPECT_EQ(frame->centerRect().left(), 0);
  click(bar->fullscreenButton());
  EXPECT_TRUE(model.isFullscreen());
  EXPECT_EQ(bar->picture(), CenterTopBar::kExitFullscreenPicture);
  EXPECT_EQ(column->bottomRect().height(), 32) << "only the strip stays";
  // Any one fold button leaves full screen.
  click(bar->rightFold());
  EXPECT_FALSE(model.isFullscreen());
  EXPECT_EQ(bar->picture(), CenterTopBar::kFullscreenPicture);
  click(column->bottomFold());
  EXPECT_EQ(column->bottomRect().height(), 284);
  EXPECT_EQ(column->klineRect().top(), 32);
  EXPECT_EQ(column->klineRect().bottom() + 1, column->height() - 284);
}

TEST_P(SelfSelectPageTest, FundStockFundKeepsOneBrowserPerFundLayerAndRepointsIt) {
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->centreFund()->webView(), nullptr) << "nothing before the first fund";
  EXPECT_EQ(page->rightFund()->webView(), nullptr);

  select(kFundA);
  webview::DesktopWebView* centre = page->centreFund()->webView();
  webview::DesktopWebView* right = page->rightFund()->webView();
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(page->centreFund()->address(), FundUtils::getDeskDetailUrl(kFundA));
  EXPECT_TRUE(page->centreFund()->address().endsWith(u"/desk_detail/HK0000447943"));
  EXPECT_EQ(page->rightFund()->address(), FundUtils::getNoEarningDetailUrl(kFundA));
  EXPECT_TRUE(page->rightFund()->address().endsWith(u"/detail/HK0000447943?earning=off"));
  EXPECT_FALSE(page->centreStockLayer()->isVisible()) << "the fund page shows through";
  EXPECT_EQ(page->centre(), nullptr);

  select(QStringLiteral("00700.HK"));
  EXPECT_TRUE(page->centreStockLayer()->isVisible());
  ASSERT_NE(page->centre(), nullptr);
  EXPECT_EQ(page->centreFund()->webView(), centre) << "a stock leaves the fund page as it was";
  EXPECT_EQ(page->centreFund()->address(), FundUtils::getDeskDetailUrl(kFundA));

  select(kFundB);
  EXPECT_EQ(page->centreFund()->webView(), centre);
  EXPECT_EQ(page->rightFund()->webView(), right);
  EXPECT_EQ(centre->url(), FundUtils::getDeskDetailUrl(kFundB));
  EXPECT_EQ(right->url(), FundUtils::getNoEarningDetailUrl(kFundB));
  EXPECT_EQ(root.findChildren<webview::DesktopWebView*>().size(), 2);

  // An id that makes no address keeps the last fund's page.
  select(QStringLiteral("HK00/../x?y=1.fund"));
  EXPECT_EQ(centre->url(), FundUtils::getDeskDetailUrl(kFundB));
}

TEST_P(SelfSelectPageTest, TheSameStockKeepsTheRightDetailAndAnotherResetsTheCentre) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  RightStockDetail* detail = page->rightDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->width(), 372);
  ASSERT_NE(detail->detail(), nullptr);
  EXPECT_EQ(detail->detail()->objectName(), QStringLiteral("detail:00700.HK")) << "no small K-line on the right";
  QWidget* inner = detail->detail();
  CenterScrollView* column = page->centre();
  column->tabBar()->controller()->setIndex(3);
  qorvi::test::drainEvents();
  EXPECT_EQ(column->selectedTab(), 3);

  select(QStringLiteral("00700.HK"));
  EXPECT_EQ(detail->detail(), inner) << "the same selection key keeps the detail";
  EXPECT_EQ(page->centre(), column);

  select(QStringLiteral("09988.HK"));
  ASSERT_NE(page->rightDetail()->detail(), nullptr);
  EXPECT_EQ(page->rightDetail()->detail()->objectName(), QStringLiteral("detail:09988.HK"));
  ASSERT_NE(page->centre(), nullptr);
  EXPECT_EQ(page->centre()->selectedTab(), 0) << "a new column starts on the first tab";
  EXPECT_EQ(page->centre()->tabBar()->controller()->index(), 0);
}

TEST_P(SelfSelectPageTest, TheBottomTabsFollowTheKindOfSecurity) {
  struct Row {
    QString symbol;
    QStringList tabs;
  };
  const std::vector<Row> rows = {
      {QStringLiteral("00700.HK"), {"资金流向", "轮证", "新闻", "公告", "研报"}},
      {QStringLiteral("AAPL.US"), {"资金流向", "新闻", "公告", "研报"}},
  };
  QWidget root;
  SelfSelect* page = nullptr;
  for (const Row& row : rows) {
    select(row.symbol);
    if (!page) page = show(root);
    ASSERT_NE(page->centre(), nullptr) << row.symbol.toStdString();
    EXPECT_EQ(page->centre()->tabBar()->tabs(), row.tabs) << row.symbol.toStdString();
  }
  EXPECT_EQ(BottomTabBar::tabs(true, true, &root), (QStringList{"成分股", "轮证"}));
  EXPECT_EQ(BottomTabBar::tabs(true, false, &root), (QStringList{"成分股"}));
  EXPECT_FALSE(CenterScrollView::isShowWarrant(QStringLiteral("AAPL.US"), core::MarketType::us));
  EXPECT_TRUE(CenterScrollView::isShowWarrant(QStringLiteral("00700.HK"), core::MarketType::hk));
}

// A language switch relabels the painted bottom tabs where they stand, the
// selected tab kept, and back again.
TEST_P(SelfSelectPageTest, TheBottomTabsFollowALanguageSwitch) {
  l10n::L10nProvider& language = l10n::L10nProvider::shared();
  const l10n::AppLocale chosen = language.locale();
  const auto restore = qScopeGuard([&] { language.setLocale(chosen); });
  language.setLocale(l10n::AppLocale::zhCN());
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterScrollView* column = page->centre();
  ASSERT_NE(column, nullptr);
  column->tabBar()->controller()->setIndex(2);
  qorvi::test::drainEvents();
  const auto painted = [&] { return qorvi::test::textsOf(qorvi::test::paintedTexts(column->tabBar()->bar())); };
  const QStringList simplified{"资金流向", "轮证", "新闻", "公告", "研报"};
  const QStringList traditional{"資金流向", "輪證", "新聞", "公告", "研報"};
  EXPECT_EQ(painted(), simplified);
  language.setLocale(l10n::AppLocale::zhHK());
  qorvi::test::drainEvents();
  EXPECT_EQ(painted(), traditional);
  EXPECT_EQ(column->tabBar()->controller()->index(), 2);
  EXPECT_EQ(column->selectedTab(), 2);
  language.setLocale(l10n::AppLocale::zhCN());
  qorvi::test::drainEvents();
  EXPECT_EQ(painted(), simplified);
}

TEST_P(SelfSelectPageTest, OnlyTheSelectedTabsPanelExistsAndFoldingDiscardsIt) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  SelfSelectViewModel& model = root.findChild<SelfSelectContainer*>()->viewModel();
  CenterScrollView* column = page->centre();
  ASSERT_NE(column, nullptr);
  using P = CenterScrollView::Panel;
  EXPECT_EQ(CenterScrollView::panels(false, true), (std::vector<P>{P::fundFlows, P::warrants, P::news, P::notice, P::research}));
  EXPECT_EQ(CenterScrollView::panels(true, false), (std::vector<P>{P::constituents}));
  EXPECT_NE(qobject_cast<FundFlowsContainer*>(column->panel()), nullptr) << "the first tab's panel";
  EXPECT_EQ(column->panel()->geometry().height(), 252);
  column->tabBar()->controller()->setIndex(1);
  qorvi::test::drainEvents();
  EXPECT_NE(qobject_cast<WarrantListContainer*>(column->panel()), nullptr);
  EXPECT_EQ(root.findChildren<FundFlowsContainer*>().size(), 0) << "a panel that is left is discarded";
  column->tabBar()->controller()->setIndex(2);
  qorvi::test::drainEvents();
  EXPECT_NE(qobject_cast<ui::LoadMoreContainer*>(column->panel()), nullptr) << "the news list in its scroll view";
  QPointer<QWidget> news = column->panel();
  model.toggleBottom();
  qorvi::test::drainEvents();
  EXPECT_TRUE(news.isNull()) << "folding discards the panel";
  EXPECT_EQ(column->panel(), nullptr);
  model.toggleBottom();
  qorvi::test::drainEvents();
  ASSERT_NE(column->panel(), nullptr);
  EXPECT_NE(column->panel(), news.data());
  EXPECT_NE(qobject_cast<ui::LoadMoreContainer*>(column->panel()), nullptr) << "unfolding builds the same tab anew";
}

TEST_P(SelfSelectPageTest, AnIndexShowsItsConstituentsWithoutRowsForTheBasicLevel) {
  CenterScrollView::setConstituentPanelBuilder([](const QString& symbol, QWidget* parent) -> QWidget* {
    return new main::IndexPlateListContainer(symbol, parent);
  });
  CurrentStockManager::instance().updateSelectedStock(QStringLiteral("HSI.HK"),
                                                      {.addToRecentlyViewed = false, .targetType = core::AssetTargetType::INDEX});
  qorvi::test::drainEvents();
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterScrollView* column = page->centre();
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->tabBar()->tabs(), (QStringList{"成分股", "轮证"}));
  auto* list = qobject_cast<main::IndexPlateListContainer*>(column->panel());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model().pageSizeWithoutPermission(), 0);
  column->tabBar()->controller()->setIndex(1);
  qorvi::test::drainEvents();
  EXPECT_NE(qobject_cast<WarrantListContainer*>(column->panel()), nullptr);
  CenterScrollView::setConstituentPanelBuilder({});
}

TEST_P(SelfSelectPageTest, TheCompanyDataKeyOpensOnlyForItsKinds) {
  using K = core::AssetTargetType;
  struct Row {
    QString symbol;
    K kind;
    bool opens;
  };
  for (const Row& row : {Row{"00700.HK", K::stock, true}, Row{"900901.SH", K::bStock, true},
                         Row{"00823.HK", K::trust, true}, Row{"SPY.US", K::etf, true}, Row{"02800.HK", K::etf, false},
                         Row{"HSI.HK", K::INDEX, false}, Row{"12345.HK", K::warrant, false},
                         Row{"BK1001.HK", K::plate, false}, Row{"X.US", K::etn, false}, Row{"Y.US", K::bond, false},
                         Row{"00700.HK", K::unknown, false}, Row{kFundA, K::stock, false}}) {
    EXPECT_EQ(self_select::F10Window::opensFor(row.symbol, row.kind), row.opens) << row.symbol.toStdString();
  }
}

TEST_P(SelfSelectPageTest, HotKeysWorkOnlyWhileThePageShowsAndThePaneStateIsOffered) {
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  auto* container = root.findChild<SelfSelectContainer*>();
  ASSERT_NE(container->hotKeys(), nullptr);
  EXPECT_TRUE(container->hotKeys()->hotKeysEnabled());
  auto* pane = state::maybeRead<DetailPaneState>(page);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->barKey(), QStringLiteral("home"));
  container->onHotKey(QStringLiteral("fullScreenStock"));
  EXPECT_TRUE(container->viewModel().isFullscreen());
  EXPECT_FALSE(pane->shown());
  container->hide();  // another side-bar page shows
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !container->hotKeys()->hotKeysEnabled(); }, 10000));
  container->show();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return container->hotKeys()->hotKeysEnabled(); }, 10000));
}

TEST_P(SelfSelectPageTest, TheTopBarShowsCodeNameAndTheDividers) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterTopBar* bar = page->centre()->topBar();
  EXPECT_EQ(bar->height(), 32);
  EXPECT_TRUE(bar->titleText().startsWith(u"00700")) << bar->titleText().toStdString();
  EXPECT_EQ(CenterTopBar::commands(core::AssetTargetType::INDEX),
            (std::vector<quote::MessageReqCmd>{quote::MessageReqCmd::subscribeIndexQuote,
                                               quote::MessageReqCmd::subscribeStockStatus}));
  EXPECT_EQ(CenterTopBar::commands(core::AssetTargetType::warrant).size(), 3u);
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  const QImage image = root.grab().toImage();
  const QPoint barOrigin = bar->mapTo(&root, QPoint());
  EXPECT_EQ(image.pixelColor(barOrigin.x() + 200, barOrigin.y() + 31), QColor(colours.primaryDivider));
  const QRect right = page->frame()->rightRect();
  EXPECT_EQ(image.pixelColor(right.left(), 400), QColor(colours.primaryDivider)) << "the right pane's divider";
  const QStringList texts = test::textsOf(test::paintedTexts(page->centre()->tabBar()->bar()));
  EXPECT_TRUE(texts.contains(QStringLiteral("资金流向")));
}

TEST_P(SelfSelectPageTest, ABurstOfQuoteChangesRepaintsTheTopBarOncePerFrame) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterTopBar* bar = page->centre()->topBar();
  quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.HK"));
  if (!cached->snapshot) cached->snapshot = std::make_shared<quote::SnapshotModel>();
  qorvi::test::drainEvents();
  const int before = bar->repaints();
  for (int i = 1; i <= 200; ++i) {
    cached->snapshot->change = i * 0.01;
    bar->refreshQuote();
  }
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return bar->repaints() > before; }, 2000));
  QTest::qWait(3 * CenterTopBar::kFrameMs);
  EXPECT_LE(bar->repaints() - before, 2) << "one frame for the burst";
  const QStringList figures = bar->figures();
  ASSERT_EQ(figures.size(), 3);
  EXPECT_TRUE(figures.at(1).contains(u"2.00")) << figures.at(1).toStdString() << " shows the last change";
  cached->snapshot->change.reset();
}

TEST_P(SelfSelectPageTest, TheTopBarFiguresTakeTheRiseFallOrFlatColour) {
  select(QStringLiteral("00700.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterTopBar* bar = page->centre()->topBar();
  quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.HK"));
  if (!cached->snapshot) cached->snapshot = std::make_shared<quote::SnapshotModel>();
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  struct Row {
    std::optional<double> change;
    QColor colour;
  };
  for (const Row& row : {Row{1.2, colours.raiseFall(1.2)}, Row{-0.8, colours.raiseFall(-0.8)},
                         Row{0.0, colours.raiseFall(0.0)}, Row{std::nullopt, colours.raiseFall(std::nullopt)}}) {
    cached->snapshot->change = row.change;
    bar->refreshQuote();
    QTest::qWait(3 * CenterTopBar::kFrameMs);
    EXPECT_EQ(bar->figureColor(), row.colour) << row.change.value_or(-999);
    const QImage image = bar->grab().toImage();
    bool figureColourPainted = false;
    for (int x = 32; x < bar->width() - 60 && !figureColourPainted; ++x) {
      for (int y = 8; y < 24 && !figureColourPainted; ++y) figureColourPainted = image.pixelColor(x, y) == row.colour;
    }
    EXPECT_TRUE(figureColourPainted || row.colour == colours.raiseFall(std::nullopt)) << row.change.value_or(-999);
  }
  cached->snapshot->change.reset();
}

TEST_P(SelfSelectPageTest, AGreyMarketSecurityShowsItsGreyQuoteAndSubscribesNothing) {
  auto& grey = quote::GreyMarketQuoteProvider::shared().states();
  grey.quoteList = QList<quote::GreyMarketQuote>{
      quote::GreyMarketQuote::fromJson(Json{{"stockCode", "02359.HK"}, {"stockName", "暗盘股"}})};
  select(QStringLiteral("02359.HK"));
  QWidget root;
  SelfSelect* page = show(root);
  ASSERT_NE(page, nullptr);
  CenterTopBar* bar = page->centre()->topBar();
  EXPECT_TRUE(bar->isGrey());
  EXPECT_EQ(bar->subscription(), nullptr) << "no quote pushes for a grey-market security";
  // The list gone (a new day): the same bar subscribes.
  grey.quoteList = QList<quote::GreyMarketQuote>();
  qorvi::test::drainEvents();
  EXPECT_FALSE(bar->isGrey());
  EXPECT_NE(bar->subscription(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, SelfSelectPageTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::quotes
