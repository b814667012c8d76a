// The K-line section: where each choice of the bar and the pads is written
// (the host's subject, else the stored settings, else nowhere), the two
// period hot keys, the type it shows and offers below it, the chart's height
// and controller, the full-screen round trip with its slide, and the section
// painted with each pad in both themes.
#include "app/module/utils/kline/kline.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_listener.h"
#include "app/widgets/refresh/refresh_container.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_setting_style.h"
#include "app_theme/kline_switch_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::kline {
namespace {

using core::AssetTargetType;
using core::MarketType;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;
using profile::KLineView;
using T = KLineType;
using Kind = KLineSwitch::ElementKind;
using Subject = streams::ReplayLatestSubject<KLineSettingModel>;

class KLineSectionTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    KLineSettingPreference::detach();
  }
  void TearDown() override {
    sections.clear();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  void attachStore(const KLineSettingModel& initial = {}) {
    KLineSettingPreference::attach(prefs);
    KLineSettingPreference::shared()->setValue(initial);
  }
  [[nodiscard]] static KLineSettingModel stored() { return KLineSettingPreference::lastValue(); }

  KLine* make(const QString& symbol, MarketType market, AssetTargetType type = AssetTargetType::stock,
              KLine::Options options = {}) {
    options.hotKeyEnable = true;
    sections.push_back(std::make_unique<KLine>(symbol, market, type, std::move(options)));
    KLine* section = sections.back().get();
    section->resize(800, 500);
    return section;
  }

  // A choice of the bar: a period item, or an entry of one of its menus.
  static void tapItem(KLine* s, T type) {
    const auto& elements = s->switchBar()->elements();
    const auto* e = s->switchBar()->element(Kind::item, type);
    ASSERT_NE(e, nullptr) << utils::enumName(type);
    s->switchBar()->tapElement(static_cast<int>(e - elements.data()));
  }
  static void chooseIn(KLine* s, Kind menu, const QString& title) {
    for (const auto& item : s->switchBar()->menuItems(menu)) {
      if (item.title == title) return item.onItemTap();
    }
    ADD_FAILURE() << "no entry " << title.toStdString();
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::vector<std::unique_ptr<KLine>> sections;
};

TEST_F(KLineSectionTest, MainHeightIsTheHostsLessTheBarsButNeverUnder300) {
  EXPECT_EQ(KLine::mainHeight(0), 300);
  EXPECT_EQ(KLine::mainHeight(376), 300);
  EXPECT_EQ(KLine::mainHeight(500), 424);
  attachStore();
  KLine* s = make("00700.hk", MarketType::hk, AssetTargetType::stock, {.totalHeight = 500});
  EXPECT_EQ(s->chart()->params().mainHeight, 424);
  EXPECT_EQ(s->chart()->params().secondaryRatio, 0.25);
  EXPECT_TRUE(s->chart()->params().config.crossLinePanelInside);
  EXPECT_FALSE(s->chart()->params().fullScreenEnabled);
  EXPECT_EQ(s->refreshContainer()->refreshListener()->group(), QStringLiteral("kLineRefreshGroup"));
  KLine* card = make("00700.hk", MarketType::hk, AssetTargetType::stock, {.showCrossLinePopup = false});
  EXPECT_EQ(card->chart()->params().mainHeight, 300);
  EXPECT_FALSE(card->chart()->params().config.crossLinePanelInside);
}

TEST_F(KLineSectionTest, PhasedTimeSharingShowsOnlyForUsSecuritiesWithPhases) {
  attachStore(KLineSettingModel({.kLineType = T::inTimeSharing}));
  struct Case {
    const char* symbol;
    MarketType market;
    AssetTargetType type;
    T shown;
    bool phase;
  };
  const Case table[] = {
      {"00700.hk", MarketType::hk, AssetTargetType::stock, T::timeSharing, false},
      {"AAPL.us", MarketType::us, AssetTargetType::stock, T::inTimeSharing, true},
      {".DJI.us", MarketType::us, AssetTargetType::INDEX, T::timeSharing, false},
      {"BK1001.us", MarketType::us, AssetTargetType::plate, T::timeSharing, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.symbol);
    KLine* s = make(c.symbol, c.market, c.type);
    EXPECT_EQ(s->displayType(), c.shown);
    EXPECT_EQ(s->switchBar()->inputs().currentType, c.shown);
    EXPECT_EQ(s->switchBar()->inputs().hasPhase, c.phase);
    EXPECT_EQ(s->switchBar()->element(Kind::phaseMenu) != nullptr, c.phase);
    // Descendants read the shown type.
    const T* offered = state::environment<T>(s->chart());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(*offered, c.shown);
  }
  // The bar's defaults come from the settings.
  KLine* s = sections.front().get();
  EXPECT_EQ(s->switchBar()->inputs().periodMenuDefault, T::minute5);
  EXPECT_EQ(s->switchBar()->inputs().phaseMenuDefault, T::inTimeSharing);
  EXPECT_EQ(s->switchBar()->inputs().barHeight, 32);
  EXPECT_FALSE(s->switchBar()->inputs().borderless);
}

TEST_F(KLineSectionTest, ChoicesAreDroppedUntilTheStoredSettingsHaveLoaded) {
  KLine* s = make("00700.hk", MarketType::hk);
  EXPECT_EQ(s->settingsInForce(), KLineSettingModel());
  tapItem(s, T::dayKLine);
  EXPECT_FALSE(s->write({.restoration = profile::Restoration::pre}));
  EXPECT_FALSE(prefs->containsKey(KLineSettingPreference::kKey));

  KLineSettingPreference::attach(prefs);
  tapItem(s, T::dayKLine);
  EXPECT_EQ(stored().kLineType, T::dayKLine);
  EXPECT_EQ(s->switchBar()->inputs().currentType, T::dayKLine);
}

TEST_F(KLineSectionTest, WritingTableForTheStoredSettings) {
  attachStore();
  KLine* s = make("AAPL.us", MarketType::us);
  s->resize(690, 500);

  tapItem(s, T::weekKLine);
  EXPECT_EQ(stored().kLineType, T::weekKLine);
  EXPECT_EQ(stored().lastPeriodKLineType, T::weekKLine);

  // Time-sharing keeps the remembered period.
  chooseIn(s, Kind::phaseMenu, "盘后分时");
  EXPECT_EQ(stored().kLineType, T::postTimeSharing);
  EXPECT_EQ(stored().usMarketDefaultPhasedKLineType, T::postTimeSharing);
  EXPECT_EQ(stored().lastPeriodKLineType, T::weekKLine);
  EXPECT_EQ(stored().portraitDefaultKLineType, T::minute5);

  // The overflow writes twice: the period, then the menu's default.
  chooseIn(s, Kind::periodMenu, "4小时");
  EXPECT_EQ(stored().kLineType, T::minute240);
  EXPECT_EQ(stored().portraitDefaultKLineType, T::minute240);
  EXPECT_EQ(stored().lastPeriodKLineType, T::minute240);
  EXPECT_EQ(stored().usMarketDefaultPhasedKLineType, T::postTimeSharing);
  EXPECT_EQ(s->switchBar()->element(Kind::periodMenu)->label, "4小时");

  chooseIn(s, Kind::restorationMenu, "后复权");
  EXPECT_EQ(stored().restoration, profile::Restoration::post);
  chooseIn(s, Kind::displayMenu, "昨收线");  // on by default: off
  EXPECT_EQ(stored().views, (std::vector<KLineView>{KLineView::currentPrice, KLineView::lowAndHigh}));
  chooseIn(s, Kind::displayMenu, "昨收线");  // on again: at the end
  EXPECT_EQ(stored().views, (std::vector<KLineView>{KLineView::currentPrice, KLineView::lowAndHigh, KLineView::preClose}));
  const auto display = s->switchBar()->menuItems(Kind::displayMenu);
  (*display[3].subItems)[4].onTap();
  EXPECT_EQ(stored().lineType, profile::LineType::mountain);
  EXPECT_EQ(KLineSettingPreference::shared()->value(), stored());
}

TEST_F(KLineSectionTest, AHostSubjectReceivesTheChoicesAndTheStoreNeverChanges) {
  attachStore();
  const KLineSettingModel before = stored();
  auto subject = std::make_shared<Subject>(KLineSettingModel({.kLineType = T::dayKLine}));
  KLine* s = make("00700.hk", MarketType::hk, AssetTargetType::stock, {.customSetting = subject});
  EXPECT_EQ(s->chart()->params().klineSettings, subject);
  EXPECT_EQ(s->switchBar()->inputs().currentType, T::dayKLine);

  tapItem(s, T::monthKLine);
  chooseIn(s, Kind::restorationMenu, "前复权");
  s->handleHotKey(QStringLiteral("marketChangeKline"));
  EXPECT_EQ(subject->value().kLineType, T::inTimeSharing);
  EXPECT_EQ(subject->value().lastPeriodKLineType, T::monthKLine);
  EXPECT_EQ(subject->value().restoration, profile::Restoration::pre);
  EXPECT_EQ(s->switchBar()->inputs().currentType, T::timeSharing);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(stored().lastPeriodKLineType, before.lastPeriodKLineType);

  // The host's own change reaches the bar, once.
  const int rebuilds = s->rebuilds();
  subject->add(subject->value().copyWith({.kLineType = T::yearKLine}));
  EXPECT_EQ(s->rebuilds(), rebuilds + 1);
  EXPECT_EQ(s->switchBar()->inputs().currentType, T::yearKLine);
  // A stored change does not rebuild a section that shows its host's settings.
  KLineSettingPreference::shared()->setValue(stored().copyWith({.kLineType = T::minute}));
  EXPECT_EQ(s->rebuilds(), rebuilds + 1);
}

TEST_F(KLineSectionTest, PeriodHotKeysTable) {
  struct Case {
    const char* symbol;
    MarketType market;
    KLineSettingModel start;
    const char* key;
    T kLineType;
    std::optional<T> lastPeriod;
  };
  const QString kline = QStringLiteral("marketChangeKline");
  const QString period = QStringLiteral("marketChangePeriod");
  const Case table[] = {
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::dayKLine, .lastPeriodKLineType = T::dayKLine}),
       "marketChangeKline", T::inTimeSharing, T::dayKLine},
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::inTimeSharing, .lastPeriodKLineType = T::dayKLine}),
       "marketChangeKline", T::dayKLine, T::dayKLine},
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::timeSharing}), "marketChangeKline", T::dayKLine,
       T::dayKLine},
      {"AAPL.us", MarketType::us,
       KLineSettingModel({.kLineType = T::weekKLine, .usMarketDefaultPhasedKLineType = T::preTimeSharing}),
       "marketChangeKline", T::preTimeSharing, std::nullopt},
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::minute240}), "marketChangePeriod", T::fiveDay,
       T::fiveDay},
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::timeSharing}), "marketChangePeriod", T::dayKLine,
       T::dayKLine},
      // A period chosen in the full-screen page is not remembered: the successor
      // of the remembered one.
      {"00700.hk", MarketType::hk, KLineSettingModel({.kLineType = T::yearKLine, .lastPeriodKLineType = T::minute5}),
       "marketChangePeriod", T::minute15, T::minute15},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.symbol) + " " + c.key + " from " + std::string(utils::enumName(c.start.kLineType)));
    KLineSettingPreference::detach();
    attachStore(c.start);
    KLine* s = make(c.symbol, c.market);
    s->handleHotKey(QString::fromLatin1(c.key));
    EXPECT_EQ(stored().kLineType, c.kLineType);
    EXPECT_EQ(stored().lastPeriodKLineType, c.lastPeriod);
  }
  // Pressed twice on a Hong Kong stock: to the intraday chart shown as the
  // whole day, and back.
  KLineSettingPreference::detach();
  attachStore(KLineSettingModel({.kLineType = T::dayKLine}));
  KLine* s = make("00700.hk", MarketType::hk);
  s->handleHotKey(kline);
  EXPECT_EQ(stored().kLineType, T::inTimeSharing);
  EXPECT_EQ(s->switchBar()->inputs().currentType, T::timeSharing);
  EXPECT_EQ(stored().lastPeriodKLineType, std::nullopt);
  s->handleHotKey(kline);
  EXPECT_EQ(stored().kLineType, T::dayKLine);

  // The listener follows the host's flag; without it nothing changes.
  EXPECT_EQ(s->periodHotKeys()->ids(), (QStringList{kline, period}));
  EXPECT_TRUE(s->periodHotKeys()->hotKeysEnabled());
  KLine* quiet = make("00700.hk", MarketType::hk);
  quiet->setArguments("00700.hk", MarketType::hk, AssetTargetType::stock, {.hotKeyEnable = false});
  EXPECT_FALSE(quiet->periodHotKeys()->hotKeysEnabled());
  EXPECT_FALSE(quiet->switchBar()->inputs().restorationHotKeyEnabled);
  quiet->handleHotKey(kline);
  EXPECT_EQ(stored().kLineType, T::dayKLine);
}

