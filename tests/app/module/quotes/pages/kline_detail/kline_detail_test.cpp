// The full-screen chart page offscreen: the side strip's table, the main
// height, the settings rule, the period bar's writes, the delayed-quote
// refresh on a fake clock, the loading overlay's turns, the loader's switch
// to another security, the switcher's rows, and the page in both themes.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/kline_detail/asset_switcher.h"
#include "app/module/quotes/pages/kline_detail/kline_detail.h"
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/module/quotes/pages/kline_detail/tick_handicap.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/widgets/dialog/dialog_fixture.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app_theme/kline_detail_style.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "hot_keys/hot_keys_manager.h"
#include "storage/preferences.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;
using profile::ChartIndex;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;
using providers::PermissionManager;
using providers::QuotePermission;
using providers::QuotePermissionArea;

theme::AppTheme::Options pageThemeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

void detailLevels(std::optional<QuotePermission> hk, std::optional<QuotePermission> us) {
  QuotePermissionArea area;
  area.mainland.hk = hk;
  area.mainland.us = us;
  area.mainland.hs = QuotePermission::level1;
  PermissionManager::shared().setPermissionV2(area);
}

void detailSettle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The chart's hot keys register nowhere.
class NoHotKeys final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override { co_return ok(); }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override { co_return ok(); }

private:
  static hot_keys::HotKeysChannelResult ok() {
    hot_keys::HotKeysChannelResult r;
    r.value = true;
    return r;
  }
};

class KLineDetailTest : public ::testing::Test {
protected:
  NoHotKeys keys;
  clock::FakeClock time;
  theme::AppTheme appTheme{pageThemeOptions()};
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();

  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    KLineSettingPreference::detach();
    detailLevels(QuotePermission::level2, QuotePermission::level1);
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(keys));
  }
  void TearDown() override {
    KLineSettingPreference::detach();
    detailSettle();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  void attach(const KLineSettingModel& stored = {}) {
    ASSERT_TRUE(prefs->setString(KLineSettingPreference::kKey, json::toQString(stored.toJson())).ok());
    KLineSettingPreference::attach(prefs);
  }
  std::unique_ptr<KLineDetail> page(const QString& symbol, AssetTargetType type, bool animate = false) {
    auto p = std::make_unique<KLineDetail>(symbol, type, animate, nullptr, time);
    p->resize(1200, 700);
    return p;
  }
};

TEST_F(KLineDetailTest, SidePanelOnlyBesideRealTimeTimeSharingOfOrdinarySecurities) {
  struct Case {
    const char* name;
    QString symbol;
    AssetTargetType type;
    KLineType period;
    bool delayed;
    bool shown;
  };
  const std::vector<Case> cases{
      {"stock time-sharing", QStringLiteral("00700.HK"), AssetTargetType::stock, KLineType::timeSharing, false, true},
      {"us pre-market", QStringLiteral("AAPL.US"), AssetTargetType::stock, KLineType::preTimeSharing, false, true},
      {"index", QStringLiteral("HSI.HK"), AssetTargetType::INDEX, KLineType::timeSharing, false, false},
      {"plate", QStringLiteral("BK1001.HK"), AssetTargetType::plate, KLineType::timeSharing, false, false},
      {"five days", QStringLiteral("00700.HK"), AssetTargetType::stock, KLineType::fiveDay, false, false},
      {"day candles", QStringLiteral("00700.HK"), AssetTargetType::stock, KLineType::dayKLine, false, false},
      {"delayed", QStringLiteral("00700.HK"), AssetTargetType::stock, KLineType::timeSharing, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    detailLevels(c.delayed ? QuotePermission::level0 : QuotePermission::level2, QuotePermission::level1);
    auto p = page(c.symbol, c.type);
    const KLineSettingModel settings({.kLineType = c.period});
    EXPECT_EQ(p->showsSidePanel(settings), c.shown);
    p->onSettings(settings);
    EXPECT_EQ(p->sidePanel() != nullptr, c.shown);
  }
  // Real-time quotes granted while the page is open bring the strip in;
  // withdrawn, they take it away.
  detailLevels(QuotePermission::level0, QuotePermission::level1);
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  p->onSettings(KLineSettingModel({.kLineType = KLineType::timeSharing}));
  EXPECT_EQ(p->sidePanel(), nullptr);
  detailLevels(QuotePermission::level2, QuotePermission::level1);
  EXPECT_NE(p->sidePanel(), nullptr);
  detailLevels(QuotePermission::level0, QuotePermission::level1);
  EXPECT_EQ(p->sidePanel(), nullptr);
}

// The strip's tick list shows the session of the US time-sharing chart in
// view, and follows a session chosen on the page without being rebuilt.
TEST_F(KLineDetailTest, TheSideStripFollowsTheUsSessionShown) {
  detailLevels(QuotePermission::level2, QuotePermission::level1);
  auto p = page(QStringLiteral("AAPL.US"), AssetTargetType::stock);
  p->show();
  p->onSettings(KLineSettingModel({.kLineType = KLineType::preTimeSharing}));
  detailSettle();
  TickHandicap* strip = p->sidePanel();
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->ticks(), nullptr);
  EXPECT_EQ(strip->ticks()->phase(), quote::USTradePhaseType::preMarket);
  p->onSettings(KLineSettingModel({.kLineType = KLineType::postTimeSharing}));
  detailSettle();
  EXPECT_EQ(p->sidePanel(), strip);
  EXPECT_EQ(strip->ticks()->phase(), quote::USTradePhaseType::afterMarket);
  p->onSettings(KLineSettingModel({.kLineType = KLineType::timeSharing}));
  detailSettle();
  EXPECT_EQ(strip->ticks()->phase(), std::nullopt);  // the whole day
  // A Hong Kong stock's time-sharing chart: every trade of the day.
  auto hk = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  hk->show();
  hk->onSettings(KLineSettingModel({.kLineType = KLineType::inTimeSharing}));
  detailSettle();
  ASSERT_NE(hk->sidePanel(), nullptr);
  ASSERT_NE(hk->sidePanel()->ticks(), nullptr);
  EXPECT_EQ(hk->sidePanel()->ticks()->phase(), std::nullopt);
}

TEST_F(KLineDetailTest, MainHeightFullWithoutAPaneAndThreeQuartersWithOne) {
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  p->show();
  detailSettle();
  p->onSettings(KLineSettingModel({.kLineType = KLineType::dayKLine, .kLineSecondaryIndices = std::vector<ChartIndex>{}}));
  const double full = p->mainHeight();
  EXPECT_GT(full, 300);
  p->onSettings(KLineSettingModel({.kLineType = KLineType::dayKLine,
                                   .kLineSecondaryIndices = std::vector<ChartIndex>{ChartIndex::macd}}));
  EXPECT_NEAR(p->mainHeight(), full * 0.75, 1);
}

TEST_F(KLineDetailTest, SettingsRebuildOnlyAroundAnEmptyListInUse) {
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  const int start = p->rebuilds();
  const KLineSettingModel a({.kLineType = KLineType::dayKLine, .kLineSecondaryIndices = std::vector{ChartIndex::macd}});
  const KLineSettingModel b({.lineType = profile::LineType::line, .kLineType = KLineType::dayKLine,
                             .kLineSecondaryIndices = std::vector{ChartIndex::macd}});
  const KLineSettingModel empty({.kLineType = KLineType::dayKLine, .kLineSecondaryIndices = std::vector<ChartIndex>{}});
  p->onSettings(empty);  // the list in use is empty
  EXPECT_EQ(p->rebuilds(), start + 1);
  p->onSettings(a);  // filled after empty
  EXPECT_EQ(p->rebuilds(), start + 2);
  p->onSettings(b);  // non-empty after non-empty: the chart follows by itself
  EXPECT_EQ(p->rebuilds(), start + 2);
  EXPECT_EQ(p->settings().lineType, profile::LineType::line);
  p->onSettings(empty);  // cleared
  EXPECT_EQ(p->rebuilds(), start + 3);
}

TEST_F(KLineDetailTest, PeriodChoicesWriteTheTypeAndTheLandscapeDefaultOnly) {
  attach(KLineSettingModel({.kLineType = KLineType::dayKLine, .lastPeriodKLineType = KLineType::weekKLine,
                            .portraitDefaultKLineType = KLineType::minute5}));
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  detailSettle();
  const auto& inputs = p->periodBar()->inputs();
  ASSERT_TRUE(inputs.onChanged && inputs.onPeriodMenuChanged);
  EXPECT_TRUE(inputs.borderless);
  EXPECT_EQ(inputs.barHeight, 33);
  inputs.onChanged(KLineType::monthKLine);
  p->periodBar()->inputs().onPeriodMenuChanged(KLineType::monthKLine);
  detailSettle();
  const KLineSettingModel& stored = KLineSettingPreference::shared()->value();
  EXPECT_EQ(stored.kLineType, KLineType::monthKLine);
  EXPECT_EQ(stored.landscapeDefaultKLineType, KLineType::monthKLine);
  EXPECT_EQ(stored.portraitDefaultKLineType, KLineType::minute5);
  EXPECT_EQ(stored.lastPeriodKLineType, KLineType::weekKLine);
  // The display and adjustment menus act too.
  p->periodBar()->inputs().onRestorationChanged(profile::Restoration::post);
  detailSettle();
  EXPECT_EQ(KLineSettingPreference::shared()->value().restoration, profile::Restoration::post);
  p->periodBar()->inputs().onViewChanged(profile::KLineView::preClose, false);
  detailSettle();
  const auto& views = KLineSettingPreference::shared()->value().views;
  EXPECT_EQ(std::count(views.begin(), views.end(), profile::KLineView::preClose), 0);
}

TEST_F(KLineDetailTest, DelayedQuotesRefreshEveryFifteenSecondsUntilThePageGoes) {
  detailLevels(QuotePermission::level0, QuotePermission::level1);
  auto delayed = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  EXPECT_TRUE(delayed->hasRefreshTimer());
  time.advance(std::chrono::seconds(14));
  EXPECT_EQ(delayed->refreshes(), 0);
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(delayed->refreshes(), 1);
  time.advance(std::chrono::seconds(30));
  EXPECT_EQ(delayed->refreshes(), 3);
  delayed.reset();
  time.advance(std::chrono::seconds(30));  // nothing left to call
  detailLevels(QuotePermission::level2, QuotePermission::level1);
  auto live = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  EXPECT_FALSE(live->hasRefreshTimer());
  time.advance(std::chrono::seconds(30));
  EXPECT_EQ(live->refreshes(), 0);
}

// Back in the foreground, the chart is refreshed; other states do nothing,
// and a closed page hears nothing.
TEST_F(KLineDetailTest, ComingBackToTheForegroundRefreshesTheChart) {
  auto& lifecycle = app_lifecycle::AppLifecycle::shared();
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  lifecycle.setState(app_lifecycle::AppLifecycleState::hidden);
  EXPECT_EQ(p->refreshes(), 0);
  lifecycle.setState(app_lifecycle::AppLifecycleState::resumed);
  EXPECT_EQ(p->refreshes(), 1);
  p.reset();
  lifecycle.setState(app_lifecycle::AppLifecycleState::resumed);
}

TEST_F(KLineDetailTest, TheLoadingOverlayTurnsWhileThePageIsOpen) {
  auto& turns = providers::EasyLoadingTrunsProvider::instance();
  turns.setQuarterTurns(0);
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
  EXPECT_EQ(turns.quarterTurns(), 0);  // after the first frame
  detailSettle();
  EXPECT_EQ(turns.quarterTurns(), 1);
  p.reset();
  EXPECT_EQ(turns.quarterTurns(), 1);
  detailSettle();
  EXPECT_EQ(turns.quarterTurns(), 0);
}

TEST_F(KLineDetailTest, EntryRunsForwardAndADismissPlaysItBackwards) {
  auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock, true);
  p->show();
  EXPECT_LT(p->entryValue(), 1.0);
  ASSERT_TRUE(test::waitUntil([&] { return p->entryValue() == 1.0; }, 3000));
  EXPECT_GE(p->chartArea()->x(), 0);
  p->handleFullscreen(true);  // entering does nothing
  EXPECT_EQ(p->entryValue(), 1.0);
  p->handleFullscreen(false);
  ASSERT_TRUE(test::waitUntil([&] { return p->entryValue() == 0.0; }, 3000));
  EXPECT_LT(p->chartArea()->x(), 0);
}

TEST_F(KLineDetailTest, TheLoaderSwitchesToAnotherSecurityWithoutTheEntry) {
  KLineDetailLoader loader({.assetId = QStringLiteral("00700.HK"),
                            .targetType = AssetTargetType::stock,
                            .assetList = QStringList{QStringLiteral("00700.HK"), QStringLiteral("00005.HK")},
                            .scene = env_types::AssetDetailScene::watchList},
                           nullptr, time);
  loader.resize(1200, 700);
  EXPECT_EQ(env_types::assetList(loader.detail()), (QStringList{QStringLiteral("00700.HK"), QStringLiteral("00005.HK")}));
  EXPECT_EQ(env_types::assetDetailScene<env_types::AssetDetailScene>(loader.detail()), env_types::AssetDetailScene::watchList);
  EXPECT_LT(loader.detail()->entryValue(), 1.0);
  auto* first = loader.detail()->controller();
  QuoteUtils::instance().eventBus().fire(AssetDetailSwitchAsset(QStringLiteral("00700.HK"), AssetTargetType::stock));
  detailSettle();
  EXPECT_EQ(loader.pages(), 1);
  QuoteUtils::instance().eventBus().fire(AssetDetailSwitchAsset(QStringLiteral("00005.HK"), AssetTargetType::stock));
  detailSettle();
  EXPECT_EQ(loader.pages(), 2);
  EXPECT_EQ(loader.detail()->assetId(), QStringLiteral("00005.HK"));
  EXPECT_EQ(loader.detail()->entryValue(), 1.0);
  EXPECT_NE(loader.detail()->controller(), first);
}

