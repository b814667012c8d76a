// Anchored popovers: where they go (a table of targets and sizes), the
// trigger's margin, replacing and being replaced by the menu layer, and the
// registry a theme change clears.
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_entry_manager.h"
#include "app/widgets/overlay/popover_overlay.h"
#include "overlay_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::overlay::test {
namespace {

TEST(PopoverPlacement, BelowAboveAndSidewaysFit) {
  struct Case {
    const char* name;
    QRectF target;
    QSizeF panel;
    QRectF rect;
    PopoverPositoin side;
  };
  const QSizeF overlay(800, 600);
  const Case cases[] = {
      {"exactly the space below", {100, 100, 50, 20}, {60, 480}, {95, 120, 60, 480}, PopoverPositoin::bottom},
      {"no room below, more above", {300, 400, 40, 50}, {100, 200}, {270, 200, 100, 200}, PopoverPositoin::top},
      {"no room either way, less above", {300, 250, 40, 50}, {100, 400}, {270, 300, 100, 400}, PopoverPositoin::bottom},
      {"past the left edge", {0, 10, 40, 20}, {100, 50}, {0, 30, 100, 50}, PopoverPositoin::bottom},
      {"past the right edge", {760, 10, 40, 20}, {100, 50}, {700, 30, 100, 50}, PopoverPositoin::bottom},
      {"wider than the window", {0, 10, 40, 20}, {900, 50}, {-430, 30, 900, 50}, PopoverPositoin::bottom},
  };
  for (const Case& c : cases) {
    const PopoverPlacement placed = placePopover(c.target, c.panel, overlay);
    EXPECT_EQ(placed.rect, c.rect) << c.name;
    EXPECT_EQ(placed.side, c.side) << c.name;
  }
  EXPECT_EQ(RectUtils::flipVertical(QRectF(0, 10, 5, 20), 40), QRectF(0, 50, 5, 20));
}

struct Shown {
  OverlayEntryPtr entry;
  Panel* panel = nullptr;
  CloseCallback dismiss;
  int onDismiss = 0;