TEST_F(KLineSectionTest, PadsFollowThePeriodAndWriteTheirLists) {
  attachStore();
  KLine* s = make("00700.hk", MarketType::hk);
  ASSERT_NE(qobject_cast<TimeSharingSettingPad*>(s->pad()), nullptr);
  tapItem(s, T::fiveDay);
  auto* ts = qobject_cast<TimeSharingSettingPad*>(s->pad());
  ASSERT_NE(ts, nullptr);
  ts->select()->options();  // still the same pad
  tapItem(s, T::dayKLine);
  auto* kp = qobject_cast<KLineSettingPad*>(s->pad());
  ASSERT_NE(kp, nullptr);
  EXPECT_EQ(s->pad()->parentWidget()->height(), 24);
  const auto& options = kp->secondarySelect()->options().options;
  const auto macd = std::find(options.begin(), options.end(), profile::ChartIndex::macd);
  ASSERT_NE(macd, options.end());
  test::sendClick(kp->secondarySelect(),
                  kp->secondarySelect()->cellRect(static_cast<int>(macd - options.begin())).center());
  EXPECT_EQ(stored().kLineSecondaryIndices, (std::vector<profile::ChartIndex>{profile::ChartIndex::amount,
                                                                              profile::ChartIndex::macd}));
  // An index is offered no OBV.
  KLine* index = make("HSI.hk", MarketType::hk, AssetTargetType::INDEX);
  const auto* indexPad = qobject_cast<KLineSettingPad*>(index->pad());
  ASSERT_NE(indexPad, nullptr);
  const auto& indexOptions = indexPad->secondarySelect()->options().options;
  EXPECT_EQ(std::find(indexOptions.begin(), indexOptions.end(), profile::ChartIndex::obv), indexOptions.end());
}

