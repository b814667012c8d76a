#include "app/widgets/utils/key_event_ext.h"

#include "hot_keys/hardware_keyboard.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

QKeyEvent down(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyPress, key, mods);
}
QKeyEvent repeat(int key) { return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true); }
QKeyEvent up(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyRelease, key, mods);
}

TEST(KeyEventExt, DownOnlyForEscEnterTabDeleteAndDownOrHeldForArrows) {
  using Pred = bool (*)(const QKeyEvent&);
  struct Case {
    const char* name;
    Pred pred;
    QKeyEvent event;
    bool expected;
  };
  const Case cases[] = {
      {"Esc down", &KeyEventExt::isEsc, down(Qt::Key_Escape), true},
      {"Esc held", &KeyEventExt::isEsc, repeat(Qt::Key_Escape), false},
      {"Esc up", &KeyEventExt::isEsc, up(Qt::Key_Escape), false},
      {"Enter down", &KeyEventExt::isEnter, down(Qt::Key_Return), true},
      {"keypad Enter down", &KeyEventExt::isEnter, down(Qt::Key_Enter, Qt::KeypadModifier), true},
      {"Enter held", &KeyEventExt::isEnter, repeat(Qt::Key_Return), false},
      {"Enter up", &KeyEventExt::isEnter, up(Qt::Key_Return), false},
      {"Tab down", &KeyEventExt::isTab, down(Qt::Key_Tab), true},
      {"Shift+Tab down", &KeyEventExt::isTab, down(Qt::Key_Backtab, Qt::ShiftModifier), true},
      {"Tab held", &KeyEventExt::isTab, repeat(Qt::Key_Tab), false},
      {"Delete down", &KeyEventExt::isDelete, down(Qt::Key_Delete), true},
      {"Backspace is not Delete", &KeyEventExt::isDelete, down(Qt::Key_Backspace), false},
      {"Delete held", &KeyEventExt::isDelete, repeat(Qt::Key_Delete), false},
      {"Up down", &KeyEventExt::isArrowUp, down(Qt::Key_Up), true},
      {"Up held", &KeyEventExt::isArrowUp, repeat(Qt::Key_Up), true},
      {"Up up", &KeyEventExt::isArrowUp, up(Qt::Key_Up), false},
      {"Down held", &KeyEventExt::isArrowDown, repeat(Qt::Key_Down), true},
      {"Left down", &KeyEventExt::isArrowLeft, down(Qt::Key_Left), true},
      {"Right held", &KeyEventExt::isArrowRight, repeat(Qt::Key_Right), true},
      {"any arrow", &KeyEventExt::isArrowTBLR, repeat(Qt::Key_Left), true},
      {"not an arrow", &KeyEventExt::isArrowTBLR, down(Qt::Key_A), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pred(c.event), c.expected) << c.name;
}

TEST(KeyEventExt, AModifierCountsWhileTheKeyboardHoldsItButNeverForAKeyUp) {
  auto& keyboard = hot_keys::HardwareKeyboard::instance();
  keyboard.clearState();
  EXPECT_FALSE(KeyEventExt::isModifierPressed(down(Qt::Key_A)));
  // The event's flags do not count; what the keyboard holds does.
  EXPECT_FALSE(KeyEventExt::isModifierPressed(down(Qt::Key_A, Qt::ShiftModifier)));

  keyboard.handleKeyEvent(down(Qt::Key_Shift, Qt::ShiftModifier));
  EXPECT_TRUE(KeyEventExt::isModifierPressed(down(Qt::Key_A)));
  EXPECT_TRUE(KeyEventExt::isModifierPressed(repeat(Qt::Key_Down)));
  EXPECT_FALSE(KeyEventExt::isModifierPressed(up(Qt::Key_A, Qt::ShiftModifier)));

  keyboard.handleKeyEvent(up(Qt::Key_Shift));
  keyboard.handleKeyEvent(down(Qt::Key_Control, Qt::ControlModifier));
  EXPECT_TRUE(KeyEventExt::isModifierPressed(down(Qt::Key_C)));
  keyboard.clearState();
  EXPECT_FALSE(KeyEventExt::isModifierPressed(down(Qt::Key_C)));
}

}  // namespace
}  // namespace qorvi::ui