  [[nodiscard]] PopoverOverlay* layer() const {
    return entry && entry->mounted() ? qobject_cast<PopoverOverlay*>(entry->widget()) : nullptr;
  }
};

void showUnder(QWidget* target, Shown& s, QMarginsF margin = {}, std::chrono::milliseconds duration = {}) {
  PopoverOverlayOptions options;
  options.animationDuration = duration;
  options.targetMargin = margin;
  options.onDismiss = [&s] { ++s.onDismiss; };
  s.entry = showPopoverOverlay(
      target,
      [&s](QWidget* parent, const CloseCallback& dismiss) {
        s.dismiss = dismiss;
        s.panel = new Panel(parent, QSize(100, 60));
        return s.panel;
      },
      options);
}

TEST(PopoverOverlay, TheTriggersMarginPutsThePanelFourBelowAndFiveLeftOfCentre) {
  OverlayFixture f;
  auto* trigger = new QWidget(f.page);
  trigger->setGeometry(200, 100, 80, 24);
  trigger->show();
  Shown s;
  showUnder(trigger, s, QMarginsF(10, 4, 0, 4));
  ASSERT_NE(s.layer(), nullptr);
  EXPECT_EQ(s.layer()->side(), PopoverPositoin::bottom);
  EXPECT_EQ(s.panel->geometry(), QRect(240 - 5 - 50, 128, 100, 60));
  EXPECT_TRUE(std::count(OverlayEntryManager::instance().entries().begin(),
                         OverlayEntryManager::instance().entries().end(), s.entry));
}

TEST(PopoverOverlay, AboveItsTargetItGrowsFromItsBottomEdge) {
  OverlayFixture f;
  auto* trigger = new QWidget(f.page);
  trigger->setGeometry(200, 560, 80, 24);
  trigger->show();
  Shown s;
  showUnder(trigger, s, {}, std::chrono::milliseconds(125));
  ASSERT_NE(s.layer(), nullptr);
  EXPECT_EQ(s.layer()->side(), PopoverPositoin::top);
  EXPECT_EQ(s.panel->geometry().bottom() + 1, 560);
  f.run(16 + 48);
  const auto* effect = qobject_cast<FadeScaleEffect*>(s.panel->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->origin(), QPointF(50, 60));
}

TEST(PopoverOverlay, ATapOutsideFadesItOutThenRunsOnDismissAndLeavesTheRegistry) {
  OverlayFixture f;
  auto* trigger = new QWidget(f.page);
  trigger->setGeometry(10, 10, 40, 20);
  trigger->show();
  Shown s;
  showUnder(trigger, s, {}, std::chrono::milliseconds(125));
  f.run(300);
  f.click(QPoint(600, 500));
  EXPECT_TRUE(s.entry->mounted());
  EXPECT_EQ(s.onDismiss, 0);
  f.run(300);
  EXPECT_FALSE(s.entry->mounted());
  EXPECT_EQ(s.onDismiss, 1);
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
  EXPECT_EQ(std::count(OverlayEntryManager::instance().entries().begin(),
                       OverlayEntryManager::instance().entries().end(), s.entry),
            0);
}

TEST(PopoverOverlay, OpeningAMenuLayerRemovesItAtOnceWithoutOnDismissAndTheOtherWayRound) {
  OverlayFixture f;
  Shown s;
  showUnder(f.page, s);
  int menuDismissed = 0;
  MenuOverlayOptions options;
  options.onOverLayDismiss = [&] { ++menuDismissed; };
  auto menu = MenuOverLayUtil::show(
      f.page, [](QWidget* parent, const CloseCallback&) { return new Panel(parent); }, QPointF(5, 5), options);
  EXPECT_FALSE(s.entry->mounted());
  EXPECT_EQ(s.onDismiss, 0);
  Shown again;
  showUnder(f.page, again);
  EXPECT_FALSE(menu->mounted());
  EXPECT_EQ(menuDismissed, 1);
  EXPECT_TRUE(again.entry->mounted());
}

TEST(PopoverOverlay, AThemeChangeElsewhereRemovesEveryRegisteredPopoverAtOnceWithoutOnDismiss) {
  OverlayFixture f;
  Shown s;
  showUnder(f.page, s, {}, std::chrono::milliseconds(125));
  OverlayEntryManager::instance().dismissAll();
  EXPECT_FALSE(s.entry->mounted());
  f.run(300);
  EXPECT_EQ(s.onDismiss, 0);
  EXPECT_TRUE(OverlayEntryManager::instance().entries().empty());
}

TEST(PopoverOverlay, TheContentsDismissFadesOutAndAWidthChangeClosesIt) {
  OverlayFixture f;
  Shown s;
  showUnder(f.page, s, {}, std::chrono::milliseconds(0));
  s.dismiss();
  EXPECT_FALSE(s.entry->mounted());
  EXPECT_EQ(s.onDismiss, 1);

  Shown t;
  showUnder(f.page, t, {}, std::chrono::milliseconds(0));
  f.host.resize(800, 550);
  EXPECT_TRUE(t.entry->mounted());
  f.host.resize(760, 550);
  EXPECT_FALSE(t.entry->mounted());
  EXPECT_EQ(t.onDismiss, 1);
}

TEST(OverlayPopover, APrimaryClickOpensBelowTheTriggerAndADragOnItOnlyCallsTheDismissCallback) {
  OverlayFixture f;
  int shown = 0;
  int dismissed = 0;
  OverlayPopoverOptions options;
  options.targetMargin = QMarginsF(10, 4, 0, 4);
  options.animationDuration = std::chrono::milliseconds(0);
  options.onShow = [&] { ++shown; };
  options.onDismiss = [&] { ++dismissed; };
  auto* label = new QWidget;
  label->setFixedSize(80, 24);
  auto* trigger = new OverlayPopover(
      label, [](QWidget* parent, const CloseCallback&) { return new Panel(parent, QSize(100, 60)); }, options, f.page);
  trigger->move(200, 100);
  trigger->show();
  f.click(QPoint(210, 110), Qt::RightButton);
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
  f.click(QPoint(210, 110));
  EXPECT_EQ(shown, 1);
  const OverlayEntryPtr entry = PopoverOverlayUtil::currentEntry();
  ASSERT_NE(entry, nullptr);
  auto* layer = qobject_cast<PopoverOverlay*>(entry->widget());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->content()->geometry(), QRect(185, 128, 100, 60));
  // The barrier now covers the trigger: a second click closes.
  f.click(QPoint(210, 110));
  EXPECT_FALSE(entry->mounted());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(shown, 1);

  f.press(QPoint(210, 110));
  f.move(QPoint(240, 110));
  f.release(QPoint(240, 110));
  EXPECT_EQ(dismissed, 2);
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
}

}  // namespace
}  // namespace qorvi::overlay::test
