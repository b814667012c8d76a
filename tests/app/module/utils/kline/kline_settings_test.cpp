// The chart settings panel: its frames, groups and options, what each tap
// writes to the stored settings, the builder that follows them, and the
// drawer and sheet forms painted in both themes.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/kline/kline_setting_descriptions.h"
#include "app/module/utils/kline/kline_setting_group.h"
#include "app/module/utils/kline/kline_setting_option.h"
#include "app/module/utils/kline/kline_settings.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/kline_setting_style.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::kline;
using namespace qorvi::profile;

QString u8(const char* text) { return QString::fromUtf8(text); }

// A store with the engine's handle attached over it.
class KLineSettingsTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();

  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    KLineSettingPreference::detach();
  }
  void TearDown() override { KLineSettingPreference::detach(); }

  void attach(const KLineSettingModel& stored = {}) {
    ASSERT_TRUE(prefs->setString(KLineSettingPreference::kKey, json::toQString(stored.toJson())).ok());
    KLineSettingPreference::attach(prefs);
  }
  static KLineSettingPreference& handle() { return *KLineSettingPreference::shared(); }

  template <class W>
  static W* option(QWidget* root, const QString& text) {
    // Rebuilt contents go later: drop them first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : root->findChildren<W*>()) {
      if (w->text() == text) return w;
    }
    ADD_FAILURE() << "no option " << text.toStdString();
    return nullptr;
  }
  static void tap(QWidget* w) {
    ASSERT_NE(w, nullptr);
    test::sendClick(w, QRectF(w->rect()).center());
  }
};

TEST_F(KLineSettingsTest, LabelsAndTheAdjustmentCycle) {
  EXPECT_EQ(KLineViewDescription::description(KLineView::preClose), u8("昨收线"));
  EXPECT_EQ(RestorationDescription::description(Restoration::post), u8("后复权"));
  EXPECT_EQ(CrossLineDescription::description(CrossLine::longPressFixed), u8("长按固定"));
  EXPECT_EQ(LineTypeDescription::description(LineType::us), u8("美国线"));
  EXPECT_EQ(ChartIndexDescription::description(ChartIndex::amount), u8("成交量"));
  EXPECT_EQ(ChartIndexDescription::description(ChartIndex::wr), u8("WR"));
  EXPECT_EQ(RestorationDescription::nextRestoration(Restoration::pre), Restoration::post);
  EXPECT_EQ(RestorationDescription::nextRestoration(Restoration::post), Restoration::no);
  EXPECT_EQ(RestorationDescription::nextRestoration(Restoration::no), Restoration::pre);
}

TEST_F(KLineSettingsTest, OptionsReportTrueForButtonsAndTheNegationForChecks) {
  std::vector<bool> reports;
  KLineButtonOption button(0xE68C, u8("不复权"), true, [&](bool v) { reports.push_back(v); });
  KLineCheckOption checked(true, [&](bool v) { reports.push_back(v); }, u8("现价线"));
  KLineCheckOption unchecked(false, [&](bool v) { reports.push_back(v); }, u8("跟随手势"));
  for (QWidget* w : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&checked), static_cast<QWidget*>(&unchecked)}) {
    w->resize(90, 32);
  }
  tap(&button);
  tap(&button);
  tap(&checked);
  tap(&unchecked);
  EXPECT_EQ(reports, (std::vector<bool>{true, true, false, true}));
  // A press dragged off the option is no tap.
  test::sendPress(&button, QPointF(10, 10));
  test::sendRelease(&button, QPointF(200, 10));
  EXPECT_EQ(reports.size(), 4u);
  EXPECT_EQ(button.height(), 32);
}

