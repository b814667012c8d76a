// The period bar: what each width leaves in the bar and in the overflow, the
// button labels, which menus show for which period, what the menus hold and
// report in each text set, the taps' statistics records, and the bar painted
// with each menu open in both themes.
#include "app/module/utils/kline/kline_switch.h"

#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline/kline_type_extension.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_switch_style.h"
#include "app_theme/themes.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "json/json.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::kline {
namespace {

using profile::KLineSettingModel;
using profile::KLineType;
using profile::KLineView;
using profile::LineType;
using profile::Restoration;
using Kind = KLineSwitch::ElementKind;
using T = KLineType;

class KLineSwitchTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  void TearDown() override {
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  // A bar of `width` in a window with an overlay, so its menus can open.
  KLineSwitch* make(KLineSwitch::Inputs in, int width = 800) {
    auto* bar = new KLineSwitch(std::move(in));
    host.setContent(bar);
    host.resize(width, 400);
    host.show();
    bar->resize(width, bar->height());
    return bar;
  }

  KLineSwitch::Inputs recording(T current = T::dayKLine) {
    KLineSwitch::Inputs in;
    in.currentType = current;
    in.onChanged = [this](T t) { calls << "changed:" + QString::fromLatin1(utils::enumName(t)); };
    in.onPeriodMenuChanged = [this](T t) { calls << "period:" + QString::fromLatin1(utils::enumName(t)); };
    in.onPhaseMenuChanged = [this](T t) { calls << "phase:" + QString::fromLatin1(utils::enumName(t)); };
    in.onLineTypeChanged = [this](LineType t) { calls << "line:" + QString::fromLatin1(utils::enumName(t)); };
    in.onViewChanged = [this](KLineView v, bool on) {
      calls << "view:" + QString::fromLatin1(utils::enumName(v)) + (on ? "+" : "-");
    };
    in.onRestorationChanged = [this](Restoration r) { calls << "restoration:" + QString::fromLatin1(utils::enumName(r)); };
    return in;
  }

  // The menu now open (a closed one may linger until deleted).
  menu::DTMenuDialog* openDialog() {
    menu::DTMenuDialog* open = nullptr;
    for (auto* d : host.findChildren<menu::DTMenuDialog*>()) {
      if (d->isVisible()) open = d;
    }
    return open;
  }
  void closeMenus() {
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    test::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QStringList titles(const std::vector<menu::DTMenuItem>& items) {
    QStringList out;
    for (const auto& i : items) out << i.title;
    return out;
  }
  static QStringList marked(const std::vector<menu::DTMenuItem>& items) {
    QStringList out;
    for (const auto& i : items) {
      if (i.isSelect) out << i.title;
    }
    return out;
  }
  static std::vector<T> itemTypes(const KLineSwitch& bar) {
    std::vector<T> out;
    for (const auto& e : bar.elements()) {
      if (e.kind == Kind::item) out.push_back(*e.type);
    }
    return out;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  overlay::OverlayHost host;
  QStringList calls;
};

TEST_F(KLineSwitchTest, WidthDecidesThePeriodsInTheBarAndTheOverflow) {
  struct Case {
    int width;
    int visible;
    std::size_t overflow;
    bool menuButton;
  };
  const Case table[] = {
      {0, 0, 14, true},    {150, 0, 14, true},  {229, 0, 14, true},  {230, 1, 13, true},
      {269, 1, 13, true},  {270, 2, 12, true},  {669, 11, 3, true},  {670, 12, 2, true},
      {709, 12, 2, true},  {710, 13, 1, false}, {750, 13, 1, false}, {2000, 13, 1, false},
  };
  KLineSwitch* bar = make(recording(T::timeSharing));
  for (const Case& c : table) {
    SCOPED_TRACE(c.width);
    bar->resize(c.width, bar->height());
    EXPECT_EQ(bar->currentFit().visible, c.visible);
    EXPECT_EQ(bar->currentFit().overflow.size(), c.overflow);
    EXPECT_EQ(bar->element(Kind::periodMenu) != nullptr, c.menuButton);
    // The time-sharing item, the periods that fit, and a lone overflow period.
    const std::size_t items = 1 + static_cast<std::size_t>(c.visible) + (c.overflow == 1 ? 1 : 0);
    EXPECT_EQ(itemTypes(*bar).size(), items);
  }
  bar->resize(230, bar->height());
  EXPECT_EQ(itemTypes(*bar), (std::vector<T>{T::timeSharing, T::fiveDay}));
  bar->resize(690, bar->height());
  EXPECT_EQ(bar->currentFit().overflow, (std::vector<T>{T::minute120, T::minute240}));
  EXPECT_EQ(titles(bar->menuItems(Kind::periodMenu)), (QStringList{"2小时", "4小时"}));
  bar->resize(710, bar->height());
  EXPECT_EQ(itemTypes(*bar).back(), T::minute240);
  // Every resize lays the bar out again.
  const int passes = bar->layoutPasses();
  bar->resize(400, bar->height());
  EXPECT_EQ(bar->layoutPasses(), passes + 1);
}

TEST_F(KLineSwitchTest, ButtonLabelsFollowTheCurrentTypeThenTheDefaults) {
  struct Case {
    T current;
    std::optional<T> periodDefault;
    std::optional<T> phaseDefault;
    T overflowLabel;
    bool overflowHighlighted;
    T phaseLabel;
    bool phaseHighlighted;
  };
  // 360 wide: fiveDay … monthKLine fit, quarterKLine on sit in the overflow.
  const Case table[] = {
      {T::minute15, T::minute5, std::nullopt, T::minute15, true, T::inTimeSharing, false},
      {T::dayKLine, T::minute5, T::postTimeSharing, T::minute5, false, T::postTimeSharing, false},
      // A default that sits in the bar is ignored: the first overflow period.
      {T::dayKLine, T::weekKLine, std::nullopt, T::quarterKLine, false, T::inTimeSharing, false},
      {T::preTimeSharing, std::nullopt, T::postTimeSharing, T::quarterKLine, false, T::preTimeSharing, true},
      {T::timeSharing, T::minute240, std::nullopt, T::minute240, false, T::timeSharing, true},
  };
  KLineSwitch* bar = make(recording(), 360);
  ASSERT_EQ(bar->currentFit().overflow.front(), T::quarterKLine);
  for (const Case& c : table) {
    SCOPED_TRACE(utils::enumName(c.current));
    KLineSwitch::Inputs in = recording(c.current);
    in.hasPhase = true;
    in.periodMenuDefault = c.periodDefault;
    in.phaseMenuDefault = c.phaseDefault;
    bar->setInputs(in);
    const auto* overflow = bar->element(Kind::periodMenu);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->type, c.overflowLabel);
    EXPECT_EQ(overflow->label, KLineTypeExtension::description(c.overflowLabel, true));
    EXPECT_EQ(overflow->highlighted, c.overflowHighlighted);
    const auto* phase = bar->element(Kind::phaseMenu);
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->type, c.phaseLabel);
    // Asked without phases: the whole day reads "分时" on the button.
    EXPECT_EQ(phase->label, KLineTypeExtension::description(c.phaseLabel, false));
    EXPECT_EQ(phase->highlighted, c.phaseHighlighted);
    EXPECT_EQ(bar->element(Kind::item, T::timeSharing), nullptr);
  }
  // Without phases: a plain "分时" item and no phase button.
  bar->setInputs(recording(T::timeSharing));
  ASSERT_NE(bar->element(Kind::item, T::timeSharing), nullptr);
  EXPECT_EQ(bar->element(Kind::item, T::timeSharing)->label, "分时");
  EXPECT_TRUE(bar->element(Kind::item, T::timeSharing)->highlighted);
  EXPECT_EQ(bar->element(Kind::phaseMenu), nullptr);
}

TEST_F(KLineSwitchTest, PeriodLabelsEventsAndTheSuccessorTable) {
  EXPECT_EQ(KLineTypeExtension::description(T::timeSharing), "分时");
  EXPECT_EQ(KLineTypeExtension::description(T::timeSharing, true), "全部");
  EXPECT_EQ(KLineTypeExtension::optionDescription(T::timeSharing), "全部分时");
  EXPECT_EQ(KLineTypeExtension::optionDescription(T::preTimeSharing), "盘前分时");
  EXPECT_EQ(KLineTypeExtension::optionDescription(T::minute60), "1小时");
  const QStringList shortLabels{"盘前", "盘中", "盘后", "分时", "5日", "日K", "周K", "月K", "季K",
                                "年K", "1分", "3分", "5分", "15分", "30分", "1小时", "2小时", "4小时"};
  for (T t : utils::enumValues<T>()) {
    EXPECT_EQ(KLineTypeExtension::description(t), shortLabels[utils::enumIndex(t)]) << utils::enumName(t);
  }
  EXPECT_EQ(KLineTypeExtension::nextKlineType(T::minute240), T::fiveDay);
  EXPECT_EQ(KLineTypeExtension::nextKlineType(T::timeSharing), T::fiveDay);
  EXPECT_EQ(KLineTypeExtension::nextKlineType(T::preTimeSharing), T::fiveDay);
  EXPECT_EQ(KLineTypeExtension::nextKlineType(T::yearKLine), T::minute);
  EXPECT_EQ(&TrackEventExtension::eventMsg(T::postTimeSharing), &TrackEventExtension::eventMsg(T::timeSharing));
  EXPECT_EQ(&TrackEventExtension::eventMsg(T::minute), &TrackEventExtension::eventMsg(T::minute240));
  EXPECT_NE(&TrackEventExtension::eventMsg(T::quarterKLine), &TrackEventExtension::eventMsg(T::yearKLine));
}

TEST_F(KLineSwitchTest, RestorationMenuOnlyForCandlePeriodsAndBothHideOnRequest) {
  KLineSwitch* bar = make(recording());
  for (T t : utils::enumValues<T>()) {
    bar->setInputs(recording(t));
    const bool candles = !profile::isTimeSharing(t) && t != T::fiveDay;
    EXPECT_EQ(bar->element(Kind::restorationMenu) != nullptr, candles) << utils::enumName(t);
    EXPECT_EQ(bar->restorationHotKey() != nullptr, candles) << utils::enumName(t);
    EXPECT_NE(bar->element(Kind::displayMenu), nullptr);
  }
  KLineSwitch::Inputs hidden = recording(T::dayKLine);
  hidden.hideDisplayOptions = true;
  bar->setInputs(hidden);
  EXPECT_EQ(bar->element(Kind::displayMenu), nullptr);
  EXPECT_EQ(bar->element(Kind::restorationMenu), nullptr);
  // The display and adjustment buttons sit at the right edge, the zoom block after them.
  KLineSwitch::Inputs zoom = recording(T::dayKLine);
  zoom.showScaleButtons = true;
  bar->setInputs(zoom);
  ASSERT_NE(bar->scaleButtons(), nullptr);
  const theme::KLineSwitchStyle st;
  EXPECT_DOUBLE_EQ(bar->element(Kind::restorationMenu)->rect.right(), 800 - st.scaleButtonsWidth);
  EXPECT_DOUBLE_EQ(bar->element(Kind::displayMenu)->rect.right(), bar->element(Kind::restorationMenu)->rect.left());
  EXPECT_EQ(bar->scaleButtons()->geometry().right() + 1, 800);
}

TEST_F(KLineSwitchTest, MenusCallTheirCallbacksInOrder) {
  KLineSwitch::Inputs in = recording(T::dayKLine);
  in.hasPhase = true;
  in.settings = KLineSettingModel({.views = std::vector<KLineView>{KLineView::preClose},
                                   .restoration = Restoration::pre,
                                   .lineType = LineType::outlet});
  KLineSwitch* bar = make(in, 690);

  auto phase = bar->menuItems(Kind::phaseMenu);
  EXPECT_EQ(titles(phase), (QStringList{"盘前分时", "盘中分时", "盘后分时", "全部分时"}));
  EXPECT_TRUE(marked(phase).isEmpty());
  phase[0].onItemTap();
  auto period = bar->menuItems(Kind::periodMenu);
  period[1].onItemTap();
  EXPECT_EQ(calls, (QStringList{"changed:preTimeSharing", "phase:preTimeSharing", "changed:minute240",
                                "period:minute240"}));

  calls.clear();
  auto display = bar->menuItems(Kind::displayMenu);
  EXPECT_EQ(titles(display), (QStringList{"现价线", "昨收线", "高低线", "线型类型"}));
  EXPECT_EQ(marked(display), QStringList{"昨收线"});
  EXPECT_TRUE(display[0].willCloseDialog);
  EXPECT_FALSE(display[3].willCloseDialog);
  ASSERT_TRUE(display[3].hasSubItems());
  QStringList subs;
  for (const auto& s : *display[3].subItems) subs << s.title + (s.isSelect ? "*" : "");
  EXPECT_EQ(subs, (QStringList{"实心蜡烛", "空心蜡烛*", "美图线", "线型图", "山型图"}));
  display[0].onItemTap();
  display[1].onItemTap();
  (*display[3].subItems)[2].onTap();
  EXPECT_EQ(calls, (QStringList{"view:currentPrice+", "view:preClose-", "line:us"}));

  calls.clear();
  auto restoration = bar->menuItems(Kind::restorationMenu);
  EXPECT_EQ(titles(restoration), (QStringList{"不复权", "前复权", "后复权"}));
  EXPECT_EQ(marked(restoration), QStringList{"前复权"});
  EXPECT_EQ(bar->element(Kind::restorationMenu)->label, "前复权");
  restoration[2].onItemTap();
  EXPECT_EQ(calls, QStringList{"restoration:post"});
}

TEST_F(KLineSwitchTest, TextSetsFollowTheLocaleButTheDisplayButtonNeverChanges) {
  struct Case {
    l10n::AppLocale locale;
    QString restoration;
    QString firstView;
    QString lineTypes;
    QString filled;
  };
  const Case table[] = {
      {l10n::AppLocale::zhCN(), "后复权", "现价线", "线型类型", "实心蜡烛"},
      {l10n::AppLocale::enUS(), "后复权", "现价线", "线型类型", "实心蜡烛"},
      {l10n::AppLocale::zhHK(), "後複權", "現價線", "線型類型", "實心蠟燭"},
  };
  KLineSwitch::Inputs in = recording(T::weekKLine);
  in.settings = KLineSettingModel({.restoration = Restoration::post});
  KLineSwitch* bar = make(in);
  for (const Case& c : table) {
    SCOPED_TRACE(c.locale.name().toStdString());
    l10n::L10nProvider::shared().setLocale(c.locale);
    EXPECT_EQ(bar->element(Kind::displayMenu)->label, "展示");
    EXPECT_EQ(bar->element(Kind::restorationMenu)->label, c.restoration);
    const auto display = bar->menuItems(Kind::displayMenu);
    EXPECT_EQ(display[0].title, c.firstView);
    EXPECT_EQ(display[3].title, c.lineTypes);
    EXPECT_EQ((*display[3].subItems)[0].title, c.filled);
    EXPECT_EQ(bar->menuItems(Kind::restorationMenu)[2].title, c.restoration);
  }
}

TEST_F(KLineSwitchTest, AClickOnAButtonOpensItsMenuUnderIt) {
  KLineSwitch* bar = make(recording(T::dayKLine), 690);
  for (Kind kind : {Kind::periodMenu, Kind::displayMenu, Kind::restorationMenu}) {
    const auto* e = bar->element(kind);
    ASSERT_NE(e, nullptr);
    test::sendClick(bar, e->rect.center().toPoint());
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << int(kind);
    EXPECT_EQ(titles(dialog->config().items()), titles(bar->menuItems(kind)));
    const theme::KLineSwitchStyle st;
    const qreal width = kind == Kind::displayMenu       ? st.displayMenuItemWidth
                        : kind == Kind::restorationMenu ? st.restorationMenuItemWidth
                                                        : dialog->config().itemWidth();
    EXPECT_DOUBLE_EQ(dialog->config().itemWidth(), width);
    closeMenus();
  }
  // A period item chooses at once.
  test::sendClick(bar, bar->element(Kind::item, T::weekKLine)->rect.center().toPoint());
  EXPECT_EQ(calls, QStringList{"changed:weekKLine"});
}

// Taps of periods write their records; menu choices write none.
class KLineSwitchRecordsTest : public KLineSwitchTest {
protected:
  void SetUp() override {
    KLineSwitchTest::SetUp();
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
  }
  void TearDown() override {
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
    KLineSwitchTest::TearDown();
  }
  QStringList clickKeys() const {
    QStringList out;
    for (const QString& line : console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->value("type", "") == "click") {
        out << QString::fromStdString(j->dump());
      }
    }
    return out;
  }
  QStringList console;
};

