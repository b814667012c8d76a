#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/utils/modal_dialog_manager.h"
#include "clock/fake_clock.h"
#include "dialog_fixture.h"

#include <QLineEdit>

using namespace qorvi::ui;
using qorvi::test::start;

namespace {

class DialogUtilTest : public qorvi::test::DialogWindowTest {
protected:
  [[nodiscard]] QORVDialog* shownDialog() const { return window.findChild<QORVDialog*>(); }
  [[nodiscard]] QORVDialogAction* action(const char* name) const {
    return window.findChild<QORVDialogAction*>(QString::fromLatin1(name));
  }
};

TEST_F(DialogUtilTest, ConfirmDialogConfirmsOnEnterAtOnce) {
  int confirmed = 0;
  auto out = start(DialogUtil::showConfirmDialog(home, QStringLiteral("删除该模板？"), [&] { ++confirmed; }));
  QORVDialog* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->options().type, DialogActionType::ask);
  EXPECT_EQ(dialog->cancelAction(), nullptr);  // its own Cancel replaces the built-in one
  EXPECT_EQ(action("dialogCancel")->button()->options().text, QStringLiteral("取消"));
  EXPECT_EQ(action("dialogConfirm")->button()->options().text, QStringLiteral("确认"));
  ASSERT_TRUE(waitFocus(action("dialogConfirm")));
  press(Qt::Key_Return);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(out->value, true);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(DialogUtilTest, ConfirmDialogTabThenEnterCancelsAndEscapeAnswersFalse) {
  int confirmed = 0;
  auto cancelled = start(DialogUtil::showConfirmDialog(home, QStringLiteral("?"), [&] { ++confirmed; }));
  ASSERT_TRUE(waitFocus(action("dialogConfirm")));
  press(Qt::Key_Tab);
  ASSERT_TRUE(action("dialogCancel")->hasKeyboardFocus());
  press(Qt::Key_Return);
  ASSERT_TRUE(cancelled->done);
  EXPECT_EQ(cancelled->value, false);

  auto escaped = start(DialogUtil::showConfirmDialog(home, QStringLiteral("?"), [&] { ++confirmed; }));
  ASSERT_TRUE(waitFocus(shownDialog()));
  press(Qt::Key_Escape);
  ASSERT_TRUE(escaped->done);
  EXPECT_EQ(escaped->value, false);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(DialogUtilTest, CloseTabDialogRunsTheChosenCallbackAndEscapeNeither) {
  struct Case {
    std::optional<const char*> button;  // none: Escape
    bool result;
    int giveUps, saves;
  };
  for (const Case& c : {Case{"dialogConfirm", true, 0, 1}, Case{"dialogCancel", false, 1, 0}, Case{{}, false, 0, 0}}) {
    int giveUps = 0;
    int saves = 0;
    auto out = start(DialogUtil::showCloseTabDialog(home, QStringLiteral("是否需要保存该页面内容？"),
                                                    [&] { ++giveUps; }, [&] { ++saves; }));
    ASSERT_TRUE(waitFocus(shownDialog()));
    EXPECT_EQ(action("dialogConfirm")->button()->options().text, QStringLiteral("保存"));
    EXPECT_EQ(action("dialogCancel")->button()->options().text, QStringLiteral("不保存"));
    if (c.button) {
      QTest::mouseClick(action(*c.button)->button(), Qt::LeftButton);
    } else {
      press(Qt::Key_Escape);
    }
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->value, c.result);
    EXPECT_EQ(giveUps, c.giveUps);
    EXPECT_EQ(saves, c.saves);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(DialogUtilTest, SaveAsTemplateTrimsTheNameAndRefusesSpacesOnly) {
  qorvi::clock::FakeClock clock;
  LoadingController loading(clock);
  QStringList names;
  const auto open = [&](const QString& initial) {
    return start(DialogUtil::saveAsTemplate(
        home, QStringLiteral("另存为模板"), [](QWidget*) { return QStringLiteral("模板名称"); },
        [&](const QString& name) { names << name; }, initial));
  };

  auto spaces = open(QStringLiteral("   "));
  auto* field = window.findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  // The field holds the keyboard; Enter in it does nothing.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return field->hasFocus(); }));
  press(Qt::Key_Return);
  EXPECT_FALSE(spaces->done);
  QTest::mouseClick(window.findChild<QORVDialogAction*>(QStringLiteral("tipsOk"))->button(), Qt::LeftButton);
  ASSERT_TRUE(spaces->done);
  EXPECT_TRUE(names.isEmpty());
  ASSERT_TRUE(loading.content().has_value());
  EXPECT_EQ(loading.content()->status, QStringLiteral("别名不能为纯空格"));
  EXPECT_EQ(loading.content()->indicator, LoadingIndicatorKind::infoIcon);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto named = open(QStringLiteral("  我的模板 "));
  QTest::mouseClick(window.findChild<QORVDialogAction*>(QStringLiteral("tipsOk"))->button(), Qt::LeftButton);
  ASSERT_TRUE(named->done);
  EXPECT_EQ(names, QStringList{QStringLiteral("我的模板")});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Cancel does nothing at all.
  auto cancelled = open(QStringLiteral("x"));
  QTest::mouseClick(window.findChild<QORVDialogAction*>(QStringLiteral("tipsCancel"))->button(), Qt::LeftButton);
  ASSERT_TRUE(cancelled->done);
  EXPECT_EQ(names.size(), 1);
}

TEST_F(DialogUtilTest, GuardedDialogsNeverStack) {
  ModalDialogManager manager;
  int shown = 0;
  const auto guarded = [&] {
    return manager.showModalDialog([&]() -> QCoro::Task<void> {
      ++shown;
      auto confirm = DialogUtil::showConfirmDialog(home, QStringLiteral("导出？"), {});
      co_await std::move(confirm);
    });
  };
  auto first = start(guarded());
  ASSERT_EQ(shown, 1);
  ASSERT_NE(shownDialog(), nullptr);
  // A second guarded dialog is refused at once and never shown.
  auto second = start(guarded());
  ASSERT_TRUE(second->done);
  EXPECT_EQ(second->value, false);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(routeCount(), 2u);

  ASSERT_TRUE(waitFocus(shownDialog()));
  press(Qt::Key_Escape);
  ASSERT_TRUE(first->done);
  EXPECT_EQ(first->value, true);
  // Free again: the next one shows.
  auto third = start(guarded());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_FALSE(third->done);
  // Closed before the manager goes with the test.
  nav->pop();
  EXPECT_TRUE(third->done);
  EXPECT_FALSE(manager.isShowing());
}

}  // namespace

namespace {

// A dialog closed with a value while another one lies over it (an after-login
// page shown over the trade-password check) still yields that value; the one
// above stays.
TEST_F(DialogUtilTest, ADialogClosedUnderAnotherStillYieldsItsValue) {
  DialogContext lowerContext;
  auto lower = start(showDialog(home, [&](QWidget* parent, DialogContext dialog) {
    lowerContext = dialog;
    return new QWidget(parent);
  }));
  auto upper = start(showDialog(home, [](QWidget* parent, DialogContext) { return new QWidget(parent); }));
  ASSERT_TRUE(lowerContext.isActive());
  ASSERT_TRUE(lowerContext.pop(true));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lower->done; }));
  EXPECT_EQ(lower->value, QVariant(true));
  EXPECT_FALSE(upper->done);
  EXPECT_EQ(nav->routes().size(), 2u);
  ASSERT_TRUE(nav->pop(false));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return upper->done; }));
  EXPECT_EQ(upper->value, QVariant(false));
}

}  // namespace
