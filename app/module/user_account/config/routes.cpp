#include "app/module/user_account/config/routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/user_account/pages/account_unbind/account_unbinad.h"
#include "app/module/user_account/pages/account_info/account_info.h"
#include "app/module/user_account/pages/account_manage/account_manage.h"
#include "app/module/user_account/pages/bcan/bcan_page.h"
#include "app/module/user_account/pages/biometric_login/biometric_login_page.h"
#include "app/module/user_account/pages/trade_account_info/trade_account_info_page.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_page.h"
#include "app/module/user_account/pages/login_verification/login_verification.h"
#include "app/module/user_account/pages/mine_info/mine_info.h"
#include "app/module/user_account/pages/mobile_phone/update_mobile_phone.h"
#include "app/module/user_account/pages/mobile_phone/user_mobile_phone.h"
#include "app/module/user_account/pages/trade_login/trade_login_action.h"
#include "app/module/user_account/pages/region_list/region_list.h"
#include "app/module/user_account/pages/reset_account_password/reset_password.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/user_account/pages/test_home/home.h"
#include "app/module/user_account/pages/user_login/user_login.h"
#include "app/widgets/dialog/desktop_dialog.h"

namespace qorvi::module::user_account {

namespace {

controller::PageOptions mapPage(const QString& description) {
  controller::PageOptions options;
  options.description = description;
  options.arguments = controller::ArgumentKind::map;
  return options;
}

// The optional "size" of a dialog action: a size value; anything else fails the action.
QSizeF dialogSize(const QVariantMap& arguments, QSizeF fallback) {
  const auto it = arguments.constFind(QStringLiteral("size"));
  if (it == arguments.cend() || !it->isValid()) return fallback;
  if (it->metaType() == QMetaType::fromType<QSize>()) return QSizeF(it->toSize());
  if (it->metaType() == QMetaType::fromType<QSizeF>()) return it->toSizeF();
  throw std::invalid_argument("size is not a size value");
}

// A dialog action over a page without a title bar of its own.
controller::ActionCallback untitledDialog(std::function<QWidget*()> page, QSizeF fallback) {
  return controller::requiresContext(
      [page = std::move(page), fallback](QWidget* context, QVariantMap arguments) -> QCoro::Task<QVariant> {
        const QSizeF size = dialogSize(arguments, fallback);
        QCoro::Task<QVariant> shown = ui::DesktopDialog::show(context, page(), QString(), size.height(), size.width());
        const QVariant result = co_await std::move(shown);
        co_return QVariant(result.metaType() == QMetaType::fromType<bool>() && result.toBool());
      });
}

controller::PageOptions anyPage(const QString& description) {
  controller::PageOptions options;
  options.description = description;
  return options;
}

// A missing argument map counts as empty; a missing text as the empty text.
QString textOf(const controller::RouteArguments& arguments, const char* key) {
  if (!arguments.isMap()) return {};
  const QVariant v = arguments.map().value(QString::fromLatin1(key));
  return v.canConvert<QString>() ? v.toString() : QString();
}

// "eventID": the event, or its raw text ("ACCOUNT.CAPTCHA.RESETPWD").
providers::EventID eventOf(const controller::RouteArguments& arguments) {
  const QVariant v = arguments.map().value(QStringLiteral("eventID"));
  if (v.metaType() == QMetaType::fromType<providers::EventID>()) return v.value<providers::EventID>();
  const QString raw = v.toString();
  for (const providers::EventID id : {providers::EventID::retrieveAccount, providers::EventID::resetPassword}) {
    if (providers::rawValue(id) == raw) return id;
  }
  throw std::invalid_argument("eventID is not an SMS event");
}

}  // namespace

RouterList::RouterList() {
  userLogin = defineFunction(
      QStringLiteral("/user_login"),
      controller::requiresContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
        // Arguments are not read: the dialog is always the same.
        QCoro::Task<QVariant> shown =
            ui::DesktopDialog::show(context, new UserLogin(QString()), QStringLiteral("登录"), 700, 800);
        co_return co_await std::move(shown);
      }));
  accountLogin = defineFunction(QStringLiteral("/account_login"),
                                controller::requiresContext([](QWidget* context, QVariantMap arguments) {
                                  return TradeLoginAction::run(context, std::move(arguments));
                                }));
  regionList = define(
      QStringLiteral("/region_list"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return RegionList::fromArguments(arguments, parent);
      },
      mapPage(QStringLiteral("选择区号")));
  define(
      QStringLiteral("/login_verification"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        LoginVerification::Arguments given{
            .phoneNo = arguments.get<QString>(QStringLiteral("phoneNo")),
            .captchaId = arguments.get<qint64>(QStringLiteral("captchaId")),
            .region = arguments.get<providers::NationCodeListElement>(QStringLiteral("region")),
            .isRegistered = arguments.getOrNull<bool>(QStringLiteral("isRegistered")),
        };
        return new LoginVerification(std::move(given), parent);
      },
      mapPage(QStringLiteral("短信验证码")));
  controller::PageOptions development;
  development.extData = controller::ExtData();
  development.extData->setDevelopment(true);
  testHome = define(
      QStringLiteral("/test_home"), [](QWidget* parent, const controller::RouteArguments&) { return new Home(parent); },
      std::move(development));
  define(
      QStringLiteral("/retrieve-account"),
      [](QWidget* parent, const controller::RouteArguments&) { return new RetrieveAccount(parent); },
      anyPage(QStringLiteral("找回证券账户号码")));
  retrieveAccountOtp = define(
      QStringLiteral("/retrieve-account-otp"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        AccountOTP::Arguments given{
            .title = arguments.get<QString>(QStringLiteral("title")),
            .phone = arguments.get<QString>(QStringLiteral("phone")),
            .nationCode = arguments.get<QString>(QStringLiteral("nationCode")),
            .eventID = eventOf(arguments),
            .smsCaptchaId = arguments.get<qint64>(QStringLiteral("smsCaptchaId")),
            .onCompleted = arguments.get<OtpCompletion>(QStringLiteral("onCompleted")),
        };
        return new AccountOTP(std::move(given), parent);
      },
      mapPage(QStringLiteral("找回证券账户验证码")));
  retrieveAccountSuccess = define(
      QStringLiteral("/retrieve-account-success"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new AccountSuccess(textOf(arguments, "phone"), textOf(arguments, "nationCode"), parent);
      },
      anyPage(QStringLiteral("找回证券账户成功")));
  retrieveAccountPassword = define(
      QStringLiteral("/retrieve-account-password"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new RetrieveAccountPassword(textOf(arguments, "account"), parent);
      },
      mapPage(QStringLiteral("找回证券账户密码")));
  retrieveAccountPasswordReset = define(
      QStringLiteral("/retrieve-account-password-reset"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new RetrievePassword({.accountNum = textOf(arguments, "accountNum"),
                                     .idNum = textOf(arguments, "idNum"),
                                     .phone = textOf(arguments, "phone"),
                                     .token = textOf(arguments, "token")},
                                    parent);
      },
      anyPage(QStringLiteral("找回证券账户重设密码")));
  retrieveAccountPasswordOnlyReset = define(
      QStringLiteral("/retrieve-account-password-only_reset"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        // "tradeSession" is not read: the change names its account instead.
        ResetPassword::AccountArgument account;
        if (arguments.isMap()) {
          const QVariant given = arguments.map().value(QStringLiteral("account"));
          if (given.canConvert<providers::AccountPtr>() && given.value<providers::AccountPtr>()) {
            account = given.value<providers::AccountPtr>();
          } else if (given.metaType() == QMetaType::fromType<QString>()) {
            account = given.toString();
          }
        }
        return new ResetPassword(std::move(account), parent);
      },
      mapPage(QStringLiteral("重设账户密码")));
  define(
      QStringLiteral("/retrieve-account-password-first-login"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new FirstLoginResetPasswordPage(FirstLoginResetPasswordPage::argumentsOf(arguments), parent);
      },
      mapPage(QStringLiteral("证券账号首次登录强制修改密码")));
  updateAccountInfo = define(
      QStringLiteral("/update-account-info"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new AccountInfo(textOf(arguments, "account"), textOf(arguments, "alias"), parent);
      },
      mapPage(QStringLiteral("更新账户信息")));
  userMobilePhone = define(
      QStringLiteral("/user_mobile_phone"),
      [](QWidget* parent, const controller::RouteArguments&) { return new UserMobilePhone(parent); },
      anyPage(QStringLiteral("用户手机号码")));
  updateMobilePhone = define(
      QStringLiteral("/update_mobile_phone"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new UpdateMobilePhone(arguments.get<QString>(QStringLiteral("captchaToken")), parent);
      },
      mapPage(QStringLiteral("更换手机号码")));
  userInfo = define(
      QStringLiteral("/user_info"), [](QWidget* parent, const controller::RouteArguments&) { return new MineInfo(parent); },
      anyPage(QStringLiteral("用户信息")));
  personalProfile = define(
      QStringLiteral("/personal_profile"),
      [](QWidget* parent, const controller::RouteArguments&) { return new TradeAccountInfoContainer(parent); });
  define(
      QStringLiteral("/account-unbind"),
      [](QWidget* parent, const controller::RouteArguments&) { return new AccountUnbinad(parent); },
      anyPage(QStringLiteral("解绑账户")));
  accountManage = define(
      QStringLiteral("/account_manage"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        const QVariant given = arguments.isMap() ? arguments.map().value(QStringLiteral("account")) : QVariant();
        providers::AccountPtr account = given.canConvert<providers::AccountPtr>() ? given.value<providers::AccountPtr>()
                                                                                 : nullptr;
        if (!account) throw std::invalid_argument("account is not an account");
        return new AccountManage(std::move(account), parent);
      },
      mapPage(QStringLiteral("账户管理")));
  define(
      QStringLiteral("/biometric_login_page"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        const QVariant number = arguments.isMap() ? arguments.map().value(QStringLiteral("accountNo")) : QVariant();
        const QVariant verify = arguments.isMap() ? arguments.map().value(QStringLiteral("onVerify")) : QVariant();
        if (number.metaType() != QMetaType::fromType<QString>()) throw std::invalid_argument("accountNo is not a text");
        if (!verify.canConvert<BiometricLoginPage::OnVerify>() || !verify.value<BiometricLoginPage::OnVerify>()) {
          throw std::invalid_argument("onVerify is not a verification callback");
        }
        return new BiometricLoginPage(number.toString(), verify.value<BiometricLoginPage::OnVerify>(), parent);
      },
      mapPage(QStringLiteral("生物识别登录")));
  bcanPage = defineFunction(QStringLiteral("/bcan_page"), untitledDialog([] { return new BcanContainer(); }, {720, 600}));
  bcanAgreePage =
      defineFunction(QStringLiteral("/bcan_agree_page"), untitledDialog([] { return new BcanAgreePage(); }, {400, 288}));
}

}  // namespace qorvi::module::user_account
