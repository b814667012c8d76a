#include "app/module/user_account/config/routes.h"

#include "app/core/controller/action_conventions.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_page.h"
#include "app/module/user_account/pages/login_verification/login_verification.h"
#include "app/module/user_account/pages/trade_login/trade_login_action.h"
#include "app/module/user_account/pages/region_list/region_list.h"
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
  define(
      QStringLiteral("/retrieve-account-password-first-login"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new FirstLoginResetPasswordPage(FirstLoginResetPasswordPage::argumentsOf(arguments), parent);
      },
      mapPage(QStringLiteral("证券账号首次登录强制修改密码")));
}

}  // namespace qorvi::module::user_account