TEST_F(KLineSectionTest, AnotherSecurityGetsANewChartAndController) {
  attachStore();
  base::LoadableKey key;
  KLine* s = make("00700.hk", MarketType::hk, AssetTargetType::stock, {.key = key});
  EXPECT_EQ(key.currentWidget(), s);
  QPointer<qorvi::kline::KlineChartController> before = s->state()->controller();
  QPointer<qorvi::kline::KlineChart> chart = s->chart();
  const int chartKey = s->state()->chartKey();
  s->setArguments("00005.hk", MarketType::hk, AssetTargetType::stock, {.hotKeyEnable = true, .key = key});
  EXPECT_NE(s->state()->chartKey(), chartKey);
  EXPECT_TRUE(before.isNull());
  EXPECT_TRUE(chart.isNull());
  EXPECT_EQ(s->chart()->params().symbol, "00005.hk");
  EXPECT_EQ(s->chart()->params().controller, s->state()->controller());
  EXPECT_EQ(key.currentWidget(), s);
  // The same security keeps them.
  before = s->state()->controller();
  s->setArguments("00005.hk", MarketType::hk, AssetTargetType::stock, {.hotKeyEnable = true, .key = key});
  EXPECT_FALSE(before.isNull());
  // A refresh without a loaded chart completes.
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
}

