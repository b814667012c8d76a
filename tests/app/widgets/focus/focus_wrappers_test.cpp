#include "app/widgets/button/focusable_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/widgets/focus/focus_widget.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// A screen that records the keys nobody inside handled.
class Screen final : public QWidget {
public:
  QList<int> keys;

protected:
  void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

FocusTraversalWidget* traversal(qreal order, QString name, bool autofocus = false) {
  auto* w = new FocusTraversalWidget(new QLabel(name), {.autofocus = autofocus, .order = order});
  w->setObjectName(name);
  return w;
}

QString focusedName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QString();
}

TEST(FocusTraversal, TabFollowsTheNumericOrderNotTheLayout) {
  Screen window;
  auto* row = new QHBoxLayout(&window);
  // Laid out as 6, 1, 4, 2; Tab must visit 1, 2, 4, 6 and wrap.
  for (auto [order, name] : {std::pair{6.0, "six"}, {1.0, "one"}, {4.0, "four"}, {2.0, "two"}}) {
    row->addWidget(traversal(order, QString::fromLatin1(name)));
  }
  auto* skipped = new FocusTraversalWidget(new QLabel(QStringLiteral("x")), {.order = 3, .skipTraversal = true});
  skipped->setObjectName(QStringLiteral("skipped"));
  row->addWidget(skipped);
  ASSERT_TRUE(test::showActive(window));
  window.findChild<FocusTraversalWidget*>(QStringLiteral("one"))->requestFocus();
  QStringList visited{focusedName()};
  for (int i = 0; i < 4; ++i) {
    test::windowKey(&window, Qt::Key_Tab);
    visited << focusedName();
  }
  EXPECT_EQ(visited, (QStringList{"one", "two", "four", "six", "one"}));
  test::windowKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedName(), QStringLiteral("six"));
  // Tab never reached the screen (the Shift key itself does).
  EXPECT_FALSE(window.keys.contains(Qt::Key_Tab));
  EXPECT_FALSE(window.keys.contains(Qt::Key_Backtab));
}

