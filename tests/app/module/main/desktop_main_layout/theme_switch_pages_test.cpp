// A theme switch made while a page of the signed-in main window is open, for
// every page the side bar and the quote centre's top tabs reach: the window
// as it was last drawn must match a fresh render of it after the switch to
// dark and after the switch back to light. A widget that keeps colours,
// pixmaps or paths from its build, or sits in a scroll area the window-wide
// repaint misses, shows there in the old theme.
#include "app/core/controller/app_controller.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/news/news_index_container.h"
#include "app/module/main/pages/news/news_index_page.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/main/pages/news/news_index_top_bar.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "support/main_window_app.h"
#include "support/signed_trader.h"
#include "support/test_support.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace qorvi::module::main {
namespace {

using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;
const QString kAccount = QStringLiteral("X93");
// A label or a cell in the old colours is a few hundred pixels of the window.
constexpr double kStaleShare = 0.002;

struct PageCase {
  const char* name;
  const char* barKey;
  // The quote centre's top tab to open as well.
  std::optional<core::QuoteTabCategory> quoteTab = std::nullopt;
  // The tab of the page's position and order tables to open ("证券订单" is 1).
  std::optional<int> orderTab = std::nullopt;
  // A page pushed over the layout then, by its route.
  const char* route = nullptr;
  // The news page's category tab to open.
  std::optional<news::NewsCategory> newsTab = std::nullopt;
  // The workspace's first-use guide runs over the page, its dim layer up.
  bool guide = false;
};

// The window as it is painted now (not a fresh render of it).
QImage shownWindow(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The share of pixels where the window as shown differs from a fresh render
// of it, with a sample of them (one in 16 × 16).
struct Stale {
  double share = 1;
  QList<QPoint> points;
};

// The fresh render starts from a colour no theme uses: a part of the window
// that nothing paints (a widget that claims to be opaque yet fills nothing)
// shows as stale every time, not only when the memory under it happens to
// differ.
QImage freshWindow(QWidget* window) {
  QImage fresh(window->size() * window->devicePixelRatio(), QImage::Format_RGB32);
  fresh.setDevicePixelRatio(window->devicePixelRatio());
  fresh.fill(QColor(255, 0, 255));
  window->render(&fresh);
  fresh.setDevicePixelRatio(1);
  return fresh;
}

Stale staleOf(QWidget* window) {
  const QImage shown = shownWindow(window);
  const QImage fresh = freshWindow(window);
  if (shown.size() != fresh.size()) return {};
  qint64 differ = 0;
  QList<QPoint> points;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      if (distance(a[x], b[x]) <= 24) continue;
      ++differ;
      if (x % 16 == 0 && y % 16 == 0) points << QPoint(x, y);
    }
  }
  return {double(differ) / (double(shown.width()) * shown.height()), points};
}

class ThemeSwitchPagesTest : public testing::TestWithParam<PageCase> {
protected:
  static void SetUpTestSuite() {
    // No sub-window opens here: no spare child process either.
    qputenv("QORVI_NO_SPARE_WINDOW", "1");
    QString error;
    started = MainWindowApp::start(QString(), QString(), &error);
    if (started) {
      // A trader with an account: the trade and assets pages show their
      // positions, orders and figures.
      const qorvi::test::SignedTrader trader =
          qorvi::test::signInTrader(QStringLiteral("86-13800000093"), QStringLiteral("u93"), 93, kAccount);
      started = trader.signedIn && MainWindowApp::finishWorkspaceGuide();
      if (trader.book) {
        trader.book->setHolding(kAccount, {QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                                           QStringLiteral("HKD"), 200, 300, 310});
      }
    }
    if (!started) std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
    // Wide enough for every page's columns side by side.
    if (started) window()->resize(1600, 1000);
  }

  void SetUp() override {
    ASSERT_TRUE(started);
    switchTo(theme::pcLightTheme());
  }
  void TearDown() override {
    custom::CustomGuideManager::shared().closeGuide(true);
    switchTo(theme::pcLightTheme());
    // A pushed page goes again: the next case starts from the layout.
    if (auto* navigator = MainWindowApp::view().findChild<navigator::Navigator*>(); navigator && navigator->canPop()) {
      (void)navigator->pop();
      waitUntil([&] { return !navigator->isAnimating(); }, kWaitMs);
    }
  }

  static QWidget* window() { return MainWindowApp::view().window(); }
  static void switchTo(const theme::ThemeType& type) {
    async::blockingWait(theme::ThemeWindowEvents::changeTheme(theme::AppTheme::instance(), type));
    qorvi::test::drainEvents(10);
  }

