// The financing page: the fund its right pane shows for the current
// security, folding and unfolding the pane, and the frame in the light and
// the dark desktop theme.
#include "app/module/main/pages/financing/financing_page.h"

#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "async/blocking_wait.h"
#include "app_theme/themes.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "support/painted_texts.h"
#include "support/scripted_browser.h"
#include "webview/cef_web_view_controller.h"
#include "support/test_support.h"

#include <QImage>
#include <QJSEngine>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

const QString kFund = QStringLiteral("HK0000447943");

TEST(FinancingDetail, TheFundOfThePaneFollowsTheKindOfTheCurrentSecurity) {
  struct Case {
    const char* fundPart;
    const char* symbol;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"HK0000447943", "00700.HK", kFund},        // a stock: the state's fund
      {" HK0000447943 ", "AAPL.US", kFund},       // trimmed
      {"--", "00700.HK", std::nullopt},           // no fund known
      {"", "00700.HK", std::nullopt},
      {"HK0000447943", "HK0000164024", QStringLiteral("HK0000164024")},  // a fund is current
      {"HK0000447943", "--", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + "|" + c.fundPart);
    EXPECT_EQ(resolveFinancingDetailAssetId(QString::fromUtf8(c.fundPart), QString::fromUtf8(c.symbol)), c.expected);
  }
}

class FinancingPageTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    current().resetForTesting();
  }
  void TearDown() override {
    current().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  static CurrentStockManager& current() { return CurrentStockManager::instance(); }
  static void pick(const QString& symbol) {
    current().updateSelectedStock(symbol, {.addToRecentlyViewed = false});
    qorvi::test::drainEvents();
  }
  static void fold(FinancingPage* shown) {
    ui::FoldIcon* icon = shown->header()->foldIcon();
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    qorvi::test::drainEvents();
  }
  // The page built and shown in `root`, 1200 × 700.
  static FinancingPage* show(QWidget& root) {
    root.resize(1200, 700);
    FinancingContainer::build(&root)->resize(root.size());
    root.show();
    qorvi::test::drainEvents();
    auto* built = root.findChild<FinancingPage*>();
    EXPECT_NE(built, nullptr);
    return built;
  }
};

TEST_P(FinancingPageTest, ThePaneShowsTheCurrentFundAndFoldingDropsItsPage) {
  pick(QStringLiteral("00700.HK"));
  QWidget root;
  FinancingPage* shown = show(root);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->detailPane(), nullptr);
  // A stock and no fund known: the pane stays empty.
  EXPECT_EQ(shown->detailPane()->detail(), nullptr);
  EXPECT_TRUE(shown->home()->url().value_or(QString()).endsWith(QStringLiteral("/funds/desk_home")));

  // A fund becomes current: its detail page, under its own key.
  pick(kFund);
  webview::DesktopWebView* detail = shown->detailPane()->detail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(shown->detailPane()->pageKey(), QStringLiteral("fund-detail-") + kFund);
  EXPECT_EQ(detail->url().value_or(QString()), FundUtils::getDetailUrl(kFund));

  // Folding removes the page; a fund picked while folded unfolds the pane.
  fold(shown);
  qorvi::test::drainEvents();
  EXPECT_EQ(shown->detailPane(), nullptr);
  EXPECT_FALSE(shown->layout3()->options().showRight);
  EXPECT_FALSE(shown->header()->foldIcon()->expanded());
  pick(QStringLiteral("HK0000164024"));
  ASSERT_NE(shown->detailPane(), nullptr);
  EXPECT_TRUE(shown->layout3()->options().showRight);
  EXPECT_EQ(shown->detailPane()->pageKey(), QStringLiteral("fund-detail-HK0000164024"));
  // A stock does not unfold it.
  fold(shown);
  qorvi::test::drainEvents();
  pick(QStringLiteral("00005.HK"));
  EXPECT_EQ(shown->detailPane(), nullptr);
}

// While a stock is current the pane shows the fund the state started with.
TEST_P(FinancingPageTest, AnotherStockKeepsTheFundPageOfTheState) {
  FinancingDetailPane pane;
  pane.resize(375, 600);
  pane.follow(QStringLiteral("00700.HK|") + kFund);
  const QPointer<webview::DesktopWebView> first = pane.detail();
  ASSERT_TRUE(first);
  EXPECT_EQ(pane.pageKey(), QStringLiteral("fund-detail-") + kFund);
  EXPECT_EQ(first->geometry(), pane.rect());
  pane.follow(QStringLiteral("09988.HK|") + kFund);
  EXPECT_EQ(pane.keyText(), QStringLiteral("09988.HK|") + kFund);
  EXPECT_EQ(pane.detail(), first.data()) << "the same fund keeps its page";
  pane.follow(QStringLiteral("00005.HK|--"));
  EXPECT_EQ(pane.detail(), nullptr);
  // A fund id that is no ISIN shows no page.
  pane.follow(QStringLiteral("HK00/../x?y|--"));
  EXPECT_EQ(pane.detail(), nullptr);
}

