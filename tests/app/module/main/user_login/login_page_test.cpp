// The login window drawn offscreen: the panel of each state, the mode switch,
// the masked number and the QR code's modules against libqrencode's matrix.
#include "app/root/window/app_main.h"
#include "app/root/session/login_page_binding.h"
#include "app/module/main/pages/user_login/login_art.h"
#include "app/module/main/pages/user_login/login_content.h"
#include "app/module/main/pages/user_login/login_page.h"
#include "app/module/main/pages/user_login/login_panels.h"
#include "app/module/main/pages/user_login/qr_code_info.h"
#include "app/module/main/pages/user_login/sms_login_form.h"
#include "app/module/main/pages/user_login/switch_login_btn.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app_theme/login_window_style.h"
#include "login_fixture.h"

#include <QImage>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <qrencode.h>

namespace qorvi::module::main::test {
namespace {

using S = UserLoginStatus;

class LoginPageTest : public LoginFixture {
protected:
  void TearDown() override {
    page.reset();
    LoginFixture::TearDown();
  }
  LoginContent* content() { return page->container()->content(); }
  LoginViewModel& vm() { return *page->container()->model(); }
  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  std::unique_ptr<LoginPage> page;
};

TEST_F(LoginPageTest, StartsOnTheQrPanelAndDrawsTheCodeOfTheAddress) {
  page = std::make_unique<LoginPage>();
  page->resize(704, 428);
  page->show();
  ASSERT_TRUE(settled([&] { return *vm().qrCodeStatus == QrCodeStatus::loadSuccess; }));
  settle();
  auto* panel = qobject_cast<QrLoginPanel*>(content()->panel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(page->container()->width(), 305);
  EXPECT_TRUE(content()->switchButton()->isVisible());
  EXPECT_EQ(content()->switchButton()->icon(), SwitchLoginBtn::kToSmsGlyph);

  // The painted modules are libqrencode's matrix for the address, level M.
  QrCodeInfo* info = panel->codeInfo();
  ASSERT_EQ(info->status(), QrCodeStatus::loadSuccess);
  const QByteArray text = vm().qrCodeUrl->toUtf8();
  QRcode* ref = QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.constData()), 0,
                                  QR_ECLEVEL_M);
  ASSERT_NE(ref, nullptr);
  ASSERT_TRUE(info->matrix());
  ASSERT_EQ(info->matrix()->width, ref->width);
  const QImage shot = info->grab().toImage();
  const QRect code = info->codeRect();
  const int unit = code.width() / ref->width;
  const int offset = (code.width() - unit * ref->width) / 2;
  int mismatches = 0;
  for (int y = 0; y < ref->width; ++y) {
    for (int x = 0; x < ref->width; ++x) {
      const bool dark = ref->data[y * ref->width + x] & 1;
      const QPoint centre(code.left() + offset + x * unit + unit / 2, code.top() + offset + y * unit + unit / 2);
      if ((qGray(shot.pixel(centre)) < 128) != dark) ++mismatches;
    }
  }
  QRcode_free(ref);
  EXPECT_EQ(mismatches, 0);
}

// The side picture and the switch's corner are drawn on a worker as the
// process starts; the page's first frame copies them and draws neither.
TEST_F(LoginPageTest, ThePicturesDrawnAtTheStartAreTheOnesThePagePaints) {
  dropLoginArtForTesting();
  prerenderLoginArt();
  QThreadPool::globalInstance()->waitForDone();
  ASSERT_EQ(loginArtDrawnForTesting(), 2);
  page = std::make_unique<LoginPage>();
  page->resize(704, 428);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  settle();
  const QRect side(0, 0, theme::loginWindowStyle().sideWidth, page->height());
  SwitchLoginBtn* button = content()->switchButton();
  const QRect corner(button->mapTo(page.get(), QPoint(0, 0)), button->size());
  const QImage fromStart = page->grab().toImage();
  EXPECT_EQ(loginArtDrawnForTesting(), 2) << "the page drew a picture the start had drawn";

  // Drawn again here, on the window's thread, they show the same pixels.
  dropLoginArtForTesting();
  const QImage drawnHere = page->grab().toImage();
  EXPECT_EQ(loginArtDrawnForTesting(), 2);
  EXPECT_EQ(fromStart.copy(side), drawnHere.copy(side));
  EXPECT_EQ(fromStart.copy(corner), drawnHere.copy(corner));
  // Neither is blank: the gradient and the corner's background are there.
  EXPECT_NE(fromStart.pixel(side.center()), fromStart.pixel(side.topLeft() + QPoint(2, 2)));
  EXPECT_EQ(QColor(fromStart.pixel(corner.topRight() + QPoint(-2, 2))).rgb(),
            QColor(theme::loginWindowStyle().background).rgb());
}

TEST_F(LoginPageTest, EachStateShowsItsPanelAndTheSwitchHidesWhileSigningIn) {
  page = std::make_unique<LoginPage>();
  page->show();
  ASSERT_TRUE(settled([&] { return *vm().qrCodeStatus == QrCodeStatus::loadSuccess; }));
  vm().toggleLoginType();
  ASSERT_TRUE(settled([&] { return qobject_cast<SmsLoginForm*>(content()->panel()) != nullptr; }));
  EXPECT_EQ(content()->switchButton()->icon(), SwitchLoginBtn::kToQrGlyph);

  auto* form = qobject_cast<SmsLoginForm*>(content()->panel());
  QTest::keyClicks(form->phoneEdit(), QStringLiteral("13800138000"));
  EXPECT_EQ(form->phoneEdit()->text(), QStringLiteral("138 0013 8000"));
  EXPECT_EQ(*vm().phoneNum, QStringLiteral("13800138000"));

  vm().loginStatus = S::passwordLoginIng;
  ASSERT_TRUE(settled([&] { return qobject_cast<SigningInPanel*>(content()->panel()) != nullptr; }));
  settle();
  EXPECT_FALSE(content()->switchButton()->isVisible());
  EXPECT_EQ(qobject_cast<SigningInPanel*>(content()->panel())->shownNumber(), QStringLiteral("138****8000"));

  vm().loginStatus = S::loginFailedNotWhiteList;
  ASSERT_TRUE(settled([&] { return qobject_cast<WhiteListFailedPanel*>(content()->panel()) != nullptr; }));
  settle();
  EXPECT_TRUE(content()->switchButton()->isVisible());
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

// The main window's root is the login page while the flag is up (the
// signed-in side needs a running engine and is tested with the start-up).
TEST_F(LoginPageTest, TheRootShowsTheLoginPageWhileSignedOut) {
  bindLoginPage();
  auto root = std::make_unique<AppMain>();
  root->show();
  EXPECT_TRUE(root->showsSignedOutPage());
  EXPECT_NE(root->currentRoot()->findChild<LoginPage*>(), nullptr);
  // A user update with the flag still up keeps the page and its state.
  LoginPage* page = root->currentRoot()->findChild<LoginPage*>();
  providers::UserManager::shared().notifyListeners();
  QCoreApplication::processEvents();
  EXPECT_EQ(root->currentRoot()->findChild<LoginPage*>(), page);
  root.reset();
  AppMain::setSignedOutPage({});
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

// Tab walks the SMS form by its numbers; Enter in the number field does
// nothing, in the code field it signs in only once the button is enabled.
TEST_F(LoginPageTest, TheSmsFormsFocusOrderAndEnterRules) {
  page = std::make_unique<LoginPage>();
  page->show();
  page->activateWindow();
  vm().toggleLoginType();
  ASSERT_TRUE(settled([&] { return qobject_cast<SmsLoginForm*>(content()->panel()) != nullptr; }));
  auto* form = qobject_cast<SmsLoginForm*>(content()->panel());
  QList<QWidget*> order;
  for (ui::FocusTraversalWidget* w : ui::FocusTraversalWidget::traversalOrder(ui::FocusTraversalWidget::scopeOf(form->phoneEdit()))) {
    order << w->focusNode();
  }
  const QList<QWidget*> expected = {form->phoneEdit(), form->sendButton(), form->codeEdit(),
                                    form->autoLoginOption(), form->agreementRow(), form->loginButton()};
  EXPECT_EQ(order, expected);
  vm().countDown = 30;
  ASSERT_TRUE(settled([&] { return !form->sendButton()->isEnabled(); }));
  for (ui::FocusTraversalWidget* w : ui::FocusTraversalWidget::traversalOrder(ui::FocusTraversalWidget::scopeOf(form->phoneEdit()))) {
    EXPECT_NE(w->focusNode(), form->sendButton()) << "Tab reaches the send button while it counts down";
  }
  vm().countDown = 0;

  form->phoneEdit()->setFocus();
  QTest::keyClicks(form->phoneEdit(), QStringLiteral("13800138000"));
  QTest::keyClick(form->phoneEdit(), Qt::Key_Return);
  QTest::keyClick(form->codeEdit(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(*vm().loginStatus, S::passwordUnLogin);
  EXPECT_EQ(sim->hits(QStringLiteral("/user/signUpIn/v1")), 0);

  vm().isCodeInputEnabled = true;
  QCoreApplication::processEvents();
  form->codeEdit()->setFocus();
  QTest::keyClicks(form->codeEdit(), QString::fromLatin1(sim::UserBook::kSmsCode));
  QTest::keyClick(form->codeEdit(), Qt::Key_Return);
  EXPECT_EQ(*vm().loginStatus, S::passwordUnLogin);  // the agreement is not ticked
  vm().toggleAgreement();
  QCoreApplication::processEvents();
  // Held down: the repeats and a click make one sign-in.
  QTest::keyClick(form->codeEdit(), Qt::Key_Return);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(form->codeEdit(), &repeat);
  QTest::mouseClick(form->loginButton(), Qt::LeftButton);
  ASSERT_TRUE(settled([&] { return sim->hits(QStringLiteral("/user/signUpIn/v1")) == 1; }));
  clock.advance(400ms);
  QTest::qWait(200);
  EXPECT_EQ(sim->hits(QStringLiteral("/user/signUpIn/v1")), 1);
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

// A restored session the broker refuses: the signing-in panel shows the
// masked number, then the form shows that number in its field.
TEST_F(LoginPageTest, ARefusedRestoredSessionLeavesTheNumberInTheField) {
  ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
  ASSERT_TRUE(stores->prefs->setBool(LoginViewModel::kAutoLoginKey, true).ok());
  providers::test::SessionStores::settle();
  providers::UserManager::shared().resetForTesting();
  async::blockingWait(providers::UserManager::shared().initialize());
  book->expireSession(kMobile);
  clock::ScopedDefaultClock scopedClock(clock);
  page = std::make_unique<LoginPage>();
  page->show();
  settle();
  auto* signingIn = qobject_cast<SigningInPanel*>(content()->panel());
  ASSERT_NE(signingIn, nullptr);
  EXPECT_EQ(signingIn->shownNumber(), QStringLiteral("138****8000"));
  EXPECT_FALSE(content()->switchButton()->isVisible());
  clock.advance(2s);
  ASSERT_TRUE(settled([&] { return qobject_cast<SmsLoginForm*>(content()->panel()) != nullptr; }));
  auto* form = qobject_cast<SmsLoginForm*>(content()->panel());
  EXPECT_EQ(form->phoneEdit()->text(), QStringLiteral("138 0013 8000"));
  EXPECT_EQ(vm().region.code, QStringLiteral("+86"));
  page.reset();
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

// The calling-code drop-down: a fresh list on each opening, a new code
// clears the number and code, the same code only closes the list.
TEST_F(LoginPageTest, TheRegionDropDownOpensAFreshListAndANewCodeClearsTheInputs) {
  page = std::make_unique<LoginPage>();
  page->show();
  vm().toggleLoginType();
  ASSERT_TRUE(settled([&] { return qobject_cast<SmsLoginForm*>(content()->panel()) != nullptr; }));
  auto* form = qobject_cast<SmsLoginForm*>(content()->panel());
  QTest::keyClicks(form->phoneEdit(), QStringLiteral("13800138000"));
  QTest::mouseClick(form->regionButton(), Qt::LeftButton);
  ASSERT_TRUE(settled([&] { return form->regionList() != nullptr && form->regionDropdown()->isShown(); }));
  QPointer<QWidget> first = form->regionList();
  EXPECT_LE(form->regionList()->parentWidget()->height(), 210 + 6);

  vm().setRegion(vm().region);  // the same code
  ASSERT_TRUE(settled([&] { return !form->regionDropdown()->isShown(); }));
  EXPECT_EQ(*vm().phoneNum, QStringLiteral("13800138000"));

  vm().toggleRegion();
  ASSERT_TRUE(settled([&] { return form->regionDropdown()->isShown() && form->regionList() != first.data(); }));
  const auto hk = std::find_if(vm().regionList.cbegin(), vm().regionList.cend(),
                               [](const providers::NationCodeListElement& r) { return r.code == u"+852"; });
  ASSERT_NE(hk, vm().regionList.cend());
  vm().setRegion(*hk);
  ASSERT_TRUE(settled([&] { return !form->regionDropdown()->isShown(); }));
  EXPECT_TRUE(vm().phoneNum->isEmpty());
  EXPECT_TRUE(form->phoneEdit()->text().isEmpty());
  EXPECT_FALSE(*vm().isLoginEnable);
  // +852 takes eight digits.
  QTest::keyClicks(form->phoneEdit(), QStringLiteral("123456789"));
  EXPECT_EQ(*vm().phoneNum, QStringLiteral("12345678"));
}

}  // namespace
}  // namespace qorvi::module::main::test
