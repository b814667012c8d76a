#include "app/module/main/search/type_to_search_scope.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/widgets/focus/typed_focus_node.h"
#include "support/test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using ui::KeyEventResult;

KeyEventResult decide(int key, Qt::KeyboardModifiers modifiers, const QWidget* focus, const QString& text = {},
                      bool repeat = false) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeat);
  return GlobalSearchManager::instance().handleGlobalKeyEvent(event, focus);
}

TEST(TypeToSearchTest, DigitsLettersAndTheFullStopStartASearchAndNothingElseDoes) {
  QWidget tab;
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool taken;
  };
  const Case cases[] = {
      {Qt::Key_7, {}, true},
      {Qt::Key_A, {}, true},
      {Qt::Key_Z, {}, true},
      {Qt::Key_Period, {}, true},
      {Qt::Key_5, Qt::KeypadModifier, true},
      {Qt::Key_Period, Qt::KeypadModifier, true},
      {Qt::Key_A, Qt::ShiftModifier, false},
      {Qt::Key_C, Qt::ControlModifier, false},
      {Qt::Key_V, Qt::MetaModifier, false},
      {Qt::Key_1, Qt::AltModifier, false},
      {Qt::Key_Space, {}, false},
      {Qt::Key_Comma, {}, false},
      {Qt::Key_Minus, {}, false},
      {Qt::Key_Left, {}, false},
      {Qt::Key_Down, {}, false},
      {Qt::Key_Return, {}, false},
      {Qt::Key_Enter, Qt::KeypadModifier, false},
      {Qt::Key_Escape, {}, false},
      {Qt::Key_Plus, Qt::KeypadModifier, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decide(c.key, c.modifiers, &tab) == KeyEventResult::handled, c.taken) << std::hex << c.key;
  }
  // A repeat of a held digit once every taken key was delivered, and no focus at all.
  test::drainEvents();
  EXPECT_EQ(decide(Qt::Key_7, {}, &tab, QStringLiteral("7"), true), KeyEventResult::ignored);
  // While a taken key still waits for its delivery, a quick second press of it
  // (which X11 reports as a repeat) is taken too.
  EXPECT_EQ(decide(Qt::Key_0, {}, &tab), KeyEventResult::handled);
  EXPECT_EQ(decide(Qt::Key_0, {}, &tab, QStringLiteral("0"), true), KeyEventResult::handled);
  test::drainEvents();
  EXPECT_EQ(decide(Qt::Key_7, {}, nullptr), KeyEventResult::handled);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, {});
  EXPECT_EQ(GlobalSearchManager::instance().handleGlobalKeyEvent(release, &tab), KeyEventResult::ignored);
}

TEST(TypeToSearchTest, TextInputsMarkedOrNotAndTheWebInputKeepTheirKeys) {
  QWidget marked;
  ui::TypedFocusNode::input(&marked);
  auto* insideMarked = new QWidget(&marked);
  QLineEdit line;
  QPlainTextEdit plain;
  QSpinBox spin;
  for (const QWidget* focus : {static_cast<const QWidget*>(&marked), static_cast<const QWidget*>(insideMarked),
                               static_cast<const QWidget*>(&line), static_cast<const QWidget*>(&plain),
                               static_cast<const QWidget*>(&spin)}) {
    EXPECT_EQ(decide(Qt::Key_7, {}, focus), KeyEventResult::ignored) << focus->metaObject()->className();
  }
  EXPECT_FALSE(ui::isGlobalSearchEnable(&marked));
  EXPECT_TRUE(ui::isGlobalSearchEnable(&line));

  QWidget tab;
  GlobalSearchManager::instance().setWebInput(true);
  EXPECT_EQ(decide(Qt::Key_7, {}, &tab), KeyEventResult::ignored);
  GlobalSearchManager::instance().setWebInput(false);
  EXPECT_EQ(decide(Qt::Key_7, {}, &tab), KeyEventResult::handled);
}

TEST(TypeToSearchTest, TheScopeTakesTheKeyBeforeTheFocusedWidgetAndPublishesItLater) {
  test::drainEvents();  // keys taken by earlier cases are published by now
  QStringList heard;
  streams::Subscription sub =
      GlobalSearchManager::instance().stream().listen([&](const GlobalSearchKey& key) { heard << key.text; });
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* root = new QWidget;
  auto* rootColumn = new QVBoxLayout(root);
  auto* button = new QWidget;
  button->setFocusPolicy(Qt::StrongFocus);
  auto* field = new QLineEdit;
  rootColumn->addWidget(button);
  rootColumn->addWidget(field);
  auto* outside = new QLineEdit;
  auto* outsideButton = new QWidget;
  outsideButton->setFocusPolicy(Qt::StrongFocus);
  column->addWidget(root);
  column->addWidget(outside);
  column->addWidget(outsideButton);
  new TypeToSearchScope(root);
  window.show();
  window.activateWindow();

  button->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return button->hasFocus(); }));
  QTest::keyClick(button, Qt::Key_7, {}, 0);
  EXPECT_TRUE(heard.isEmpty());  // delivered on a later turn
  ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 1; }));
  EXPECT_EQ(heard.front(), QStringLiteral("7"));

  // An unmarked line edit keeps its keystrokes.
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("a7."));
  EXPECT_EQ(field->text(), QStringLiteral("a7."));

  // Outside the scope nothing is taken.
  outsideButton->setFocus();
  QTest::keyClick(outsideButton, Qt::Key_8);
  test::drainEvents();
  EXPECT_EQ(heard.size(), 1);
}

}  // namespace
}  // namespace qorvi::module::main
