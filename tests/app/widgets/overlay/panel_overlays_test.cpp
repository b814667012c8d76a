// The panel overlay over a keyed widget, the in-place drop-down and the
// bubble popover button.
#include "animation/animation_controller.h"
#include "app/widgets/overlay/arrow_popup_layer.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/overlay/overlay_menu.h"
#include "app/widgets/overlay/popover.h"
#include "overlay_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::overlay::test {
namespace {

TEST(OverlayMenuOffset, CentredAboveTheAnchorKeptOffTheEdgesAndBelowNearTheTop) {
  struct Case {
    const char* name;
    QRectF anchor;
    qreal windowWidth;
    QPointF offset;
  };
  const Case cases[] = {
      {"centred above", {500, 500, 100, 20}, 1440, {550 - 182, 500 - 236 - 5}},
      {"left edge", {0, 500, 40, 20}, 1440, {10, 259}},
      {"right edge", {1400, 500, 40, 20}, 1440, {1440 - 374, 259}},
      {"right edge of a window too narrow to shift", {300, 500, 40, 20}, 380, {138, 259}},
      {"near the top: below", {500, 200, 100, 20}, 1440, {368, 225}},
  };
  for (const Case& c : cases) EXPECT_EQ(overlayMenuOffset(c.anchor, c.windowWidth), c.offset) << c.name;
}

TEST(OverlayMenu, ThePanelSitsAtItsOffsetAndATapOutsideClosesItAfterTheFade) {
  OverlayFixture f(QSize(1000, 700));
  auto* anchor = new QWidget(f.page);
  anchor->setGeometry(500, 600, 100, 24);
  anchor->show();
  int dismissed = 0;
  CloseCallback inner;
  const OverlayEntryPtr entry = OverlayMenu::show(
      f.page,
      [&](QWidget* parent, const CloseCallback& dismiss) {
        inner = dismiss;
        return new Panel(parent, QSize(364, 236));
      },
      anchor, [&] { ++dismissed; });
  ASSERT_TRUE(entry && entry->mounted());
  auto* layer = qobject_cast<OverlayMenuContent*>(entry->widget());
  EXPECT_EQ(layer->content()->geometry(), QRect(550 - 182, 600 - 241, 364, 236));
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);  // not through the slot
  f.run(300);
  f.click(QPoint(50, 50));
  EXPECT_TRUE(entry->mounted());
  f.run(300);
  EXPECT_FALSE(entry->mounted());
  EXPECT_EQ(dismissed, 1);
}

struct DropFixture : OverlayFixture {
  DropFixture(bool shown, std::optional<QColor> barrier = std::nullopt) {
    panel = new QWidget;
    panel->setFixedHeight(120);
    auto* content = new QWidget;
    DropdownOverlayOptions options;
    options.barrierColor = barrier;
    options.onBarrierTap = [this] { ++barrierTaps; };
    drop = new DropdownOverlay(panel, content, shown, options, page);
    drop->setGeometry(100, 100, 300, 400);
    drop->show();
  }
  QWidget* panel = nullptr;
  DropdownOverlay* drop = nullptr;
  int barrierTaps = 0;
};

TEST(DropdownOverlay, CreatedShownItSlidesInAtOnceAndSlidesOutBeforeTheBarrierGoes) {
  DropFixture f(true);
  EXPECT_TRUE(f.drop->isPanelVisible());
  EXPECT_EQ(f.panel->geometry(), QRect(0, -120, 300, 120));
  f.run(16 + 125);
  EXPECT_LT(f.panel->y(), 0);
  EXPECT_GT(f.panel->y(), -120);
  f.run(300);
  EXPECT_EQ(f.panel->geometry(), QRect(0, 0, 300, 120));
  EXPECT_EQ(f.drop->barrierColor(), QColor(0, 0, 0, 128));

  f.click(QPoint(100 + 150, 100 + 300));  // the barrier, under the panel
  EXPECT_EQ(f.barrierTaps, 1);

  f.drop->setShown(false);
  f.run(16 + 125);
  EXPECT_TRUE(f.drop->isPanelVisible());
  EXPECT_TRUE(f.drop->barrier()->isVisible());
  f.run(300);
  EXPECT_FALSE(f.drop->isPanelVisible());
  EXPECT_FALSE(f.drop->barrier()->isVisible());
  EXPECT_FALSE(f.panel->isVisible());
}

TEST(DropdownOverlay, CreatedHiddenShowsNothingUntilAsked) {
  DropFixture f(false, QColor(Qt::transparent));
  EXPECT_FALSE(f.drop->isPanelVisible());
  EXPECT_FALSE(f.drop->barrier()->isVisible());
  f.drop->setShown(true);
  EXPECT_TRUE(f.drop->barrier()->isVisible());
  EXPECT_EQ(f.drop->barrierColor(), QColor(Qt::transparent));
}

TEST(Popover, ADisabledTriggerLetsThePointerThroughAndNeverOpens) {
  OverlayFixture f;
  auto* behind = new Panel(f.page, QSize(200, 100));
  behind->move(100, 100);
  behind->control->setGeometry(0, 0, 200, 100);
  behind->show();
  auto* look = new QWidget;
  look->setFixedSize(80, 24);
  PopoverOptions options;
  options.enabled = false;
  options.transitionDuration = std::chrono::milliseconds(0);
  auto* trigger = new Popover(
      look, [](QWidget* parent) { return new Panel(parent, QSize(120, 60)); }, options, f.page);
  trigger->move(120, 120);
  trigger->show();
  f.click(QPoint(130, 130));
  EXPECT_EQ(behind->control->taps, 1);
  EXPECT_FALSE(trigger->isOpen());

  trigger->setPopoverEnabled(true);
  f.click(QPoint(130, 130));
  ASSERT_TRUE(trigger->isOpen());
  EXPECT_EQ(behind->control->taps, 1);
  EXPECT_EQ(trigger->layer()->placement().panelTopLeft, QPointF(160 - 60, 144 + 5));
  f.click(QPoint(600, 500));  // the transparent barrier
  EXPECT_FALSE(trigger->isOpen());
}

}  // namespace
}  // namespace qorvi::overlay::test