  // The widget of type T on screen (and matching `which`), once it is there.
  template <typename T>
  static T* shown(const std::function<bool(const T&)>& which = {}) {
    T* found = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
          for (T* t : MainWindowApp::view().findChildren<T*>()) {
            if (t->isVisible() && (!which || which(*t))) found = t;
          }
          return found != nullptr;
        },
        kWaitMs))
        << T::staticMetaObject.className();
    return found;
  }
  // A real click on tab `index` of `bar`, awaited.
  static void tap(ui::CustomTabBar* bar, int index) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return bar->options().tabController->index() == index; }, kWaitMs));
  }
  template <typename List, typename Value>
  static int indexIn(const List& list, Value value) {
    const auto it = std::find(list.begin(), list.end(), value);
    EXPECT_NE(it, list.end());
    return static_cast<int>(it - list.begin());
  }

  static void open(const PageCase& c) {
    auto* sideBar = MainWindowApp::view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QLatin1String(c.barKey)));
    ASSERT_GE(index, 0);
    QTest::mouseClick(&sideBar->tabs(), Qt::LeftButton, {}, sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([&] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == QLatin1String(c.barKey); },
                          kWaitMs));
    if (c.quoteTab) {
      auto* centre = shown<QuoteIndexPage>();
      ASSERT_NE(centre, nullptr);
      auto* container = MainWindowApp::view().findChild<QuoteIndexContainer*>();
      tap(centre->topBar()->tabBar(), indexIn(container->viewModel().tabs(), *c.quoteTab));
    }
    if (c.orderTab) {
      // The outer tables: positions and orders of stocks and funds.
      auto* tables = shown<tables::TradeOrderPosition>(
          [](const tables::TradeOrderPosition& t) { return t.type() == tables::TradeOrderPositionTabType::all; });
      ASSERT_NE(tables, nullptr);
      tap(tables->tabBar(), *c.orderTab);
    }
    if (c.newsTab) {
      auto* news = shown<NewsIndexPage>();
      ASSERT_NE(news, nullptr);
      auto* container = MainWindowApp::view().findChild<NewsIndexContainer*>();
      tap(news->topBar()->tabBar(), indexIn(container->viewModel().cates(), *c.newsTab));
    }
    if (c.guide) {
      auto* page = shown<custom::CustomPage>();
      ASSERT_NE(page, nullptr);
      custom::CustomGuideManager& guide = custom::CustomGuideManager::shared();
      guide.startGuide(page);
      ASSERT_TRUE(waitUntil([&] { return guide.isShowing() && guide.guideTabId(); }, kWaitMs));
    }
    if (c.route) {
      auto* navigator = MainWindowApp::view().findChild<navigator::Navigator*>();
      ASSERT_NE(navigator, nullptr);
      const auto before = navigator->routes().size();
      (void)controller::AppController::instance()->push(QString::fromLatin1(c.route));
      ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() > before && !navigator->isAnimating(); }, kWaitMs));
    }
    // Open and drawn as it stands before the switch.
    EXPECT_TRUE(waitUntil([] { return staleOf(window()).share < kStaleShare; }, kWaitMs)) << c.name;
  }

  static inline bool started = false;
};

// The widgets under the stale pixels, innermost first, for the failure message.
std::string staleWidgets(QWidget* window, const Stale& stale) {
  QMap<QString, int> where;
  for (QPoint p : stale.points) {
    QStringList chain;
    for (QWidget* w = window->childAt(p); w && chain.size() < 4; w = w->parentWidget())
      chain << QString::fromLatin1(w->metaObject()->className()).section(u':', -1);
    ++where[chain.join(QStringLiteral(" < "))];
  }
  QString out;
  for (auto it = where.begin(); it != where.end(); ++it) out += QStringLiteral("\n  %1 × %2").arg(it.value()).arg(it.key());
  return out.toStdString();
}

TEST_P(ThemeSwitchPagesTest, ASwitchWhileThePageIsOpenReachesAllOfIt) {
  open(GetParam());
  if (HasFatalFailure()) return;
  for (const theme::ThemeType* type : {&theme::pcDarkTheme(), &theme::pcLightTheme()}) {
    switchTo(*type);
    // Live prices repaint cells now and then, and a loaded machine paints
    // late; a stale ground stays, so the least of the looks over two seconds.
    Stale stale;
    for (int look = 0; look < 10 && stale.share >= kStaleShare; ++look) {
      if (look > 0) QTest::qWait(200);
      Stale now = staleOf(window());
      if (now.share < stale.share) stale = std::move(now);
    }
    EXPECT_LT(stale.share, kStaleShare) << GetParam().name << " " << type->name().toStdString() << staleWidgets(window(), stale);
  }
}

const PageCase kPages[] = {
    {"watchlistHome", "home"},
    {"quoteWatchlist", "market", core::QuoteTabCategory::selfSelect},
    {"quoteGlobal", "market", core::QuoteTabCategory::global},
    {"quoteFund", "market", core::QuoteTabCategory::fund},
    {"tradePositions", "trade"},
    {"tradeOrders", "trade", std::nullopt, 1},
    // After the trade page: the account's figures have come.
    {"assets", "asset"},
    {"assetsOrders", "asset", std::nullopt, 1},
    {"financing", "financing"},
    {"news", "info"},
    {"newsColumns", "info", std::nullopt, std::nullopt, nullptr, news::NewsCategory::zhuanLan},
    // No stock in the watchlist yet: the recommendations.
    {"newsWatchlist", "info", std::nullopt, std::nullopt, nullptr, news::NewsCategory::selfSelect},
    {"newsHK", "info", std::nullopt, std::nullopt, nullptr, news::NewsCategory::hk},
    {"newsIpo", "info", std::nullopt, std::nullopt, nullptr, news::NewsCategory::ipo},
    {"newsResearch", "info", std::nullopt, std::nullopt, nullptr, news::NewsCategory::research},
    {"function", "function"},
    {"custom", "custom"},
    {"customGuide", "custom", std::nullopt, std::nullopt, nullptr, std::nullopt, true},
    // The theme page of "我的", where the switch is made.
    {"themeSetting", "asset", std::nullopt, std::nullopt, "/mine/themed-setting"},
};

INSTANTIATE_TEST_SUITE_P(Pages, ThemeSwitchPagesTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvi::module::main