TEST_P(FinancingPageTest, TheFrameDrawsItsHeaderAndThePaneDivider) {
  QWidget root;
  FinancingPage* shown = show(root);
  ASSERT_NE(shown, nullptr);
  const theme::CustomColor& colours = theme::AppTheme::of(nullptr).color();
  const QImage image = root.grab().toImage();
  // The header: 32 high on the tint (drawn over the page background), its
  // title and tip painted.
  EXPECT_EQ(shown->header()->height(), 32);
  QImage header(shown->header()->size(), QImage::Format_ARGB32_Premultiplied);
  header.fill(colours.background);
  shown->header()->render(&header, {}, {}, QWidget::DrawChildren);
  QImage tint(1, 1, QImage::Format_ARGB32_Premultiplied);
  tint.fill(colours.background);
  QPainter(&tint).fillRect(0, 0, 1, 1, colours.tintBackground);
  EXPECT_EQ(header.pixelColor(4, 2), tint.pixelColor(0, 0));
  const QStringList texts = test::textsOf(test::paintedTexts(shown->header()));
  const l10n::L10n l10n = l10n::L10n::of(nullptr);
  EXPECT_TRUE(texts.contains(l10n.fund_home_overview()));
  EXPECT_TRUE(texts.contains(l10n.fund_home_tips()));
  // The right pane: 375 wide, a divider on its left edge over the page background.
  const QRect right = shown->layout3()->rightRect();
  EXPECT_EQ(right.width(), 375);
  EXPECT_EQ(right.right(), 1199);
  EXPECT_EQ(image.pixelColor(right.left(), 300), colours.primaryDivider);
  // The fold arrow and the refresh button sit at the header's right end.
  EXPECT_GT(shown->header()->foldIcon()->geometry().left(), shown->header()->refreshButton()->geometry().right());
  EXPECT_EQ(shown->header()->refreshButton()->width(), 18);
}

// The header's refresh reaches the fund home page as the app's custom event,
// which the page hears like the broker's own page does.
TEST(FinancingRefresh, TheRefreshReachesTheHomePageAsItsCustomEvent) {
  qorvi::test::ScriptedBrowser* browser = &qorvi::test::ScriptedBrowser::instance();
  webview::resetWebViewEngineForTest();
  host::setDefaultMessenger(&browser->app);
  native_bridge::DevicePlatform::setInstance(std::make_shared<qorvi::test::FakeDevice>());
  QStringList scripts;
  qint64 lastId = 0;
  browser->native.setMethodCallHandler([&](const host::MethodCall& call, const host::MethodResult& r) {
    if (call.method == QLatin1String("init")) {
      r.success(++lastId);
    } else {
      if (call.method == QLatin1String("executeJavaScript")) {
        scripts << QString::fromStdString(call.arguments.at(1).get<std::string>());
      }
      r.success();
    }
  });
  {
    QWidget root;
    root.resize(1200, 700);
    FinancingContainer::build(&root)->resize(root.size());
    root.show();
    auto* page = root.findChild<FinancingPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->home()->loadState() == 1; }, 5000));
    const int before = int(scripts.size());
    ui::RefreshLoadingButton* refresh = page->header()->refreshButton();
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return scripts.size() > before; }, 5000));
    EXPECT_TRUE(refresh->isSpinning()) << "at least two seconds";

    // The stand-in fund home page's listener, counting refreshes.
    QJSEngine js;
    ASSERT_FALSE(js.evaluate(QStringLiteral(R"(
      var timers = [];
      function setTimeout(fn) { timers.push(fn); }
      var console = { error: function (m) { throw new Error(m); } };
      function CustomEvent(type, init) { this.type = type; this.detail = init.detail; }
      var listeners = {};
      var refreshes = 0, last = null;
      var window = {
        addEventListener: function (t, f) { (listeners[t] = listeners[t] || []).push(f); },
        dispatchEvent: function (e) { (listeners[e.type] || []).forEach(function (f) { f(e); }); }
      };
      window.addEventListener('onAppWebViewPostMessage', function (e) {
        last = e.detail; if (e.detail.message === 'REFRESH') refreshes++;
      });
    )")).isError());
    ASSERT_FALSE(js.evaluate(scripts.last()).isError());
    ASSERT_FALSE(js.evaluate(QStringLiteral("timers.forEach(function (f) { f(); });")).isError());
    EXPECT_EQ(js.evaluate(QStringLiteral("refreshes")).toInt(), 1);
    EXPECT_EQ(js.evaluate(QStringLiteral("last.route")).toString(), QStringLiteral("fund/overview"));
  }
  webview::resetWebViewEngineForTest();
  browser->native.setMethodCallHandler({});
  host::setDefaultMessenger(nullptr);
  native_bridge::DevicePlatform::setInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, FinancingPageTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::main
