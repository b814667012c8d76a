// The menu layer: the grow-and-fade, closing from outside and from the
// content, the width rule, and MenuOverLayUtil.dismiss.
#include "animation/animation_controller.h"
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "overlay_fixture.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::overlay::test {
namespace {

struct Opened {
  OverlayEntryPtr entry;
  Panel* panel = nullptr;
  CloseCallback close;
  int dismissed = 0;
  int shown = 0;

  [[nodiscard]] MenuOverlayContainer* layer() const {
    return entry && entry->mounted() ? qobject_cast<MenuOverlayContainer*>(entry->widget()) : nullptr;
  }
};

void open(OverlayFixture& f, Opened& o, QPointF offset, std::optional<std::chrono::milliseconds> duration = {}) {
  MenuOverlayOptions options;
  options.animationDuration = duration;
  options.onOverLayDismiss = [&o] { ++o.dismissed; };
  options.onOverLayShow = [&o] { ++o.shown; };
  o.entry = MenuOverLayUtil::show(
      f.page,
      [&o](QWidget* parent, const CloseCallback& close) {
        o.close = close;
        o.panel = new Panel(parent);
        return o.panel;
      },
      offset, options);
}

TEST(MenuOverlay, TheContentSitsAtTheOffsetAndGrowsFromHalfSizeAboutItsTopCentre) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(700, 550));
  ASSERT_NE(o.layer(), nullptr);
  EXPECT_EQ(o.shown, 1);
  // Kept at its own size, even where it runs past the window.
  EXPECT_EQ(o.panel->geometry(), QRect(700, 550, 120, 80));
  auto* effect = qobject_cast<FadeScaleEffect*>(o.panel->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->opacity(), 0.0);
  EXPECT_EQ(effect->scale(), 0.5);
  f.run(16 + 64);
  effect = qobject_cast<FadeScaleEffect*>(o.panel->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_GT(effect->opacity(), 0.2);
  EXPECT_NEAR(effect->scale(), growScale(effect->opacity()), 1e-9);
  EXPECT_EQ(effect->origin(), QPointF(60, 0));
  f.run(200);
  EXPECT_EQ(o.panel->graphicsEffect(), nullptr);  // settled: painted directly
}

TEST(MenuOverlay, ATapOutsideRunsTheAnimationBackThenCloses) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(100, 100));
  f.run(200);
  f.click(QPoint(500, 400));
  ASSERT_TRUE(o.entry->mounted());  // still fading out
  EXPECT_EQ(o.layer()->controller().status(), animation::AnimationStatus::reverse);
  f.run(200);
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(o.dismissed, 1);
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
}

TEST(MenuOverlay, AControlInsideTakesItsTapAloneWhileABarePartOfTheContentCountsAsOutside) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(100, 100), std::chrono::milliseconds(0));
  f.click(QPoint(100 + 20, 100 + 15));  // on the control
  EXPECT_EQ(o.panel->control->taps, 1);
  EXPECT_TRUE(o.entry->mounted());
  f.click(QPoint(100 + 100, 100 + 60));  // bare panel
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(o.dismissed, 1);
}

TEST(MenuOverlay, ADragClosesButTheWheelAndOtherButtonsDoNot) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(100, 100), std::chrono::milliseconds(0));
  QWheelEvent wheel(QPointF(400, 300), f.host.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(o.layer(), &wheel);
  f.click(QPoint(400, 300), Qt::RightButton);
  EXPECT_TRUE(o.entry->mounted());
  f.press(QPoint(400, 300));
  f.move(QPoint(440, 300));
  EXPECT_FALSE(o.entry->mounted());  // at the start of the drag, not at its end
  f.release(QPoint(440, 300));
}

TEST(MenuOverlay, ZeroDurationShowsAtOnceAndTheContentCloseCallbackRemovesWithoutAnimation) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(10, 10), std::chrono::milliseconds(0));
  EXPECT_EQ(o.panel->graphicsEffect(), nullptr);
  EXPECT_EQ(o.layer()->controller().value(), 1.0);
  o.close();
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(o.dismissed, 1);
}

TEST(MenuOverlay, AWidthChangeClosesTheLayerWithTheReverseAnimationAndAHeightChangeDoesNot) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(10, 10));
  f.run(200);
  f.host.resize(800, 500);
  f.run(200);
  EXPECT_TRUE(o.entry->mounted());
  f.host.resize(700, 500);
  ASSERT_TRUE(o.entry->mounted());
  EXPECT_EQ(o.layer()->controller().status(), animation::AnimationStatus::reverse);
  f.run(200);
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(o.dismissed, 1);
}

TEST(MenuOverlay, ASecondLayerReplacesTheFirstAtOnce) {
  OverlayFixture f;
  Opened a;
  Opened b;
  open(f, a, QPointF(10, 10));
  open(f, b, QPointF(50, 50));
  EXPECT_FALSE(a.entry->mounted());
  EXPECT_EQ(a.dismissed, 1);
  EXPECT_TRUE(b.entry->mounted());
  EXPECT_EQ(b.dismissed, 0);
}

TEST(MenuOverlay, DismissRemovesAShownLayerOnceAndTheSlotRunsTheShowDismissLater) {
  OverlayFixture f;
  Opened o;
  open(f, o, QPointF(10, 10));
  int direct = 0;
  MenuOverLayUtil::dismiss(o.entry, [&] { ++direct; });
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(direct, 1);
  MenuOverLayUtil::dismiss(o.entry, [&] { ++direct; });
  MenuOverLayUtil::dismiss(nullptr, [&] { ++direct; });
  EXPECT_EQ(direct, 1);
  EXPECT_EQ(o.dismissed, 0);
  Opened next;
  open(f, next, QPointF(20, 20));
  EXPECT_EQ(o.dismissed, 1);
}

TEST(MenuOverlay, TheLayerTakesTheKeyboardFocusAfterItsFirstFrameAndGivesItBack) {
  OverlayFixture f;
  auto* field = new QWidget(f.page);
  field->setFocusPolicy(Qt::StrongFocus);
  field->show();
  f.host.activateWindow();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
  Opened o;
  open(f, o, QPointF(10, 10), std::chrono::milliseconds(0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return o.layer() && o.layer()->hasFocus(); }));
  o.close();
  EXPECT_TRUE(field->hasFocus());
}

TEST(MenuOverlay, EscapeClosesTheLayerHoldingTheKeyboardUnlessItsContentTakesTheKey) {
  OverlayFixture f;
  f.host.activateWindow();
  Opened o;
  open(f, o, QPointF(10, 10), std::chrono::milliseconds(0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return o.layer() && o.layer()->hasFocus(); }));
  QTest::keyClick(o.layer(), Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_TRUE(o.entry->mounted());  // only a bare Escape
  QTest::keyClick(o.layer(), Qt::Key_A);
  EXPECT_TRUE(o.entry->mounted());

  // A field in the content that handles Escape itself keeps the layer open.
  struct EscapeField final : QWidget {
    int escapes = 0;
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Escape) {
        ++escapes;
        return;  // accepted
      }
      QWidget::keyPressEvent(e);
    }
  };
  auto* field = new EscapeField;
  field->setParent(o.panel);
  field->setFocusPolicy(Qt::StrongFocus);
  field->show();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->escapes, 1);
  EXPECT_TRUE(o.entry->mounted());

  QTest::keyClick(o.layer(), Qt::Key_Escape);
  EXPECT_FALSE(o.entry->mounted());
  EXPECT_EQ(o.dismissed, 1);
}

}  // namespace
}  // namespace qorvi::overlay::test
