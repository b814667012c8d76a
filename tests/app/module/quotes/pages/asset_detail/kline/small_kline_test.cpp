// The security detail's compact K-line panel offscreen: the period it shows,
// where the bar's choices go, the pad under the chart, the chart's compact
// set-up, controller and key across new securities, the double click, the
// arrow keys while visible, and how it draws in both themes.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/quotes/pages/asset_detail/kline/small_kline.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_switch_style.h"
#include "app_theme/small_kline_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;
using core::MarketType;
using module::kline::KLineSwitch;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using T = profile::KLineType;
using Kind = KLineSwitch::ElementKind;

class SmallKLineTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    KLineSettingPreference::detach();
  }
  void TearDown() override {
    panels.clear();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  void attachStore(const KLineSettingModel& initial = {}) {
    KLineSettingPreference::attach(prefs);
    KLineSettingPreference::shared()->setValue(initial);
  }
  [[nodiscard]] static KLineSettingModel stored() { return KLineSettingPreference::lastValue(); }

  SmallKLine* make(const QString& symbol, MarketType market, AssetTargetType type = AssetTargetType::stock,
                   std::optional<base::LoadableKey> key = std::nullopt, bool show = true) {
    panels.push_back(std::make_unique<SmallKLine>(symbol, type, market, QMargins(0, 0, 0, 8), std::move(key)));
    SmallKLine* panel = panels.back().get();
    panel->resize(900, 340);
    if (show) {
      panel->show();
      test::drainEvents();
    }
    return panel;
  }
  static void tapItem(SmallKLine* s, T type) {
    const auto& elements = s->switchBar()->elements();
    const auto* e = s->switchBar()->element(Kind::item, type);
    ASSERT_NE(e, nullptr) << utils::enumName(type);
    s->switchBar()->tapElement(static_cast<int>(e - elements.data()));
  }
  static void chooseIn(SmallKLine* s, Kind menu, const QString& title) {
    for (const auto& item : s->switchBar()->menuItems(menu)) {
      if (item.title == title) return item.onItemTap();
    }
    ADD_FAILURE() << "no entry " << title.toStdString();
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::vector<std::unique_ptr<SmallKLine>> panels;
};

TEST_F(SmallKLineTest, TimeSharingPhasesShowOnlyForUsSecuritiesWithPhases) {
  attachStore(KLineSettingModel({.kLineType = T::preTimeSharing}));
  struct Case {
    const char* symbol;
    MarketType market;
    AssetTargetType type;
    T shown;
  };
  const Case cases[] = {
      {"00700.hk", MarketType::hk, AssetTargetType::stock, T::timeSharing},
      {".DJI.us", MarketType::us, AssetTargetType::INDEX, T::timeSharing},
      {"AAPL.us", MarketType::us, AssetTargetType::stock, T::preTimeSharing},
  };
  for (const Case& c : cases) {
    SmallKLine* s = make(QString::fromLatin1(c.symbol), c.market, c.type);
    EXPECT_EQ(s->displayType(), c.shown) << c.symbol;
    EXPECT_EQ(s->switchBar()->inputs().currentType, c.shown) << c.symbol;
    EXPECT_EQ(state::environmentOr<T>(s->switchBar(), T::dayKLine), c.shown) << c.symbol;
  }
}

TEST_F(SmallKLineTest, ChoicesOfTheBarGoToTheStoredSettings) {
  SmallKLine* early = make("AAPL.us", MarketType::us);
  tapItem(early, T::weekKLine);  // still loading: dropped
  attachStore();
  SmallKLine* s = make("AAPL.us", MarketType::us);
  tapItem(s, T::weekKLine);
  EXPECT_EQ(stored().kLineType, T::weekKLine);
  // Every panel that follows the settings follows the choice (on its own
  // turn of the loop: waited for, not counted in turns).
  EXPECT_TRUE(test::waitUntil([&] { return early->displayType() == T::weekKLine; }))
      << utils::enumName(early->displayType());

  chooseIn(s, Kind::phaseMenu, "盘后分时");
  EXPECT_EQ(stored().kLineType, T::postTimeSharing);
  EXPECT_EQ(stored().usMarketDefaultPhasedKLineType, T::postTimeSharing);
  chooseIn(s, Kind::periodMenu, "4小时");
  EXPECT_EQ(stored().kLineType, T::minute240);
  EXPECT_EQ(stored().portraitDefaultKLineType, T::minute240);
  EXPECT_EQ(stored().usMarketDefaultPhasedKLineType, T::postTimeSharing);
  chooseIn(s, Kind::restorationMenu, "后复权");
  EXPECT_EQ(stored().restoration, profile::Restoration::post);
  EXPECT_TRUE(s->switchBar()->inputs().showScaleButtons);
}

TEST_F(SmallKLineTest, ThePadFollowsTheStoredPeriod) {
  attachStore(KLineSettingModel({.kLineType = T::fiveDay}));
  SmallKLine* s = make("00700.hk", MarketType::hk);
  EXPECT_NE(qobject_cast<module::kline::TimeSharingSettingPad*>(s->pad()), nullptr);
  EXPECT_EQ(s->pad()->parentWidget()->height(), 26);
  tapItem(s, T::dayKLine);
  EXPECT_NE(qobject_cast<module::kline::KLineSettingPad*>(s->pad()), nullptr);
  tapItem(s, T::timeSharing);
  EXPECT_NE(qobject_cast<module::kline::TimeSharingSettingPad*>(s->pad()), nullptr);
}

TEST_F(SmallKLineTest, TheChartIsCompactAndFixedInHeight) {
  attachStore();
  SmallKLine* s = make("00700.hk", MarketType::hk);
  const auto p = s->chart()->params();
  EXPECT_EQ(p.mainHeight, 202);
  EXPECT_EQ(p.secondaryRatio, 0.25);
  EXPECT_EQ(p.theme.headerTextSize, 11);
  EXPECT_FALSE(p.fullScreenEnabled);
  EXPECT_EQ(p.config, qorvi::kline::kCompactKLineConfig);
  EXPECT_TRUE(p.config.fixedMainHeight);
  EXPECT_EQ(p.controller, s->state()->_klineController);
  EXPECT_EQ(p.symbol, "00700.hk");
  EXPECT_EQ(s->state()->_animatedController->value(), 0);
}

TEST_F(SmallKLineTest, ANewSecurityGetsANewControllerAndKeyAnotherKindKeepsThem) {
  attachStore();
  base::LoadableKey key;
  SmallKLine* s = make("00700.hk", MarketType::hk, AssetTargetType::stock, key);
  EXPECT_EQ(key.currentWidget(), s);
  QPointer<qorvi::kline::KlineChartController> first = s->state()->_klineController;
  const int firstKey = s->state()->_klineKey;

  s->setArguments("00700.hk", AssetTargetType::etf, MarketType::hk);
  s->setArguments("00700.hk", AssetTargetType::stock, MarketType::us);
  EXPECT_EQ(s->state()->_klineController, first);
  EXPECT_EQ(s->state()->_klineKey, firstKey);

  s->setArguments("00005.hk", AssetTargetType::stock, MarketType::hk);
  EXPECT_TRUE(first.isNull());
  EXPECT_NE(s->state()->_klineKey, firstKey);
  EXPECT_EQ(s->chart()->params().controller, s->state()->_klineController);
  EXPECT_EQ(s->chart()->params().symbol, "00005.hk");
  EXPECT_EQ(s->state()->_klineController->state(), s->chart());
  // A load without a loaded chart completes.
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
  // Without a controller to refresh, the load fails and says so.
  delete s->state()->_klineController.data();
  EXPECT_FALSE(async::blockingWait(key.currentState()->loadData()));
}

TEST_F(SmallKLineTest, ADoubleClickMakesTheSecurityCurrentAndShowsHome) {
  attachStore();
  SmallKLine* s = make("00388.hk", MarketType::hk);
  s->show();
  test::drainEvents();
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  int positioned = 0;
  auto sub = CurrentStockManager::instance().positioningStream().stream().listen([&](const bool&) { ++positioned; });
  QWidget* target = s->chart();
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &dbl);
  test::drainEvents();
  EXPECT_EQ(CurrentStockManager::instance().symbol(), "00388.hk");
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), "home");
  EXPECT_EQ(positioned, 1);
}