TEST_F(KLineSettingsTest, GroupsFillShortRowsWithEmptyCells) {
  std::vector<QWidget*> five;
  for (int i = 0; i < 5; ++i) five.push_back(new QLabel(QString::number(i)));
  KLineSettingGroup group(u8("线型类型"), 18, five);
  group.resize(300, group.heightForWidth(300));
  group.show();
  EXPECT_EQ(group.rowCount(), 2);
  const theme::KLineSettingPanelStyle st;
  const QRect first = group.cellRect(0);
  EXPECT_EQ(five[3]->geometry().top() - five[0]->geometry().top(), qRound(st.optionHeight + st.rowGap));
  // The second row's two cells are as wide as the first row's three.
  EXPECT_EQ(five[4]->width(), first.width());
  EXPECT_EQ(five[3]->x(), five[0]->x());
  EXPECT_NEAR(group.cellRect(2).right() + 1, 300, 2);
  EXPECT_NEAR(five[1]->x() - (five[0]->geometry().right() + 1), st.cellGap, 1);
  EXPECT_NEAR(first.width(), (300 - 2 * st.cellGap) / 3, 1);
  EXPECT_EQ(group.height(), five[4]->geometry().bottom() + 1);

  std::vector<QWidget*> two{new QLabel, new QLabel};
  KLineSettingGroup cross(u8("十字线设置"), 10, two);
  cross.resize(300, cross.heightForWidth(300));
  cross.show();
  EXPECT_EQ(cross.rowCount(), 1);
  EXPECT_NEAR(two[1]->width(), first.width(), 1);
}

TEST_F(KLineSettingsTest, BuilderStartsOnDefaultsWithoutAHandleThenFollowsTheStream) {
  std::vector<std::pair<KLineType, bool>> builds;
  KLineSettingBuilder builder([&](QWidget* parent, const KLineSettingModel& s, KLineSettingPreference* p) {
    builds.emplace_back(s.kLineType, p != nullptr);
    return new QLabel(parent);
  });
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0], std::make_pair(KLineType::timeSharing, false));

  attach(KLineSettingModel({.kLineType = KLineType::minute}));
  ASSERT_EQ(builds.size(), 2u);
  EXPECT_EQ(builds[1], std::make_pair(KLineType::minute, true));

  handle().setValue(handle().value().copyWith({.kLineType = KLineType::dayKLine}));
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_EQ(builder.settings().kLineType, KLineType::dayKLine);
  // Only the last period: no rebuild.
  handle().setValue(handle().value().copyWith({.lastPeriodKLineType = KLineType::dayKLine}));
  EXPECT_EQ(builds.size(), 3u);
}

TEST_F(KLineSettingsTest, DefaultPanelChecksTheMarksAndHighlightsNoAdjustmentAndSolidCandles) {
  attach();
  KLineSettingBuilder builder(&KLineSettings::buildSettingContent);
  for (const char* mark : {"现价线", "昨收线", "高低点"}) EXPECT_TRUE(option<KLineCheckOption>(&builder, u8(mark))->checked());
  for (const char* cross : {"跟随手势", "长按固定"}) EXPECT_FALSE(option<KLineCheckOption>(&builder, u8(cross))->checked());
  for (const char* on : {"不复权", "实心蜡烛"}) EXPECT_TRUE(option<KLineButtonOption>(&builder, u8(on))->selected());
  for (const char* off : {"前复权", "后复权", "空心蜡烛", "美国线", "线形图", "山形图"}) {
    EXPECT_FALSE(option<KLineButtonOption>(&builder, u8(off))->selected());
  }
  // Four groups in their order, with their gaps.
  std::vector<QString> titles;
  for (auto* g : builder.findChildren<KLineSettingGroup*>()) titles.push_back(g->title());
  EXPECT_EQ(titles, (std::vector<QString>{u8("K线设置"), u8("十字线设置"), u8("复权设置"), u8("线型类型")}));
}

TEST_F(KLineSettingsTest, TapsWriteTheStoredSettingsAtOnce) {
  attach();
  KLineSettingBuilder builder(&KLineSettings::buildSettingContent);
  using Views = std::vector<KLineView>;

  // Off and on again: the mark moves to the end.
  tap(option<KLineCheckOption>(&builder, u8("昨收线")));
  EXPECT_EQ(handle().value().views, (Views{KLineView::currentPrice, KLineView::lowAndHigh}));
  tap(option<KLineCheckOption>(&builder, u8("昨收线")));
  EXPECT_EQ(handle().value().views, (Views{KLineView::currentPrice, KLineView::lowAndHigh, KLineView::preClose}));
  EXPECT_TRUE(option<KLineCheckOption>(&builder, u8("昨收线"))->checked());

  tap(option<KLineCheckOption>(&builder, u8("长按固定")));
  tap(option<KLineCheckOption>(&builder, u8("跟随手势")));
  EXPECT_EQ(handle().value().crossLine, (std::vector<CrossLine>{CrossLine::longPressFixed, CrossLine::followGesture}));

  tap(option<KLineButtonOption>(&builder, u8("前复权")));
  tap(option<KLineButtonOption>(&builder, u8("山形图")));
  EXPECT_EQ(handle().value().restoration, Restoration::pre);
  EXPECT_EQ(handle().value().lineType, LineType::mountain);
  EXPECT_TRUE(option<KLineButtonOption>(&builder, u8("前复权"))->selected());
  prefs->flush();
  const auto stored = KLineSettingModel::fromJsonText(*prefs->getString(KLineSettingPreference::kKey));
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(*stored, handle().value());
}

TEST_F(KLineSettingsTest, TappingTheChosenAdjustmentWritesItAgain) {
  // Stored as bare "{}": any write replaces it with the full text.
  ASSERT_TRUE(prefs->setString(KLineSettingPreference::kKey, QStringLiteral("{}")).ok());
  KLineSettingPreference::attach(prefs);
  KLineSettingBuilder builder(&KLineSettings::buildSettingContent);
  tap(option<KLineButtonOption>(&builder, u8("不复权")));
  EXPECT_EQ(prefs->getString(KLineSettingPreference::kKey), json::toQString(KLineSettingModel().toJson()));
}

TEST_F(KLineSettingsTest, BeforeTheHandleExistsTapsWriteNothing) {
  KLineSettingBuilder builder(&KLineSettings::buildSettingContent);
  EXPECT_EQ(builder.preference(), nullptr);
  tap(option<KLineCheckOption>(&builder, u8("昨收线")));
  tap(option<KLineButtonOption>(&builder, u8("后复权")));
  EXPECT_TRUE(option<KLineCheckOption>(&builder, u8("昨收线"))->checked());
  EXPECT_FALSE(prefs->containsKey(KLineSettingPreference::kKey));
}

TEST_F(KLineSettingsTest, AWriteKeepsALastPeriodThatNeverRebuiltThePanel) {
  attach(KLineSettingModel({.kLineType = KLineType::dayKLine}));
  KLineSettingBuilder builder(&KLineSettings::buildSettingContent);
  // The section remembers the period: equal by the record's rule, so the
  // panel is not rebuilt and still holds the record without it.
  handle().setValue(handle().value().copyWith({.lastPeriodKLineType = KLineType::dayKLine}));
  tap(option<KLineButtonOption>(&builder, u8("后复权")));
  EXPECT_EQ(handle().value().restoration, Restoration::post);
  EXPECT_EQ(handle().value().lastPeriodKLineType, KLineType::dayKLine);
}

TEST_F(KLineSettingsTest, TurnsChooseTheFrame) {
  attach();
  for (int turns : {0, 2}) {
    std::unique_ptr<ui::SlidingPanel> panel(KLineSettings::create(turns));
    EXPECT_NE(dynamic_cast<ui::BottomSheetContainer*>(panel.get()), nullptr) << turns;
  }
  for (int turns : {1, 3}) {
    std::unique_ptr<ui::SlidingPanel> panel(KLineSettings::create(turns));
    auto* drawer = dynamic_cast<ui::QORVDrawer*>(panel.get());
    ASSERT_NE(drawer, nullptr) << turns;
    EXPECT_EQ(drawer->panelWidth(), 300);
    EXPECT_NE(drawer->closeRow(), nullptr);
    panel->resize(800, 600);
    panel->show();
    EXPECT_EQ(drawer->restingRect(), QRect(500, 0, 300, 600));
  }
}

TEST_F(KLineSettingsTest, ShowOpensTheDrawerAsARouteUntilItsFooterClosesIt) {
  attach();
  navigator::Navigator nav;
  nav.resize(800, 600);
  QWidget* page = nullptr;
  (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [&](QWidget* parent, const auto&) {
    page = new QWidget(parent);
    return page;
  }, navigator::TransitionType::none));
  nav.show();
  ASSERT_NE(page, nullptr);
  bool closed = false;
  auto run = [&]() -> QCoro::Task<void> {
    QCoro::Task<void> shown = KLineSettings::show(page, 1);
    co_await std::move(shown);
    closed = true;
  };
  QCoro::Task<void> running = run();
  QCoreApplication::processEvents();
  for (int i = 0; i < 40; ++i) time.advance(std::chrono::milliseconds(16));
  ASSERT_EQ(nav.routes().size(), 2u);
  auto* drawer = nav.findChild<ui::QORVDrawer*>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_NE(option<KLineButtonOption>(drawer, u8("不复权")), nullptr);
  test::sendClick(drawer->closeRow(), QPointF(150, 30));
  ASSERT_TRUE(test::waitUntil([&] { return closed; }, 3000));
  EXPECT_EQ(nav.routes().size(), 1u);
}

// What `fg` over `bg` gives on screen.
QColor over(const QColor& bg, const QColor& fg) {
  QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
  pixel.fill(bg);
  QPainter p(&pixel);
  p.fillRect(QRect(0, 0, 1, 1), fg);
  p.end();
  return pixel.pixelColor(0, 0);
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST_F(KLineSettingsTest, DrawerAndSheetPaintInBothThemes) {
  attach(KLineSettingModel({.crossLine = std::vector<CrossLine>{CrossLine::followGesture}}));
  for (int turns : {1, 0}) {
    std::unique_ptr<ui::SlidingPanel> panel(KLineSettings::create(turns));
    panel->resize(800, 600);
    panel->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 40; ++i) time.advance(std::chrono::milliseconds(16));  // slid in
    ASSERT_DOUBLE_EQ(panel->slideProgress(), 1.0);
    theme::AppTheme& appTheme = theme::AppTheme::of(panel.get());
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      SCOPED_TRACE(type->name().toStdString() + (turns == 1 ? " drawer" : " sheet"));
      appTheme.setThemeType(*type);
      const theme::Styles& styles = appTheme.styles();
      const auto st = theme::klineSettingStyles(appTheme.color()).klineSettingPanel;
      const QColor panelBg = turns == 1 ? styles.drawer.panelBg : styles.bottomSheet.panelBg;
      const QImage image = panel->grab().toImage();
      if (qEnvironmentVariableIsSet("KLINE_DUMP")) image.save(QStringLiteral("/tmp/kline_%1_%2.png").arg(turns).arg(type->name()));
      const auto probe = [&](QWidget* w, QPoint local) { return image.pixelColor(w->mapTo(panel.get(), local)); };

      auto* chosen = option<KLineButtonOption>(panel.get(), u8("不复权"));
      auto* plain = option<KLineButtonOption>(panel.get(), u8("前复权"));
      ASSERT_TRUE(chosen && plain);
      ASSERT_TRUE(chosen->isVisible());
      const QPoint pillEdge(4, chosen->height() / 2);
      EXPECT_TRUE(near(probe(chosen, pillEdge), over(panelBg, st.pillSelectedBg))) << probe(chosen, pillEdge).name().toStdString();
      EXPECT_TRUE(near(probe(plain, pillEdge), over(panelBg, st.pillBg))) << probe(plain, pillEdge).name().toStdString();
      // The accent (a red) shows in the mark of the checked "跟随手势" and
      // nowhere in the unchecked one.
      ASSERT_GT(st.checkOn.red() - st.checkOn.green(), 120);
      const auto hasAccent = [&](QWidget* w) {
        for (int x = 0; x < w->width(); ++x) {
          for (int y = 0; y < w->height(); ++y) {
            const QColor c = probe(w, {x, y});
            if (c.red() - c.green() > 80) return true;
          }
        }
        return false;
      };
      EXPECT_TRUE(hasAccent(option<KLineCheckOption>(panel.get(), u8("跟随手势"))));
      EXPECT_FALSE(hasAccent(option<KLineCheckOption>(panel.get(), u8("长按固定"))));
      // The group title's fixed grey.
      EXPECT_EQ(st.titleFg, QColor(153, 153, 153));
    }
    appTheme.setThemeType(theme::pcLightTheme());
  }
}

}  // namespace