TEST(FocusTraversal, KeyHandlerFirstThenTheScreenAndTheFocusFlag) {
  Screen window;
  auto* row = new QHBoxLayout(&window);
  QList<int> handled;
  std::vector<bool> focus;
  auto* w = new FocusTraversalWidget(
      new QLabel(QStringLiteral("a")),
      {.order = 1,
       .keyHandler =
           [&](QWidget*, QKeyEvent* e) {
             if (e->key() != Qt::Key_A) return KeyEventResult::ignored;
             handled << e->key();
             return KeyEventResult::handled;
           }},
      [&](QWidget*, bool has) { focus.push_back(has); });
  row->addWidget(w);
  ASSERT_TRUE(test::showActive(window));
  w->requestFocus();
  ASSERT_TRUE(test::waitUntil([&] { return focus.size() == 2; }));
  test::windowKey(&window, Qt::Key_A);
  test::windowKey(&window, Qt::Key_B);
  EXPECT_EQ(handled, QList<int>{Qt::Key_A});
  EXPECT_EQ(window.keys, QList<int>{Qt::Key_B});  // the screen's handler got the rest
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST(FocusTraversal, AGivenNodeTakesTheFocusAndKeys) {
  Screen window;
  auto* row = new QHBoxLayout(&window);
  auto* first = new QLineEdit;
  auto* second = new QLineEdit;
  first->setObjectName(QStringLiteral("first"));
  second->setObjectName(QStringLiteral("second"));
  row->addWidget(new FocusTraversalWidget(second, {.focusNode = second, .order = 2}));
  row->addWidget(new FocusTraversalWidget(first, {.autofocus = true, .focusNode = first, .order = 1}));
  ASSERT_TRUE(test::showActive(window));
  ASSERT_TRUE(test::waitUntil([&] { return focusedName() == QStringLiteral("first"); }));
  test::windowKey(&window, Qt::Key_A);
  test::windowKey(&window, Qt::Key_B);
  EXPECT_EQ(first->text().toLower(), QStringLiteral("ab"));  // the field still types
  test::windowKey(&window, Qt::Key_Tab);
  EXPECT_EQ(focusedName(), QStringLiteral("second"));
}

// A painted button that lays itself out joins the order through a stop inside
// it: between the fields by its number, and left out while it is hidden.
TEST(FocusTraversal, AStopPutsASelfLaidOutWidgetIntoTheOrder) {
  Screen window;
  auto* row = new QHBoxLayout(&window);
  auto* price = new QLineEdit;
  auto* quantity = new QLineEdit;
  auto* button = new QWidget;
  price->setObjectName(QStringLiteral("price"));
  quantity->setObjectName(QStringLiteral("quantity"));
  button->setObjectName(QStringLiteral("button"));
  button->setFocusPolicy(Qt::TabFocus);
  button->setFixedSize(40, 20);
  // Laid out before the fields, ordered after them.
  row->addWidget(button);
  row->addWidget(new FocusTraversalWidget(quantity, {.focusNode = quantity, .order = 5}));
  row->addWidget(new FocusTraversalWidget(price, {.focusNode = price, .order = 4}));
  FocusTraversalWidget* stop = addTraversalStop(button, 6);
  ASSERT_TRUE(test::showActive(window));
  EXPECT_FALSE(stop->isVisible());
  EXPECT_EQ(stop->focusNode(), button);
  price->setFocus();
  QStringList visited{focusedName()};
  for (int i = 0; i < 3; ++i) {
    test::windowKey(&window, Qt::Key_Tab);
    visited << focusedName();
  }
  EXPECT_EQ(visited, (QStringList{"price", "quantity", "button", "price"}));
  button->hide();
  quantity->setFocus();
  test::windowKey(&window, Qt::Key_Tab);
  EXPECT_EQ(focusedName(), QStringLiteral("price"));
  // It goes with the widget.
  const QPointer<FocusTraversalWidget> kept(stop);
  delete button;
  EXPECT_TRUE(kept.isNull());
}

TEST(FocusScope, TakesTheFocusAfterItsFirstFrameAndGivesItToTheAutofocusButton) {
  clock::FakeClock time;
  Screen window;
  auto* outer = new QHBoxLayout(&window);
  int mainPressed = 0;
  int otherPressed = 0;
  int disabledPressed = 0;
  auto* content = new QWidget;
  auto* actions = new QHBoxLayout(content);
  auto button = [&](int& counter, bool enabled) {
    return new QORVButton({.text = QStringLiteral("b"), .onTap = [&counter] { ++counter; }, .enabled = enabled},
                          nullptr, time);
  };
  auto* other = new FocusableButton(button(otherPressed, true), {.order = 2});
  auto* main = new FocusableButton(button(mainPressed, true), {.order = 1, .autofocus = true});
  auto* disabled = new FocusableButton(button(disabledPressed, false), {.order = 3});
  actions->addWidget(other);
  actions->addWidget(main);
  actions->addWidget(disabled);
  QList<int> scopeKeys;
  auto* scope = new FocusScopeWidget(content, [&](QWidget*, QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) return KeyEventResult::ignored;
    scopeKeys << e->key();
    return KeyEventResult::handled;
  });
  outer->addWidget(scope);
  ASSERT_TRUE(test::showActive(window));
  ASSERT_TRUE(test::waitUntil([&] { return main->hasKeyboardFocus(); }));
  ASSERT_TRUE(test::waitUntil([&] { return main->ring()->isFocused(); }));
  EXPECT_EQ(main->ring()->borderColor(), theme::AppTheme::of(main).color().secondary);

  test::windowKey(&window, Qt::Key_Return);
  EXPECT_EQ(mainPressed, 1);
  time.advance(milliseconds(400));
  test::windowKey(&window, Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(mainPressed, 2);

  test::windowKey(&window, Qt::Key_Tab);
  EXPECT_TRUE(other->hasKeyboardFocus());
  test::windowKey(&window, Qt::Key_Return);
  EXPECT_EQ(otherPressed, 1);
  test::windowKey(&window, Qt::Key_Tab);
  EXPECT_TRUE(disabled->hasKeyboardFocus());
  test::windowKey(&window, Qt::Key_Return);
  EXPECT_EQ(disabledPressed, 0);  // Enter on a disabled button does nothing
  test::windowKey(&window, Qt::Key_Escape);
  EXPECT_EQ(scopeKeys, QList<int>{Qt::Key_Escape});
  EXPECT_TRUE(window.keys.contains(Qt::Key_Return));  // the ignored Enter travelled on
  EXPECT_FALSE(window.keys.contains(Qt::Key_Escape));
}

TEST(FocusScope, WithoutAHandlerKeysTravelOn) {
  Screen window;
  auto* outer = new QHBoxLayout(&window);
  auto* scope = new FocusScopeWidget(new QLabel(QStringLiteral("popup")));
  outer->addWidget(scope);
  ASSERT_TRUE(test::showActive(window));
  ASSERT_TRUE(test::waitUntil([&] { return scope->hasFocusInside(); }));
  test::windowKey(&window, Qt::Key_Escape);
  EXPECT_EQ(window.keys, QList<int>{Qt::Key_Escape});
}

TEST(FocusBorder, KeepsItsSpaceWhenNotFocused) {
  auto* child = new QLabel(QStringLiteral("ok"));
  child->setFixedSize(88, 32);
  FocusBorderWidget ring(child, 4, 2);
  ring.adjustSize();
  EXPECT_EQ(ring.size(), QSize(88 + 6, 32 + 6));  // 2 of spacing and 1 of border each side
  EXPECT_EQ(ring.borderColor(), QColor(Qt::transparent));
  ring.setFocused(true);
  EXPECT_EQ(ring.size(), QSize(94, 38));
  EXPECT_EQ(ring.borderColor(), theme::AppTheme::of(&ring).color().secondary);
}

class FocusWidgetTest : public testing::Test {
protected:
  void SetUp() override {
    auto* row = new QHBoxLayout(&window);
    field = new QLineEdit;
    other = new QLabel(QStringLiteral("elsewhere"));
    other->setMinimumSize(100, 30);
    wrapper = new FocusWidget(field);
    row->addWidget(wrapper);
    row->addWidget(other);
    ASSERT_TRUE(test::showActive(window));
    field->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus() && wrapper->isWatching(); }));
  }

  QWidget window;
  QLineEdit* field = nullptr;
  QLabel* other = nullptr;
  QPointer<FocusWidget> wrapper;
};