// The full-screen page: opened with the section's arguments while the chart
// slides out, and the chart back in place once the page has closed.
class KLineSectionDetailTest : public KLineSectionTest {
protected:
  class Routes final : public controller::Module {
  public:
    explicit Routes(QList<QVariantMap>& pushed) {
      define(QStringLiteral("/kline_detail"), [&pushed](QWidget* parent, const controller::RouteArguments& args) {
        pushed << args.map();
        auto* page = new QWidget(parent);
        page->setObjectName(QStringLiteral("fullScreenProbe"));
        return page;
      });
    }
  };

  void SetUp() override {
    KLineSectionTest::SetUp();
    modules->define(QStringLiteral("/quotes"), std::make_shared<Routes>(pushed));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    navigator->resize(800, 600);
    navigator->show();
    (void)navigator->pushNamed(QStringLiteral("/"));
  }
  void TearDown() override {
    sections.clear();
    navigator.reset();
    controller::AppController::resetInstance();
    KLineSectionTest::TearDown();
  }

  QList<QVariantMap> pushed;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::unique_ptr<navigator::Navigator> navigator;
};

TEST_F(KLineSectionDetailTest, FullScreenSlidesOutPushesTheRouteAndSlidesBackAfterThePop) {
  attachStore();
  QWidget page;
  env_types::withAssetList(&page, QStringList{"00700.hk", "00005.hk"});
  env_types::withAssetDetailScene(&page, std::optional(env_types::AssetDetailScene::watchList));
  KLine* s = make("00700.hk", MarketType::hk);
  s->setParent(&page);
  page.resize(800, 500);
  s->resize(800, 500);
  page.show();
  KLineState* state = s->state();
  ASSERT_TRUE(state->isClosed());

  int repaints = 0;
  state->setRepaintHandler([&] { ++repaints; });
  state->handleFullScreen(true);
  EXPECT_EQ(repaints, 1);
  ASSERT_TRUE(test::waitUntil([&] { return !pushed.isEmpty(); }, 10000));
  EXPECT_FALSE(state->isClosed());
  EXPECT_EQ(pushed[0].value("assetId"), "00700.hk");
  EXPECT_EQ(pushed[0].value("targetType").value<AssetTargetType>(), AssetTargetType::stock);
  EXPECT_EQ(pushed[0].value("assetList").toStringList(), (QStringList{"00700.hk", "00005.hk"}));
  EXPECT_EQ(env_types::assetDetailSceneFrom(pushed[0].value("scene")), env_types::AssetDetailScene::watchList);
  ASSERT_TRUE(test::waitUntil([&] { return state->animation()->value() == 1.0; }, 10000));
  EXPECT_EQ(s->chart()->x(), -s->chartHost()->width());

  ASSERT_TRUE(navigator->pop());
  ASSERT_TRUE(test::waitUntil([&] { return state->isClosed() && state->animation()->value() == 0.0; }, 10000));
  EXPECT_EQ(s->chart()->x(), 0);
  sections.clear();
}