TEST_F(KLineDetailTest, RouteArgumentsByNameOrValue) {
  const auto given = klineDetailArguments(navigator::RouteArguments::of(QVariantMap{
      {QStringLiteral("assetId"), QStringLiteral("HSI.HK")},
      {QStringLiteral("targetType"), QStringLiteral("INDEX")},
      {QStringLiteral("assetList"), QStringList{QStringLiteral("HSI.HK")}},
      {QStringLiteral("scene"), QStringLiteral("watchList")}}));
  EXPECT_EQ(given.targetType, AssetTargetType::INDEX);
  EXPECT_EQ(given.assetList, QStringList{QStringLiteral("HSI.HK")});
  EXPECT_EQ(given.scene, env_types::AssetDetailScene::watchList);
  EXPECT_THROW((void)klineDetailArguments(navigator::RouteArguments::of(QVariantMap{
                   {QStringLiteral("assetId"), QStringLiteral("HSI.HK")}})),
               navigator::RouteArgumentError);
  EXPECT_THROW((void)klineDetailArguments(navigator::RouteArguments::of(QVariantMap{
                   {QStringLiteral("assetId"), QStringLiteral("HSI.HK")}, {QStringLiteral("targetType"), QStringLiteral("fund")}})),
               navigator::RouteArgumentError);
}

TEST_F(KLineDetailTest, SwitcherRowsTapsAndBadge) {
  const QString a = QStringLiteral("00700.HK"), b = QStringLiteral("00005.HK"), odd = QStringLiteral("ZZZ.XX");
  // A Hong Kong code the quote data gives no kind for.
  const QString kindless = QStringLiteral("08899.HK");
  for (const QString& s : {a, b}) {
    auto m = quote::CacheManager::shared().getQuoteModel(s);
    m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(s);
    m->staticInfo->stockType = 1;
  }
  std::vector<QString> switched;
  auto subscription = QuoteUtils::instance().eventBus().on<AssetDetailSwitchAsset>(
      [&](const AssetDetailSwitchAsset& e) { switched.push_back(e.assetId); });
  AssetSwitcherList list({a, b, odd, kindless}, a, env_types::AssetDetailScene::watchList);
  list.resize(250, list.sizeHint().height());
  ASSERT_EQ(list.datas().size(), 4u);
  ASSERT_EQ(quote::QuoteModelCValue::market(*list.datas()[3]), quote::MarketType::hk);
  EXPECT_FALSE(list.showsBadge(0));  // from the watchlist: no badge
  int chosen = 0;
  QObject::connect(&list, &AssetSwitcherList::chosen, [&] { ++chosen; });
  EXPECT_FALSE(list.tap(2));  // unknown market and kind
  EXPECT_FALSE(list.tap(3));  // a known market is not enough
  EXPECT_TRUE(list.tap(0));   // the current one fires too
  EXPECT_TRUE(list.tap(1));
  detailSettle();
  EXPECT_EQ(switched, (std::vector<QString>{a, b}));
  EXPECT_EQ(chosen, 2);
  const QStringList texts = test::textsOf(test::paintedTexts(&list));
  EXPECT_TRUE(texts.contains(QStringLiteral("选择股票"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("00005"))) << texts.join(u'|').toStdString();
}

// The switcher's drawer in both themes: 250 wide at the left, the header, the
// current row tinted red at 10 %, the others on the drawer's background.
TEST_F(KLineDetailTest, SwitcherDrawerPaintsInBothThemes) {
  const QString a = QStringLiteral("00700.HK"), b = QStringLiteral("00005.HK");
  for (const QString& s : {a, b}) {
    auto m = quote::CacheManager::shared().getQuoteModel(s);
    m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(s);
    m->staticInfo->stockType = 1;
    m->name = s == a ? QStringLiteral("腾讯控股") : QStringLiteral("汇丰控股");
  }
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    QWidget window;
    window.resize(900, 500);
    auto* drawer = new ui::QORVDrawer(AssetSwitcher::buildContent({a, b}, std::nullopt, a),
                                      {.showClose = false, .alignment = Qt::AlignLeft, .padding = QMargins(), .width = 250},
                                      &window);
    drawer->setGeometry(window.rect());
    window.show();
    detailSettle();
    auto* rows = drawer->findChild<AssetSwitcherList*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(drawer->restingRect().left(), 0);
    EXPECT_EQ(drawer->panelWidth(), 250);
    const theme::AssetSwitcherStyle st = theme::KLineDetailStyles::of(rows).switcher;
    const QImage img = rows->grab().toImage();
    const QColor bg = st.background;
    const double k = st.currentBackground.alphaF();
    const QColor tinted = QColor::fromRgbF(st.currentBackground.redF() * k + bg.redF() * (1 - k),
                                           st.currentBackground.greenF() * k + bg.greenF() * (1 - k),
                                           st.currentBackground.blueF() * k + bg.blueF() * (1 - k));
    const auto near = [](QColor x, QColor y) {
      return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue()) <= 6;
    };
    const QPoint inCurrent(rows->width() - 4, qRound(rows->tileRect(0).top()) + 4);
    const QPoint inOther(rows->width() - 4, qRound(rows->tileRect(1).top()) + 4);
    EXPECT_TRUE(near(img.pixelColor(inCurrent), tinted)) << img.pixelColor(inCurrent).name().toStdString();
    EXPECT_TRUE(near(img.pixelColor(inOther), bg)) << img.pixelColor(inOther).name().toStdString();
    const QStringList texts = test::textsOf(test::paintedTexts(rows));
    for (const char* text : {"选择股票", "00700", "00005", "腾讯控股"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << ": " << texts.join(u'|').toStdString();
    }
  }
}