TEST_F(FocusWidgetTest, AClickInsideKeepsTheFocusAndOneOutsideDropsIt) {
  test::windowClick(field, field->rect().center());
  EXPECT_TRUE(field->hasFocus());
  test::windowClick(other, other->rect().center());
  EXPECT_FALSE(field->hasFocus());
  EXPECT_FALSE(wrapper->isWatching());
}

TEST_F(FocusWidgetTest, ADragInsideTheFieldDropsTheFocus) {
  QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(field, QPoint(12, 5));
  EXPECT_FALSE(field->hasFocus());
  QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
}

TEST_F(FocusWidgetTest, TheRectangleIsWhereTheFieldIsNow) {
  // The field moves after it took the focus; a click where it is now is inside.
  window.resize(window.width() + 200, window.height());
  ASSERT_TRUE(test::waitUntil([&] { return field->width() > 0; }));
  EXPECT_EQ(wrapper->fieldRect(), QRect(field->mapToGlobal(QPoint(0, 0)), field->size()));
  test::windowClick(field, QPoint(field->width() - 2, 2));
  EXPECT_TRUE(field->hasFocus());
}

TEST_F(FocusWidgetTest, ADisposedWrapperLeavesNoWatchBehind) {
  ASSERT_TRUE(wrapper->isWatching());
  delete wrapper.data();
  // The field went with it; a click elsewhere must neither reach a dead watcher
  // nor be kept from its receiver.
  auto* target = new Screen;
  target->setFocusPolicy(Qt::ClickFocus);
  window.layout()->addWidget(target);
  target->setMinimumSize(50, 30);
  target->show();
  ASSERT_TRUE(test::waitUntil([&] { return target->isVisible() && target->width() > 0; }));
  test::windowClick(target, target->rect().center());
  EXPECT_TRUE(target->hasFocus());
}

}  // namespace
}  // namespace qorvi::ui

namespace qorvi::ui {
namespace {

// A bar of fixed height wrapped in a focus area, above a body that takes the
// rest of a taller column: the bar stays at the column's top at its height,
// and a press on it reaches the bar at the point pressed.
class PressedBar final : public QWidget {
public:
  PressedBar() { setFixedHeight(32); }
  [[nodiscard]] QSize sizeHint() const override { return {400, 150}; }
  QPoint pressedAt{-1, -1};

protected:
  void mousePressEvent(QMouseEvent* event) override { pressedAt = event->position().toPoint(); }
};

TEST(FocusArea, TakesItsChildsSizingSoAPressLandsWhereTheChildIs) {
  QWidget column;
  column.resize(400, 600);
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new PressedBar;
  auto* area = new FocusArea(bar);
  layout->addWidget(area);
  layout->addWidget(new QWidget, 1);
  column.show();
  qorvi::test::drainEvents();
  EXPECT_EQ(area->geometry(), QRect(0, 0, 400, 32));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, 32));
  EXPECT_EQ(area->sizeHint().height(), 32);
  QWidget* under = column.childAt(QPoint(120, 16));
  ASSERT_EQ(under, bar);
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&column, QPoint(120, 16)));
  EXPECT_EQ(bar->pressedAt, QPoint(120, 16));
}

}  // namespace
}  // namespace qorvi::ui
