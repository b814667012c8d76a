// The user sign-in routes of "/userAccount" against the simulated broker: the
// region list, the number page, the SMS-code page and the sign-in gate.
#include "../utils/broker_sim_fixture.h"
#include "app/root/router/user_login_interceptor.h"
#include "app/root/routes/module_list.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/main/config/routes.h"
#include "app/module/example/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/user_account/pages/login_verification/login_verification.h"
#include "app/module/user_account/pages/region_list/region_list.h"
#include "app/module/user_account/pages/user_login/user_login.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/panel/agreement.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/blocking_wait.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "simulator/http_reply.h"
#include "simulator/captcha_book.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using providers::NationCodeListElement;
using sim::HttpReply;
using sim::Service;

const QString kMobileUserAccountRoutes = QStringLiteral("86-13800138000");

Json region(const char* code, const char* nation, const char* pinyin) {
  return Json{{"code", code}, {"nation", nation}, {"pinyin", pinyin}};
}

// A small list: Hong Kong is both a common region and listed under its initial.
Json areaJson() {
  return Json{{"usualList", Json::array({region("+86", "中国内地", "zhong guo nei di"),
                                         region("+852", "中国香港", "zhong guo xiang gang")})},
              {"nationCodeMap", Json{{"A", Json::array({region("+61", "澳大利亚", "ao da li ya")})},
                                     {"Z", Json::array({region("+852", "中国香港", "zhong guo xiang gang")})}}}};
}

NationCodeListElement element(const char* code) {
  NationCodeListElement e;
  e.code = QString::fromLatin1(code);
  return e;
}

class UserAccountRoutes : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    providers::UserManager::shared().cleanSession();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobileUserAccountRoutes, QStringLiteral("u1"), 1001, {});
    sim->route(Service::api, QStringLiteral("/sys/getNationCode/v2"),
               [this](const sim::RecordedRequest&) { return nationAnswer; });
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget.resize(1200, 900);
    navigatorWidget.show();
    controller::AppController::init({}, {std::make_shared<config::UserLoginInterceptor>()}, list->main->home, list,
                                    controller::globalNavigatorKey());
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    providers::UserManager::shared().cleanSession();
    BrokerSimFixture::TearDown();
  }

  controller::AppController& app() { return *controller::AppController::instance(); }
  navigator::Route* top() { return navigatorWidget.topRoute().get(); }
  template <class W>
  W* topPage() {
    return top() ? top()->widget()->findChild<W*>() ? top()->widget()->findChild<W*>()
                                                    : qobject_cast<W*>(top()->widget())
                 : nullptr;
  }
  [[nodiscard]] std::optional<QString> toast() const {
    const auto& content = loading.content();
    return content ? content->status : std::nullopt;
  }
  // The middle of a region row.
  [[nodiscard]] QPoint rowCentre(int row) const {
    const int h = theme::AppTheme::of(&navigatorWidget).styles().regionList.plainRowHeight;
    return {20, row * h + h / 2};
  }
  static void tap(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
  }

  HttpReply nationAnswer = HttpReply::success(areaJson());
  std::unique_ptr<sim::UserBook> book;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
  ui::LoadingController loading;
};

TEST_F(UserAccountRoutes, RegionListMarksTheGivenRegionAndGivesBackTheTappedOne) {
  struct Case {
    std::optional<NationCodeListElement> given;
    std::vector<int> marked;
  };
  const Case cases[] = {{element("+852"), {1, 3}}, {element("+999"), {}}, {std::nullopt, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given ? c.given->code.toStdString() : "none");
    QVariantMap arguments;
    if (c.given) arguments.insert(QStringLiteral("region"), QVariant::fromValue(*c.given));
    QCoro::Task<QVariant> shown = app().push(QStringLiteral("userAccount/region_list"), arguments);
    auto* page = topPage<RegionList>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page->regions().isEmpty(); }));
    // The common regions, then each initial in the server's order; a region in
    // both places is listed twice.
    QStringList codes;
    std::vector<int> marked;
    for (int i = 0; i < page->regions().size(); ++i) {
      codes << page->regions()[i].code;
      if (page->rows()->isMarked(i)) marked.push_back(i);
    }
    EXPECT_EQ(codes, QStringList({"+86", "+852", "+61", "+852"}));
    EXPECT_EQ(marked, c.marked);

    QCoreApplication::processEvents();
    tap(page->rows(), rowCentre(2));
    const QVariant picked = async::blockingWait(std::move(shown));
    ASSERT_EQ(picked.metaType(), QMetaType::fromType<NationCodeListElement>());
    EXPECT_EQ(picked.value<NationCodeListElement>().code, "+61");
  }
}