TEST_F(SmallKLineTest, TheArrowKeysActOnlyWhileThePanelIsVisible) {
  attachStore();
  SmallKLine* s = make("00700.hk", MarketType::hk, AssetTargetType::stock, std::nullopt, false);
  EXPECT_FALSE(s->hotkeyContainer()->isKeysEnabled());
  s->show();
  EXPECT_TRUE(s->hotkeyContainer()->isKeysEnabled());
  s->hide();
  EXPECT_FALSE(s->hotkeyContainer()->isKeysEnabled());
}

TEST_F(SmallKLineTest, PaintedInBothThemes) {
  attachStore(KLineSettingModel({.kLineType = T::dayKLine}));
  SmallKLine* s = make("00700.hk", MarketType::hk);
  s->show();
  theme::AppTheme& appTheme = theme::AppTheme::of(s);
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
  };
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    test::drainEvents();
    const QImage image = s->grab().toImage();
    const auto sw = theme::KLineSwitchStyle::build(appTheme.color());
    const QRect bar(s->switchBar()->mapTo(s, QPoint(0, 0)), s->switchBar()->size());
    EXPECT_EQ(bar.height(), 32);
    EXPECT_TRUE(near(image.pixelColor(bar.center().x(), bar.top() + 2), sw.background, 3));
    const auto* current = s->switchBar()->element(Kind::item, T::dayKLine);
    ASSERT_NE(current, nullptr);
    bool accent = false;
    const QRect item = current->rect.toAlignedRect().translated(bar.topLeft());
    for (int x = item.left(); x <= item.right() && !accent; ++x) {
      for (int y = item.top(); y <= item.bottom() && !accent; ++y) accent = near(image.pixelColor(x, y), sw.accent, 40);
    }
    EXPECT_TRUE(accent);
    // The panel colour in the bottom margin.
    EXPECT_TRUE(near(image.pixelColor(s->width() / 2, s->height() - 3),
                     theme::SmallKLineStyle::build(appTheme.color()).background, 3));
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes
