// The arrow popup: placement around its anchor (a table), opening and closing
// with their callbacks, the controller, and the panel colour following the
// theme in force when it paints.
#include "animation/animation_controller.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "overlay_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::overlay::test {
namespace {

TEST(ArrowPopupPlacement, BelowAboveAndTheEdges) {
  struct Case {
    const char* name;
    QPointF anchor;
    qreal margin;
    QSizeF panel;
    qreal arrow;
    std::optional<QPointF> arrowTopLeft;
    QPointF panelTopLeft;
    bool above;
  };
  const QSizeF W(800, 600);
  const Case cases[] = {
      {"below with an arrow", {400, 100}, 10, {200, 100}, 10, QPointF(395, 110), {300, 115}, false},
      {"no room below, room above", {400, 550}, 10, {200, 100}, 10, QPointF(395, 530), {300, 435}, true},
      {"no room anywhere: below, top held at H - 10", {400, 300}, 10, {200, 590}, 10, QPointF(395, 310), {300, 315},
       false},
      {"without an arrow never above", {400, 550}, 10, {200, 100}, 0, std::nullopt, {300, 560}, false},
      {"without an arrow the top stops at H - 10", {400, 598}, 10, {200, 100}, 0, std::nullopt, {300, 590}, false},
      {"left edge", {5, 100}, 12, {200, 100}, 20, QPointF(16, 112), {10, 122}, false},
      {"right edge", {795, 100}, 12, {200, 100}, 20, QPointF(764, 112), {590, 122}, false},
      {"wider than the window less the margins: centred", {100, 100}, 0, {790, 100}, 0, std::nullopt, {5, 100},
       false},
  };
  for (const Case& c : cases) {
    const ArrowPopupPlacement p = placeArrowPopup(W, c.anchor, c.margin, c.panel, c.arrow);
    EXPECT_EQ(p.arrowTopLeft, c.arrowTopLeft) << c.name;
    EXPECT_EQ(p.panelTopLeft, c.panelTopLeft) << c.name;
    EXPECT_EQ(p.above, c.above) << c.name;
  }
}

struct PopupFixture : OverlayFixture {
  PopupFixture() {
    auto* label = new QWidget;
    label->setFixedSize(60, 20);
    OverlayPopupOptions options;
    options.style.arrowSize = 10;
    options.style.verticalMargin = 10;
    options.onShow = [this] { ++shown; };
    options.onDismiss = [this] { ++dismissed; };
    options.controller = &controller;
    popup = new OverlayPopup(
        label,
        [this](QWidget* parent, const std::function<void(bool)>& hide) {
          hideFn = hide;
          panel = new Panel(parent, QSize(160, 90));
          return panel;
        },
        options, page);
    popup->move(300, 100);
    popup->show();
  }

  OverlayPopup* popup = nullptr;
  Panel* panel = nullptr;
  std::function<void(bool)> hideFn;
  OverlayPopupController controller;
  int shown = 0;
  int dismissed = 0;
};

TEST(OverlayPopup, AClickOpensThePanelUnderTheTriggerCentreAndShowRunsWhenTheFadeIsDone) {
  PopupFixture f;
  f.click(QPoint(310, 110));
  ASSERT_TRUE(f.popup->isOpen());
  ArrowPopupLayer* layer = f.popup->layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->placement().arrowTopLeft, QPointF(325, 120));
  EXPECT_EQ(layer->placement().panelTopLeft, QPointF(250, 125));
  EXPECT_EQ(f.panel->mapTo(&f.host, QPoint(0, 0)), QPoint(250, 125));
  EXPECT_EQ(f.shown, 0);
  f.run(300);
  EXPECT_EQ(f.shown, 1);
}

TEST(OverlayPopup, ClickingTheTriggerAgainHitsTheBarrierAndDismissRunsOnlyOnceItIsGone) {
  PopupFixture f;
  f.click(QPoint(310, 110));
  f.run(300);
  const OverlayEntryPtr entry = f.popup->entry();
  f.click(QPoint(310, 110));
  EXPECT_TRUE(entry->mounted());
  EXPECT_EQ(f.dismissed, 0);
  f.run(300);
  EXPECT_FALSE(entry->mounted());
  EXPECT_FALSE(f.popup->isOpen());
  EXPECT_EQ(f.dismissed, 1);
}

TEST(OverlayPopup, ABarePartOfThePanelCountsAsOutsideAndItsControlsDoNot) {
  PopupFixture f;
  f.click(QPoint(310, 110));
  f.run(300);
  f.click(QPoint(250 + 20, 125 + 15));  // the panel's control
  EXPECT_EQ(f.panel->control->taps, 1);
  f.run(300);
  EXPECT_TRUE(f.popup->isOpen());
  f.click(QPoint(250 + 120, 125 + 70));
  f.run(300);
  EXPECT_FALSE(f.popup->isOpen());
}

TEST(OverlayPopup, TheControllerAndTheHideFunctionClose) {
  PopupFixture f;
  f.controller.dismiss();  // nothing open
  EXPECT_EQ(f.dismissed, 0);
  f.click(QPoint(310, 110));
  f.run(300);
  f.controller.dismiss();
  f.run(300);
  EXPECT_FALSE(f.popup->isOpen());
  EXPECT_EQ(f.dismissed, 1);

  f.click(QPoint(310, 110));
  f.hideFn(true);  // at once, before the fade finished: no show callback
  EXPECT_FALSE(f.popup->isOpen());
  EXPECT_EQ(f.dismissed, 2);
  f.run(300);
  EXPECT_EQ(f.shown, 1);
}

TEST(OverlayPopup, TheTriggerGoingTakesThePanelWithIt) {
  PopupFixture f;
  f.click(QPoint(310, 110));
  const OverlayEntryPtr entry = f.popup->entry();
  delete f.popup;
  EXPECT_FALSE(entry->mounted());
  EXPECT_FALSE(f.controller.isAttached());
  f.controller.dismiss();
}

TEST(OverlayPopup, WithoutAColourThePanelAndArrowTakeContentBackgroundOfTheThemeInForce) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  PopupFixture f;
  f.click(QPoint(310, 110));
  ArrowPopupLayer* layer = f.popup->layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->panelColor(), appTheme.color().contentBackground);
  appTheme.setThemeType(theme::pcDarkTheme());
  EXPECT_EQ(layer->panelColor(), appTheme.color().contentBackground);
  EXPECT_EQ(layer->arrowColor(), layer->panelColor());
}

}  // namespace
}  // namespace qorvi::overlay::test
