#include "app/widgets/mouse/mouse_foreground.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app/widgets/mouse/mouse_region_background.h"
#include "app/widgets/mouse/mouse_region_builder.h"
#include "app/widgets/mouse/mouse_state_builder.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/mouse/quick_tap_container.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;
using test::sendClick;
using test::sendEnter;
using test::sendLeave;
using test::sendPress;
using test::sendRelease;

QColor withAlpha(Qt::GlobalColor c, float a) {
  QColor q(c);
  q.setAlphaF(a);
  return q;
}

TEST(MouseForegroundContainer, TintRule) {
  struct Case {
    const char* name;
    bool hovered, pressed, follow;
    QColor overlay;
    bool light;
    QColor expected;
  };
  const QColor gold = QColor::fromRgba(0xFFD2A257);
  QColor goldHover = gold;
  goldHover.setAlphaF(0.03f);
  const Case table[] = {
      {"idle shows nothing", false, false, true, {}, true, {}},
      {"hover on light", true, false, true, {}, true, withAlpha(Qt::black, 0.03f)},
      {"hover on dark", true, false, true, {}, false, withAlpha(Qt::white, 0.03f)},
      {"pressed wins over hover", true, true, true, {}, true, withAlpha(Qt::black, 0.05f)},
      {"given overlay colour", true, false, true, gold, false, goldHover},
      {"not following: hover is white", true, false, false, {}, true, withAlpha(Qt::white, 0.15f)},
      {"not following: pressed is black", true, true, false, {}, false, withAlpha(Qt::black, 0.1f)},
  };
  for (const Case& c : table) {
    EXPECT_EQ(MouseForegroundContainer::createForeground(c.hovered, c.pressed, c.follow, c.overlay, c.light),
              c.expected)
        << c.name;
  }
}

class MouseWrappers : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  // What the callbacks record; declared before the window, which calls them
  // until it is gone.
  QStringList log;
  std::vector<bool> hovers;
  int count = 0;
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);

  template <class W>
  W* add(W* w) {
    column->addWidget(w);
    return w;
  }
  void show() {
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

TEST_F(MouseWrappers, ContainerTintsWhileHoveredAndPressedAndTapsOnce) {
  int taps = 0;
  auto* box = add(new MouseForegroundContainer(
      new QLabel(QStringLiteral("x")), {.radius = 4, .width = 88, .height = 28, .onTap = [&] { ++taps; }}));
  show();
  ASSERT_TRUE(theme::AppTheme::of(box).isLight());
  EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(box->currentForeground().isValid());

  sendEnter(box);
  EXPECT_EQ(box->currentForeground(), withAlpha(Qt::black, 0.03f));
  sendPress(box, box->rect().center());
  EXPECT_EQ(box->currentForeground(), withAlpha(Qt::black, 0.05f));
  sendRelease(box, box->rect().center());
  EXPECT_EQ(box->currentForeground(), withAlpha(Qt::black, 0.03f));
  EXPECT_EQ(taps, 1);
  // The overlay is the given box, centred.
  EXPECT_EQ(box->overlayRect().size(), QSizeF(88, 28));
  EXPECT_EQ(box->overlayRect().center(), QRectF(box->rect()).center());

  // Released outside: no tap.
  sendPress(box, box->rect().center());
  sendRelease(box, QPointF(-5, -5));
  EXPECT_EQ(taps, 1);
  sendLeave(box);
  EXPECT_FALSE(box->currentForeground().isValid());
}

TEST_F(MouseWrappers, DisabledContainerIsItsChildAlone) {
  int taps = 0;
  auto* box = add(new MouseForegroundContainer(new QLabel(QStringLiteral("x")),
                                               {.radius = 4, .enabled = false, .onTap = [&] { ++taps; }}));
  show();
  sendEnter(box);
  sendClick(box, box->rect().center());
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(box->currentForeground().isValid());
  EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor));
  // The flags were kept while disabled; enabling shows the hover tint at once.
  box->setEnabledState(true);
  EXPECT_EQ(box->currentForeground(), withAlpha(Qt::black, 0.03f));
}

// A parent that records the clicks and menus that reach it.
class Recorder final : public QWidget {
public:
  int presses = 0;
  int menus = 0;

protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    e->accept();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    ++menus;
    e->accept();
  }
};