TEST_F(UserAccountRoutes, LoginVerificationTakesItsArgumentsAsGiven) {
  const QVariant hk = QVariant::fromValue(element("+852"));
  struct Case {
    const char* name;
    QVariantMap arguments;
    bool builds;
  };
  const Case cases[] = {
      {"text id", {{"phoneNo", "13800138000"}, {"captchaId", "123"}, {"region", hk}}, false},
      {"no region", {{"phoneNo", "13800138000"}, {"captchaId", 1}}, false},
      {"region as text", {{"phoneNo", "13800138000"}, {"captchaId", 1}, {"region", "+852"}}, false},
      {"registered as text", {{"phoneNo", "1"}, {"captchaId", 1}, {"region", hk}, {"isRegistered", "true"}}, false},
      {"complete", {{"phoneNo", "13800138000"}, {"captchaId", 7}, {"region", hk}, {"isRegistered", true}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)app().push(QStringLiteral("userAccount/login_verification"), c.arguments);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->failedToBuild(), !c.builds);
    EXPECT_EQ(topPage<LoginVerification>() != nullptr, c.builds);
    app().pop();
  }
}

TEST_F(UserAccountRoutes, LoginVerificationWithoutRegistrationSaysRegister) {
  (void)app().push(QStringLiteral("userAccount/login_verification"),
                   QVariantMap{{"phoneNo", "13800138000"}, {"captchaId", 1}, {"region", QVariant::fromValue(element("+86"))}});
  auto* page = topPage<LoginVerification>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->isRegistered());
  EXPECT_EQ(page->verifyButton()->options().text, "注册");
  QStringList texts;
  for (auto* label : page->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("注册")) << texts.join('|').toStdString();
}


TEST_F(UserAccountRoutes, LoginVerificationSignsInOnceAndPopsWithTrue) {
  QCoro::Task<QVariant> shown = app().push(
      QStringLiteral("userAccount/login_verification"),
      QVariantMap{{"phoneNo", "13800138000"}, {"captchaId", 5}, {"region", QVariant::fromValue(element("+86"))},
                  {"isRegistered", true}});
  auto* page = topPage<LoginVerification>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->verifyButton()->options().text, "登录");
  const QString path = QStringLiteral("/user/signUpIn/v1");

  // A wrong code after a resend: the new id goes out, the page stays with the
  // server's message and the button comes back.
  page->codeCompleted(QStringLiteral("000000"));
  page->codeResent(42);
  ASSERT_FALSE(page->verifyButton()->options().disabled);
  page->verify();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page->isSigningIn(); }));
  ASSERT_EQ(sim->hits(path), 1);
  const Json body = sim->requests(path).last().json().value_or(Json());
  EXPECT_EQ(body.value("mobileNo", ""), "86-13800138000");
  EXPECT_EQ(body.value("smsCaptchaId", 0), 42);
  EXPECT_EQ(toast(), QStringLiteral("验证码错误"));
  EXPECT_EQ(topPage<LoginVerification>(), page);
  EXPECT_FALSE(page->verifyButton()->options().disabled);

  // Deleting a digit disables the button again.
  page->codeChanged();
  EXPECT_TRUE(page->verifyButton()->options().disabled);

  // The right code: a press and a click while the answer is out send one sign-in.
  page->codeCompleted(QString::fromLatin1(sim::UserBook::kSmsCode));
  page->verify();
  EXPECT_TRUE(page->isSigningIn());
  EXPECT_TRUE(page->verifyButton()->options().disabled);
  page->verify();
  tap(page->verifyButton());
  EXPECT_EQ(async::blockingWait(std::move(shown)), QVariant(true));
  EXPECT_EQ(sim->hits(path), 2);
  EXPECT_TRUE(providers::UserManager::shared().isLogin());
  EXPECT_EQ(toast(), QStringLiteral("登录成功"));
}