TEST_F(KLineSwitchRecordsTest, PeriodTapsRecordTheirEventAndMenuChoicesDoNot) {
  KLineSwitch* bar = make(recording(T::dayKLine), 690);
  bar->tapElement(static_cast<int>(bar->element(Kind::item, T::timeSharing) - bar->elements().data()));
  bar->tapElement(static_cast<int>(bar->element(Kind::item, T::minute3) - bar->elements().data()));
  bar->menuItems(Kind::periodMenu)[0].onItemTap();
  const QStringList keys = clickKeys();
  ASSERT_EQ(keys.size(), 2) << keys.join('\n').toStdString();
  EXPECT_TRUE(keys[0].contains("timeSharingKline")) << keys[0].toStdString();
  EXPECT_TRUE(keys[0].contains("kLine_stock_detail")) << keys[0].toStdString();
  EXPECT_TRUE(keys[1].contains("minuteKline")) << keys[1].toStdString();

  console.clear();
  auto display = bar->menuItems(Kind::displayMenu);
  display[0].onItemTap();
  (*display[3].subItems)[2].onTap();
  const QStringList shown = clickKeys();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains("clickKlineDisplay") && shown[0].contains("现价线")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains("美国线")) << shown[1].toStdString();
}

// The bar painted in both themes: the panel colour, the accent on the current
// period, the divider at the bottom, and each menu drawn over the window.
TEST_F(KLineSwitchTest, PaintedInBothThemesWithEachMenuOpen) {
  KLineSwitch::Inputs in = recording(T::dayKLine);
  in.hasPhase = true;
  KLineSwitch* bar = make(in, 690);
  theme::AppTheme& appTheme = theme::AppTheme::of(bar);
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
  };
  const auto has = [&](const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40) {
    for (int x = area.left(); x <= area.right(); ++x) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        if (near(image.pixelColor(x, y), colour, tolerance)) return true;
      }
    }
    return false;
  };
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    const theme::KLineSwitchStyle st = theme::KLineSwitchStyle::build(appTheme.color());
    const QImage image = bar->grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(bar->width() - 2, 2), st.background, 3));
    // The half-pixel divider along the bottom edge, blended into the last row.
    const QColor bottom = image.pixelColor(bar->width() / 2, bar->height() - 1);
    const auto distance = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    EXPECT_LT(distance(bottom, st.border), distance(st.background, st.border)) << bottom.name().toStdString();
    EXPECT_TRUE(has(image, bar->element(Kind::item, T::dayKLine)->rect.toAlignedRect(), st.accent));
    EXPECT_FALSE(has(image, bar->element(Kind::item, T::weekKLine)->rect.toAlignedRect(), st.accent));
    // The secondary text colour may be translucent: as it lands on the bar.
    const double a = st.secondary.alphaF();
    const QColor landed = QColor::fromRgbF(st.secondary.redF() * a + st.background.redF() * (1 - a),
                                           st.secondary.greenF() * a + st.background.greenF() * (1 - a),
                                           st.secondary.blueF() * a + st.background.blueF() * (1 - a));
    EXPECT_TRUE(has(image, bar->element(Kind::item, T::weekKLine)->rect.toAlignedRect(), landed, 60))
        << st.secondary.name(QColor::HexArgb).toStdString() << " on " << st.background.name().toStdString();

    const QImage closed = host.grab().toImage();
    for (Kind kind : {Kind::phaseMenu, Kind::periodMenu, Kind::displayMenu, Kind::restorationMenu}) {
      test::sendClick(bar, bar->element(kind)->rect.center().toPoint());
      auto* dialog = openDialog();
      ASSERT_NE(dialog, nullptr);
      const QImage open = host.grab().toImage();
      const QRect panel = QRect(dialog->mapTo(&host, dialog->mainPanelRect().topLeft().toPoint()),
                                dialog->mainPanelRect().size().toSize());
      // The menu hangs below its button (from its left edge unless it flips at
      // the window's right edge) and is drawn.
      EXPECT_GE(panel.top(), bar->height() - 1);
      if (kind == Kind::phaseMenu || kind == Kind::periodMenu) {
        EXPECT_NEAR(panel.left(), bar->element(kind)->rect.left(), 2);
      }
      int changed = 0;
      for (int x = panel.left(); x <= panel.right(); x += 2) {
        for (int y = panel.top(); y <= panel.bottom(); y += 2) {
          if (!near(open.pixelColor(x, y), closed.pixelColor(x, y), 0)) ++changed;
        }
      }
      EXPECT_GT(changed, panel.width() * panel.height() / 16) << int(kind);
      closeMenus();
    }
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::kline