TEST_F(MouseWrappers, RightClicksStopAtTheContainerAndForeground) {
  auto* outer = add(new Recorder);
  auto* inner = new QVBoxLayout(outer);
  int taps = 0;
  auto* container = new MouseForegroundContainer(new QLabel(QStringLiteral("a")), {.onTap = [&] { ++taps; }});
  auto* foreground = new MouseForeground(new QLabel(QStringLiteral("b")), {}, {}, [&] { ++taps; });
  inner->addWidget(container);
  inner->addWidget(foreground);
  show();
  ASSERT_TRUE(test::waitUntil([&] { return window.isVisible(); }));
  for (QWidget* w : {static_cast<QWidget*>(container), static_cast<QWidget*>(foreground)}) {
    test::windowClick(w, w->rect().center(), Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QCoreApplication::sendEvent(w, &menu);
  }
  EXPECT_EQ(outer->presses, 0);
  EXPECT_EQ(outer->menus, 0);
  EXPECT_EQ(taps, 0);
  // A left click through the window reaches the container, not the parent.
  test::windowClick(container, container->rect().center());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(outer->presses, 0);
}

TEST_F(MouseWrappers, ThrottledContainerDropsTapsWithin300ms) {
  int taps = 0;
  auto* box = add(new MouseForegroundContainer(new QLabel(QStringLiteral("x")), {.onTap = [&] { ++taps; }}))
                  ->throttle(time);
  show();
  sendClick(box, box->rect().center());
  time.advance(milliseconds(100));
  sendClick(box, box->rect().center());
  EXPECT_EQ(taps, 1);
  time.advance(milliseconds(250));
  sendClick(box, box->rect().center());
  EXPECT_EQ(taps, 2);
}

TEST_F(MouseWrappers, ForegroundHandsFlagsToItsPainters) {
  std::vector<std::pair<bool, bool>> backgrounds;
  int overlays = 0;
  auto* fg = add(new MouseForeground(
      new QLabel(QStringLiteral("x")),
      [&](QPainter&, const QRectF&, bool h, bool p) { backgrounds.emplace_back(h, p); },
      [&](QPainter&, const QRectF&, bool, bool) { ++overlays; }, [] {}));
  show();
  sendEnter(fg);
  sendPress(fg, fg->rect().center());
  fg->repaint();
  ASSERT_FALSE(backgrounds.empty());
  EXPECT_EQ(backgrounds.back(), std::make_pair(true, true));
}

TEST_F(MouseWrappers, RegionBuilderAndBackgroundFollowTheHover) {
  auto* builder = add(new MouseRegionBuilder(new QLabel(QStringLiteral("x")),
                                             [this](QWidget*, bool hovered) { hovers.push_back(hovered); }));
  auto* background =
      add(new MouseRegionBackground(new QLabel(QStringLiteral("y")), ThemedColor::named(theme::ColorType::background),
                                    ThemedColor::named(theme::ColorType::hoverBackground), 4));
  show();
  sendEnter(builder);
  sendLeave(builder);
  EXPECT_EQ(hovers, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(builder->testAttribute(Qt::WA_SetCursor));  // no cursor: deferred

  const auto& palette = theme::AppTheme::of(background).color();
  EXPECT_EQ(background->currentColor(), palette.background);
  sendEnter(background);
  EXPECT_EQ(background->currentColor(), palette.hoverBackground);
  EXPECT_EQ(background->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MouseWrappers, StateBuilderClearsHoverAfterAClickAndReportsAfterTheFrame) {
  QStringList& states = log;
  int& pressed = count;
  auto* builder = add(new MouseStateBuilder(
      new QLabel(QStringLiteral("x")), [this](QWidget*, const MouseState& s) { log << s.toString(); },
      [this] { ++count; }));
  show();
  sendEnter(builder);
  sendPress(builder, builder->rect().center());
  EXPECT_TRUE(builder->mouseState().isMouseDown);
  sendRelease(builder, builder->rect().center());
  EXPECT_FALSE(builder->mouseState().isMouseOver);  // the pointer is still over it
  EXPECT_FALSE(builder->mouseState().isMouseDown);
  EXPECT_EQ(pressed, 0);  // not before the frame is over
  ASSERT_TRUE(test::waitUntil([&] { return pressed == 1; }));
  sendLeave(builder);
  sendEnter(builder);
  EXPECT_TRUE(builder->mouseState().isMouseOver);
  EXPECT_EQ(states.front(), QStringLiteral("isMouseDown: false - isMouseOver: false"));
  EXPECT_EQ(states[1], QStringLiteral("isMouseDown: false - isMouseOver: true"));
  EXPECT_EQ(states[2], QStringLiteral("isMouseDown: true - isMouseOver: true"));
}

TEST_F(MouseWrappers, TapCursorContainerWithoutTapLetsClicksThrough) {
  auto* outer = add(new Recorder);
  auto* inner = new QVBoxLayout(outer);
  int downs = 0;
  int doubles = 0;
  auto* plain = new MouseTapCursorContainer(new QLabel(QStringLiteral("x")),
                                            {.onTapDown = [&] { ++downs; }, .onDoubleTap = [&] { ++doubles; }},
                                            nullptr, time);
  inner->addWidget(plain);
  show();
  ASSERT_TRUE(test::waitUntil([&] { return window.isVisible(); }));
  test::windowClick(plain, plain->rect().center());
  QTest::mouseDClick(plain, Qt::LeftButton, Qt::NoModifier, plain->rect().center());
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(doubles, 0);
  EXPECT_GT(outer->presses, 0);  // the click went on to the parent
  EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MouseWrappers, TapCursorContainerThrottlesAndWaitsOutADoubleTap) {
  int taps = 0;
  int downs = 0;
  int doubles = 0;
  auto* single = add(new MouseTapCursorContainer(
      new QLabel(QStringLiteral("x")), {.onTap = [&] { ++taps; }, .onTapDown = [&] { ++downs; }}, nullptr, time));
  show();
  sendClick(single, single->rect().center());
  time.advance(milliseconds(100));
  sendClick(single, single->rect().center());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(downs, 2);

  int laterTaps = 0;
  auto* both = add(new MouseTapCursorContainer(
      new QLabel(QStringLiteral("y")),
      {.onTap = [&] { ++laterTaps; }, .onDoubleTap = [&] { ++doubles; }, .showHandCursor = false}, nullptr, time));
  both->show();
  EXPECT_EQ(both->cursor().shape(), Qt::ArrowCursor);
  sendClick(both, both->rect().center());
  EXPECT_EQ(laterTaps, 0);  // waits for a possible second tap
  time.advance(milliseconds(300));
  EXPECT_EQ(laterTaps, 1);
  sendClick(both, both->rect().center());
  time.advance(milliseconds(120));
  sendClick(both, both->rect().center());
  time.advance(milliseconds(400));
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(laterTaps, 1);  // the pair gave the double tap alone
}

TEST_F(MouseWrappers, QuickTapFiresAtOnceAndDoublesWithinTheWindow) {
  QStringList log;
  auto* quick = add(new QuickTapContainer(
      new QLabel(QStringLiteral("x")),
      {.onTap = [&] { log << "tap"; }, .onDoubleTap = [&] { log << "double"; },
       .onSecondaryTap = [&] { log << "secondary"; }, .onSecondaryTapDown = [&] { log << "secondaryDown"; }},
      nullptr, time));
  show();
  const QPointF at = quick->rect().center();
  sendClick(quick, at);
  time.advance(milliseconds(100));
  sendClick(quick, at);
  time.advance(milliseconds(100));
  sendClick(quick, at);
  EXPECT_EQ(log, (QStringList{"tap", "double", "double"}));
  // The window runs from the first tap and is not restarted by the others.
  time.advance(milliseconds(100));
  EXPECT_FALSE(quick->isWaitingForSecondTap());
  sendClick(quick, at);
  EXPECT_EQ(log.last(), QStringLiteral("tap"));
  sendClick(quick, at, Qt::RightButton);
  EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"secondaryDown", "secondary"}));
}

TEST_F(MouseWrappers, AWrapperTakesTheSizeOfAChildWithinItsOwnLimits) {
  // A bare widget of fixed size gives no hint of its own.
  auto* fixed = new QWidget;
  fixed->setFixedSize(80, 24);
  MouseTapCursorContainer aroundFixed(fixed, {.onTap = [] {}});
  EXPECT_EQ(aroundFixed.sizeHint(), QSize(80, 24));
  EXPECT_EQ(aroundFixed.minimumSizeHint(), QSize(80, 24));
  // A hint past the child's maximum is cut to it; a free child keeps its hint.
  auto* capped = new QLabel(QStringLiteral("a label wider than its cap"));
  capped->setMaximumWidth(30);
  MouseTapCursorContainer aroundCapped(capped, {.onTap = [] {}});
  EXPECT_EQ(aroundCapped.sizeHint(), QSize(30, capped->sizeHint().height()));
  auto* free = new QLabel(QStringLiteral("free"));
  MouseTapCursorContainer aroundFree(free, {.onTap = [] {}});
  EXPECT_EQ(aroundFree.sizeHint(), free->sizeHint());
}

}  // namespace
}  // namespace qorvi::ui