TEST_F(UserAccountRoutes, UserLoginEnablesNextOnlyForAValidNumberAndTheAgreement) {
  QCoro::Task<QVariant> dialog = app().invoke(list->userAccount->userLogin);
  UserLogin* page = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (page = navigatorWidget.findChild<UserLogin*>()) != nullptr; }));
  std::optional<ui::DesktopDialogControl> control = ui::DesktopDialogControl::of(page);
  ASSERT_TRUE(control.has_value());
  ui::DesktopDialog* frame = control->dialog();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->sizeHint(), QSize(800, 700));
  ASSERT_NE(frame->titleBar(), nullptr);
  EXPECT_EQ(page->regionPrefix()->code(), "+86");
  EXPECT_EQ(page->regionPrefix()->objectName(), "region_key");
  EXPECT_EQ(page->phoneField()->objectName(), "mobile_input");
  EXPECT_EQ(page->nextButton()->objectName(), "user_login_next");

  struct Case {
    const char* typed;
    const char* phone;
    bool valid;
    bool error;
  };
  const Case cases[] = {
      {"1380013800", "1380013800", false, false},   // not complete: no error line yet
      {"13800138000", "13800138000", true, false},
      {"138 0013 8000", "13800138000", true, false},
      {"12800138000", "12800138000", false, true},  // 2 as the second digit
  };
  QLineEdit* edit = page->phoneField()->lineEdit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    edit->clear();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->model().state().phone.value(), c.phone);
    EXPECT_EQ(page->model().state().phoneValid.value(), c.valid);
    EXPECT_EQ(page->errorLine()->isVisibleTo(page), c.error);
    // Without the agreement next stays off.
    EXPECT_TRUE(page->nextButton()->options().disabled);
  }
  // The clear button shows while there is a number and empties it.
  ASSERT_TRUE(page->clearButton()->isVisibleTo(page));
  tap(page->clearButton());
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_TRUE(page->model().state().phone->isEmpty());
  EXPECT_FALSE(page->clearButton()->isVisibleTo(page));
  QTest::keyClicks(edit, QStringLiteral("13800138000"));
  tap(page->agreement(), page->agreement()->markRect().center().toPoint());
  QCoreApplication::processEvents();
  EXPECT_TRUE(page->agreement()->agreed());
  EXPECT_FALSE(page->nextButton()->options().disabled);

  // The same region keeps the number, another one clears it and brings its rule.
  for (const int row : {0, 1}) {
    tap(page->regionPrefix());
    RegionList* list = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return (list = topPage<RegionList>()) && !list->regions().isEmpty(); }));
    EXPECT_TRUE(list->rows()->isMarked(0));
    QCoreApplication::processEvents();
    tap(list->rows(), rowCentre(row));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return topPage<RegionList>() == nullptr; }));
    QCoreApplication::processEvents();
    if (row == 0) EXPECT_EQ(page->model().state().phone.value(), "13800138000");
  }
  EXPECT_EQ(page->regionPrefix()->code(), "+852");
  EXPECT_TRUE(page->model().state().phone->isEmpty());
  EXPECT_TRUE(page->phoneField()->text().isEmpty());
  EXPECT_TRUE(page->nextButton()->options().disabled);
  QTest::keyClicks(page->phoneField()->lineEdit(), QStringLiteral("51234567"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->nextButton()->options().disabled);

  // The close mark answers false.
  tap(frame->closeTarget());
  EXPECT_EQ(async::blockingWait(std::move(dialog)), QVariant(false));
}


