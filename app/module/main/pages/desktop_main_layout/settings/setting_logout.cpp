#include "app/module/main/pages/desktop_main_layout/settings/setting_logout.h"

#include "app/config/statistic/click_events.h"
#include "app/module/main/actions/logout_dialog.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/loading/qorv_toast.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

const QString kNotLoggedIn = QStringLiteral("未登录");

// A sub-window's statistics only print their records: the main window keeps
// the click, told before the log-out that closes this window.
QCoro::Task<void> reportInMainWindow(const statistic::ClickEventMessage& click) {
  if (window::inMainWindow()) co_return;
  try {
    QCoro::Task<Json> reporting = window::MainWindowMethods::call(
        QStringLiteral("report"), Json{{"type", "click"}, {"data", click.toMap()}});
    (void)co_await std::move(reporting);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("logout click not kept: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> sendLogout() {
  QCoro::Task<void> reporting = reportInMainWindow(config::statistic::ClickEvents::logout());
  co_await std::move(reporting);
  try {
    QCoro::Task<bool> sending = SettingMethods::logout();
    co_await std::move(sending);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("logout not sent: ") + QString::fromUtf8(e.what()));
  }
}

void confirmLogout(QWidget* context, const SettingLogoutHooks& hooks) {
  ui::LoadingShowOptions loading;
  loading.status = l10n::L10n::of(context).accountFind_tips_login_cancel();
  (void)ui::QORVLoading::show(std::move(loading));
  (void)config::statistic::ClickEvents::logout().report();
  if (auto* names = context ? state::maybeRead<l10n::AssetNameProvider>(context) : nullptr) {
    names->clearTempGreyConfig();
  }
  if (hooks.send) hooks.send();
}

}  // namespace

SettingLogoutHooks defaultLogoutHooks() {
  return {.hasSession = [] { return providers::UserManager::shared().isLogin(); },
          .send = [] { async::spawn(sendLogout()); }};
}

QString logoutQuestion(const QWidget* context, const QString& userName) {
  const l10n::L10n l10n = l10n::L10n::of(context);
  const QString name = userName == QLatin1String("--") ? QString() : userName;
  return l10n.accountFind_login_out_tip1() + name + l10n.accountFind_login_out_tip2();
}

QCoro::Task<void> tapLogout(QWidget* context, QString userName, SettingLogoutHooks hooks) {
  if (!hooks.hasSession || !hooks.hasSession()) {
    (void)ui::QORVToast::show(context, new ui::IndicatorContainer(nullptr, kNotLoggedIn));
    co_return;
  }
  const QString question = logoutQuestion(context, userName);
  const QString confirm = l10n::L10n::of(context).accountFind_login_out_confirm();
  QPointer<QWidget> guard(context);
  QCoro::Task<void> asking =
      askLogoutConfirmation(context, question, confirm, [guard, hooks] { confirmLogout(guard.data(), hooks); });
  co_await std::move(asking);
}

}  // namespace qorvi::module::main