TEST_F(KLineSectionDetailTest, APageThatCannotOpenLeavesTheChartInPlace) {
  controller::AppController::resetInstance();
  navigator.reset();
  std::shared_ptr<controller::Modules> none = std::make_shared<controller::Modules>();
  controller::AppController::init({}, {}, nullptr, none, key);
  attachStore();
  KLine* s = make("00700.hk", MarketType::hk);
  s->show();
  s->state()->handleFullScreen(true);
  ASSERT_TRUE(test::waitUntil([&] { return s->state()->isClosed(); }, 10000));
  ASSERT_TRUE(test::waitUntil([&] { return s->state()->animation()->value() == 0.0; }, 10000));
}

// The section painted with each pad in both themes: the panel colour around
// the bar, the current period in the accent, and the pad's chosen label.
TEST_F(KLineSectionTest, PaintedWithEachPadInBothThemes) {
  attachStore(KLineSettingModel({.kLineType = T::dayKLine}));
  KLine* s = make("00700.hk", MarketType::hk);
  s->resize(800, 460);
  s->show();
  theme::AppTheme& appTheme = theme::AppTheme::of(s);
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
  };
  const auto has = [&](const QImage& image, const QRect& area, const QColor& colour) {
    for (int x = area.left(); x <= area.right(); ++x) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        if (area.contains(x, y) && near(image.pixelColor(x, y), colour, 40)) return true;
      }
    }
    return false;
  };
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    for (T period : {T::dayKLine, T::timeSharing}) {
      SCOPED_TRACE(utils::enumName(period));
      tapItem(s, period);
      // The choice reaches the bar through the stored setting, a turn or more later.
      ASSERT_TRUE(test::waitUntil([&] {
        const auto* e = s->switchBar()->element(Kind::item, period);
        return e && e->highlighted;
      }));
      test::drainEvents();
      const QImage image = s->grab().toImage();
      const auto sw = theme::KLineSwitchStyle::build(appTheme.color());
      const auto pad = theme::klineSettingStyles(appTheme.color()).chartIndexPad;
      const QRect bar(s->switchBar()->mapTo(s, QPoint(0, 0)), s->switchBar()->size());
      EXPECT_TRUE(near(image.pixelColor(bar.center().x(), bar.top() + 2), sw.background, 3));
      const auto* current = s->switchBar()->element(Kind::item, period);
      ASSERT_NE(current, nullptr);
      EXPECT_TRUE(has(image, current->rect.toAlignedRect().translated(bar.topLeft()), sw.accent));
      const QRect padRect(s->pad()->mapTo(s, QPoint(0, 0)), s->pad()->size());
      EXPECT_EQ(padRect.height(), 24);
      EXPECT_TRUE(has(image, padRect, pad.chosenFg));
      // The bottom margin is the panel colour.
      EXPECT_TRUE(near(image.pixelColor(s->width() / 2, s->height() - 3), theme::KLineSectionStyle::build(appTheme.color()).background, 3));
    }
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::kline