TEST_F(UserAccountRoutes, TheGateSignsInThroughTheDialogAndThenRunsTheAction) {
  QCoro::Task<QVariant> run =
      app().invoke(list->example->testInvoke, QVariantMap{{QStringLiteral("name"), QStringLiteral("qorvi")}});
  UserLogin* page = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (page = navigatorWidget.findChild<UserLogin*>()) != nullptr; }));
  ui::DesktopDialog* frame = ui::DesktopDialogControl::of(page)->dialog();
  EXPECT_EQ(frame->sizeHint(), QSize(800, 700));
  QStringList titles;
  for (auto* label : frame->titleBar()->findChildren<QLabel*>()) titles << label->text();
  EXPECT_EQ(titles, QStringList{"登录"});

  QTest::keyClicks(page->phoneField()->lineEdit(), QStringLiteral("13800138000"));
  tap(page->agreement(), page->agreement()->markRect().center().toPoint());
  QCoreApplication::processEvents();
  tap(page->nextButton());
  // A second press while the captcha is up opens no second one.
  page->next();

  module::Captcha* captcha = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    const auto shown = navigatorWidget.findChildren<module::Captcha*>();
    captcha = shown.size() == 1 ? shown.first() : nullptr;
    return captcha && !captcha->image().isNull();
  }));
  QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
  captcha->submit();

  LoginVerification* verification = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (verification = topPage<LoginVerification>()) != nullptr; }));
  // The captcha closed once the code went out (its closing may take a moment).
  EXPECT_TRUE(qorvi::test::waitUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return navigatorWidget.findChildren<module::Captcha*>().isEmpty();
      },
      3000));
  EXPECT_TRUE(verification->isRegistered());
  EXPECT_EQ(verification->arguments().phoneNo, "13800138000");
  EXPECT_EQ(verification->arguments().region.code, "+86");
  const QList<sim::RecordedRequest> sends = sim->requests(QStringLiteral("/message/sendSmsCaptcha/v1"));
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends.first().json().value_or(Json()).value("mobileNo", ""), kMobileUserAccountRoutes.toStdString());
  EXPECT_FALSE(sim->sms().lastCode(kMobileUserAccountRoutes).isEmpty());
  EXPECT_EQ(verification->captchaId(), sim->sms().outbox().last().smsCaptchaId);
  EXPECT_EQ(sim->hits(QStringLiteral("/user/captcha/v2")), 1);
  // Still behind the code page: the action has not run.
  EXPECT_FALSE(run.isReady());

  // The code the phone received.
  const QString code = sim->sms().lastCode(kMobileUserAccountRoutes);
  verification->pinInput()->setFocus();
  QTest::keyClicks(verification->pinInput(), code);
  ASSERT_EQ(verification->code(), code);
  tap(verification->verifyButton());
  EXPECT_EQ(async::blockingWait(std::move(run)), QVariant(QStringLiteral("testInvoke >> {name: qorvi}")));
  EXPECT_TRUE(providers::UserManager::shared().isLogin());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return navigatorWidget.findChild<UserLogin*>() == nullptr; }, 3000));
  EXPECT_EQ(sim->hits(QStringLiteral("/user/signUpIn/v1")), 1);
}

TEST_F(UserAccountRoutes, TheGateStopsTheActionWhenTheDialogIsClosed) {
  QCoro::Task<QVariant> run = app().invoke(list->example->testInvoke, QVariantMap());
  UserLogin* page = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (page = navigatorWidget.findChild<UserLogin*>()) != nullptr; }));
  tap(ui::DesktopDialogControl::of(page)->dialog()->closeTarget());
  EXPECT_FALSE(async::blockingWait(std::move(run)).isValid());
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
}


}  // namespace
}  // namespace qorvi::module::user_account