TEST_F(KLineDetailTest, PaintsWithAndWithoutTheSideStripInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    for (KLineType period : {KLineType::timeSharing, KLineType::dayKLine}) {
      auto p = page(QStringLiteral("00700.HK"), AssetTargetType::stock);
      p->onSettings(KLineSettingModel({.kLineType = period}));
      p->show();
      detailSettle();
      const QImage img = p->grab().toImage();
      EXPECT_EQ(img.pixelColor(2, img.height() - 2).rgb(), appTheme.color().panelBackground.rgb())
          << type->name().toStdString();
      const QRect settings = p->settingsButton()->geometry();
      EXPECT_EQ(settings.width(), 45);
      // The button's line is its top border, the column's own: nothing under
      // the button, whose bottom edge reads as the column's inside.
      const QPoint column = p->settingsButton()->mapTo(p.get(), QPoint(6, 0));
      EXPECT_EQ(img.pixelColor(column + QPoint(0, 34)).rgb(), img.pixelColor(column + QPoint(0, 60)).rgb())
          << type->name().toStdString();
      EXPECT_NE(img.pixelColor(column).rgb(), img.pixelColor(column + QPoint(0, 60)).rgb());
      EXPECT_EQ(p->sidePanel() != nullptr, period == KLineType::timeSharing);
      const QStringList texts = test::textsOf(test::paintedTextsOfTree(p->periodBar()));
      EXPECT_FALSE(texts.isEmpty());
    }
  }
}

}  // namespace
}  // namespace qorvi::module::quotes

namespace qorvi::module::quotes {
namespace {

// The switcher's drawer on a window's root navigator.
class KLineSwitcherDrawerTest : public test::DialogWindowTest {
protected:
  theme::AppTheme appTheme{pageThemeOptions()};
};

// Opening and closing the drawer leaves the page's list of securities as it
// was: the drawer's builder holds a copy of it, released once (a builder
// destroyed twice would take the page's list with it).
TEST_F(KLineSwitcherDrawerTest, OpeningAndClosingLeavesThePagesListAsItWas) {
  const QString a = QStringLiteral("00700.HK"), b = QStringLiteral("00005.HK");
  {
    QStringList list{a, b};
    env_types::withAssetList(home, list);
  }
  const QStringList held = *env_types::assetList(home);
  ASSERT_FALSE(held.isDetached());  // shared with the page's value
  for (int round = 0; round < 2; ++round) {
    auto out = test::start(AssetSwitcher::show(home, a));
    AssetSwitcherList* rows = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (rows = window.findChild<AssetSwitcherList*>()) != nullptr; }, 3000));
    EXPECT_EQ(rows->datas().size(), 2u);
    nav->pop();
    ASSERT_TRUE(test::waitUntil([&] { return out->done; }, 3000));
    detailSettle();
    EXPECT_EQ(window.findChild<AssetSwitcherList*>(), nullptr);
    EXPECT_FALSE(held.isDetached()) << "round " << round;
    EXPECT_EQ(env_types::assetList(home), (QStringList{a, b}));
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
