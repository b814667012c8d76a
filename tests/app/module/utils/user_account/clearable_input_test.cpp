// The account forms' clearable field: when each trailing control shows, what
// a clear calls and in which order, the Caps Lock mark against show/hide and
// the focus, and the default letters-and-digits rule.
#include "app/module/utils/user_account/clearable_input.h"
#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "fixed_keylamp.h"
#include "support/test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using test::FixedKeylamp;

class ClearableInputTest : public testing::Test {
protected:
  void SetUp() override { lamp = FixedKeylamp::install(); }
  void TearDown() override { keylamp::KeylampPlatform::setInstance(nullptr); }

  static void capsKey(ClearableInput& input) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    QCoreApplication::sendEvent(input.controller(), &event);
  }
  // Focus moves in and out through the field's handle, as the keyboard does.
  static void focus(ui::FocusHandle& handle, bool in) { Q_EMIT handle.focusChanged(in); }

  FixedKeylamp* lamp = nullptr;
};

TEST_F(ClearableInputTest, TheClearButtonFollowsThePagesValueNotTheController) {
  ClearableInput input({.onChanged = [](const QString&) {}});
  input.controller()->setText(QStringLiteral("abc"));
  EXPECT_EQ(input.clearButton(), nullptr);
  input.setValue(QString());
  EXPECT_EQ(input.clearButton(), nullptr);
  input.setValue(QStringLiteral("abc"));
  EXPECT_NE(input.clearButton(), nullptr);
  // Not a password field: no show/hide.
  EXPECT_EQ(input.visibilityButton(), nullptr);
}

TEST_F(ClearableInputTest, ClearingEmptiesTheFieldThenRunsTheClearActionThenTheChangeWithEmptyText) {
  QStringList calls;
  ClearableInput input({.value = QStringLiteral("A1"),
                        .onChanged = [&](const QString& t) { calls << QStringLiteral("change:") + t; },
                        .onClear = [&] { calls << QStringLiteral("clear"); }});
  input.controller()->setText(QStringLiteral("A1"));
  ASSERT_NE(input.clearButton(), nullptr);
  input.resize(300, 40);
  input.show();
  QTest::mouseClick(input.clearButton(), Qt::LeftButton);
  EXPECT_TRUE(input.controller()->text().isEmpty());
  EXPECT_EQ(calls, (QStringList{QStringLiteral("clear"), QStringLiteral("change:")}));
}

TEST_F(ClearableInputTest, ShowingThePasswordDropsTheCapsMarkUntilTheNextFocusOrCapsPress) {
  lamp->on = true;
  ui::FocusHandle handle;
  ClearableInput input({.onChanged = [](const QString&) {}, .password = true, .focusNode = &handle,
                        .capsLockCallback = true});
  EXPECT_TRUE(input.hidden());
  EXPECT_EQ(input.controller()->echoMode(), QLineEdit::Password);
  focus(handle, true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return input.capsLockOn(); }));
  EXPECT_NE(input.capsLockMark(), nullptr);

  input.toggleHidden();
  EXPECT_FALSE(input.capsLockOn());
  EXPECT_EQ(input.capsLockMark(), nullptr);
  EXPECT_EQ(input.controller()->echoMode(), QLineEdit::Normal);
  // While shown, a Caps Lock press does not bring the mark back.
  capsKey(input);
  QTest::qWait(20);
  EXPECT_FALSE(input.capsLockOn());

  input.toggleHidden();
  QTest::qWait(20);
  EXPECT_FALSE(input.capsLockOn()) << "hiding again alone brings no mark";
  capsKey(input);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return input.capsLockOn(); }));
  // Losing the focus takes it away.
  focus(handle, false);
  EXPECT_FALSE(input.capsLockOn());
}

// The window closes around the focused field while its mark shows: the
// focus-out that brings must not build controls into a window torn down.
TEST_F(ClearableInputTest, AWindowClosedAroundTheFocusedFieldWithItsMarkGoesCleanly) {
  lamp->on = true;
  auto* window = new QWidget();
  auto* handle = new ui::FocusHandle(window);
  auto* input = new ClearableInput({.onChanged = [](const QString&) {}, .password = true, .focusNode = handle}, window);
  input->resize(360, 48);
  window->resize(360, 60);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  handle->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return input->capsLockMark() != nullptr; }));
  delete window;
  qorvi::test::drainEvents();
}

TEST_F(ClearableInputTest, WithoutAFocusNodeTheMarkNeverShows) {
  lamp->on = true;
  ClearableInput input({.onChanged = [](const QString&) {}, .password = true, .capsLockCallback = true});
  capsKey(input);
  QTest::qWait(30);
  EXPECT_EQ(lamp->asked, 0);
  EXPECT_FALSE(input.capsLockOn());
}

TEST_F(ClearableInputTest, ANonPasswordFieldWithAFocusNodeShowsTheMarkOnFocus) {
  lamp->on = true;
  ui::FocusHandle handle;
  ClearableInput input({.onChanged = [](const QString&) {}, .focusNode = &handle});
  focus(handle, true);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return input.capsLockOn(); }));
  EXPECT_EQ(input.visibilityButton(), nullptr);
}

TEST_F(ClearableInputTest, TheDefaultRuleKeepsAsciiLettersAndDigitsOnly) {
  QStringList changes;
  ClearableInput input({.onChanged = [&](const QString& t) { changes << t; }});
  input.show();
  input.controller()->setFocus();
  QTest::keyClicks(input.controller(), QStringLiteral("Ab1"));
  EXPECT_EQ(input.controller()->text(), QStringLiteral("Ab1"));
  for (const QString& refused : {QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("中")}) {
    SCOPED_TRACE(refused.toStdString());
    input.controller()->insert(refused);
    // insert() is no user edit: feed it the way typing does.
    Q_EMIT input.controller()->textEdited(input.controller()->text());
    EXPECT_EQ(input.controller()->text(), QStringLiteral("Ab1"));
  }
  EXPECT_EQ(changes.last(), QStringLiteral("Ab1"));
}

TEST_F(ClearableInputTest, AllThreeControlsStandInOrderMarkClearShowHide) {
  lamp->on = true;
  ui::FocusHandle handle;
  ClearableInput input({.value = QStringLiteral("x"), .onChanged = [](const QString&) {}, .password = true,
                        .focusNode = &handle});
  input.resize(360, 48);
  input.show();
  focus(handle, true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return input.capsLockMark() != nullptr; }));
  qorvi::test::drainEvents(6);
  const int mark = input.capsLockMark()->mapTo(&input, QPoint()).x();
  const int clear = input.clearButton()->mapTo(&input, QPoint()).x();
  const int eye = input.visibilityButton()->mapTo(&input, QPoint()).x();
  EXPECT_LT(mark, clear);
  EXPECT_LT(clear, eye);
  EXPECT_EQ(input.capsLockMark()->size(), QSize(20, 20));
  EXPECT_EQ(input.clearButton()->width(), 30);
  EXPECT_EQ(input.visibilityButton()->width(), 30);
}

}  // namespace
}  // namespace qorvi::module
