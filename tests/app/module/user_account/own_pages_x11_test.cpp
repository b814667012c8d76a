// The user's own pages in the signed-in shell (main/shell_x11_fixture.h)
// against the simulated broker, driven with real clicks and keys through
// xdotool: from the personal information page to the mobile-number page, the
// code to the current number typed into its card, the new number and its
// code, after which both pages are gone and the information page shows the
// new number; then a new nickname typed into its dialog.
#include "../main/shell_x11_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/mine_info/mine_info.h"
#include "app/module/user_account/pages/mine_info/mine_input_widget.h"
#include "app/module/user_account/pages/mobile_phone/update_mobile_phone.h"
#include "app/module/user_account/pages/mobile_phone/user_mobile_phone.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "simulator/account_retrieval_routes.h"
#include "simulator/sms_book.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using qorvi::test::waitUntil;
constexpr int kWaitMs = 15000;

class OwnPagesShellX11Test : public main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_TRADE_LOGIN_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  // Lives as long as the simulator.
                  (void)new sim::AccountRetrievalRoutes(s, users);
                }});
    if (!started()) return;
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  static void TearDownTestSuite() {
    if (navigator()) navigator()->popUntil([](const navigator::Route&) { return false; });
    stopShell();
  }
  static navigator::Navigator* navigator() {
    return qobject_cast<navigator::Navigator*>(controller::globalNavigatorKey().currentState());
  }
  template <class W>
  static W* visible() {
    W* found = nullptr;
    for (W* w : view().findChildren<W*>()) {
      if (w->isVisible()) found = w;
    }
    return found;
  }
  template <class W>
  static W* waitFor() {
    W* found = nullptr;
    waitUntil([&] { return (found = visible<W>()) != nullptr && !navigator()->isAnimating(); }, kWaitMs);
    return found;
  }
  static void click(const QWidget* widget) { clickOn(widget, widget->rect().center()); }
  // No window manager here: the keyboard comes to the main window as a
  // desktop's would give it.
  static bool focusMain() {
    QWidget* window = view().window();
    if (QApplication::activeWindow() == window) return true;
    window->activateWindow();
    return qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindowId()});
  }
  static void typeKeys(const QString& text) {
    ASSERT_TRUE(focusMain());
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}));
  }
  static void key(const char* name) {
    ASSERT_TRUE(focusMain());
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QString::fromLatin1(name)}));
  }
  // The code card not seen before, with its code typed and confirmed by Enter.
  static void enterCode(VerificationCodeInput* previous, const QString& mobileNo) {
    VerificationCodeInput* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      for (VerificationCodeInput* c : view().findChildren<VerificationCodeInput*>()) {
        if (c != previous && c->isVisible()) card = c;
      }
      return card != nullptr && !navigator()->isAnimating();
    }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !sim().sms().lastCode(mobileNo).isEmpty(); }, kWaitMs));
    click(card->codeEdit());
    typeKeys(sim().sms().lastCode(mobileNo));
    key("Return");
  }
};

TEST_F(OwnPagesShellX11Test, TheNumberChangesThroughBothCardsAndTheNicknameThroughItsDialog) {
  async::spawn(controller::AppController::instance()->push(QStringLiteral("userAccount/user_info")));
  MineInfo* info = waitFor<MineInfo>();
  ASSERT_NE(info, nullptr);
  const QString oldNumber = qorvi::test::MainWindowApp::kMobile;
  EXPECT_EQ(info->mobileRow()->options().value, QStringLiteral("+86 138****0042"));

  click(info->mobileRow());
  UserMobilePhone* current = waitFor<UserMobilePhone>();
  ASSERT_NE(current, nullptr);
  click(current->changeButton());
  ASSERT_NO_FATAL_FAILURE(enterCode(nullptr, oldNumber));
  VerificationCodeInput* first = visible<VerificationCodeInput>();

  UpdateMobilePhone* update = waitFor<UpdateMobilePhone>();
  ASSERT_NE(update, nullptr);
  click(update->phoneField()->lineEdit());
  typeKeys(QStringLiteral("13900000042"));
  ASSERT_TRUE(waitUntil([&] { return !update->nextButton()->options().disabled; }, kWaitMs));
  click(update->nextButton());
  const QString newNumber = QStringLiteral("86-13900000042");
  ASSERT_NO_FATAL_FAILURE(enterCode(first, newNumber));

  ASSERT_TRUE(waitUntil([&] { return providers::UserManager::shared().user()->mobileNo == newNumber; }, kWaitMs));
  ASSERT_TRUE(waitUntil([&] { return visible<UserMobilePhone>() == nullptr && visible<UpdateMobilePhone>() == nullptr; },
                        kWaitMs));
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->mobileRow()->options().value, QStringLiteral("+86 139****0042"));

  click(info->nicknameRow());
  MineInputWidget* input = waitFor<MineInputWidget>();
  ASSERT_NE(input, nullptr);
  // The field holds the window's keyboard focus.
  ASSERT_TRUE(waitUntil([&] { return view().window()->focusWidget() == input->input(); }, kWaitMs));
  key("ctrl+a");
  typeKeys(QStringLiteral("Ada Wong"));
  ui::QORVButton* confirm = nullptr;
  for (ui::QORVButton* b : view().findChildren<ui::QORVButton*>()) {
    if (b->isVisible() && b->options().text == QStringLiteral("确认")) confirm = b;
  }
  ASSERT_NE(confirm, nullptr);
  click(confirm);
  ASSERT_TRUE(waitUntil([&] { return info->nicknameRow()->options().value == QStringLiteral("Ada Wong"); }, kWaitMs));
}

}  // namespace
}  // namespace qorvi::module::user_account
