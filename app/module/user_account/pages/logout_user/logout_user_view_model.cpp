#include "app/module/user_account/pages/logout_user/logout_user_view_model.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QPointer>
#include <exception>

namespace qorvi::module::user_account {

LogoutUserViewModel::LogoutUserViewModel(QString mobileNo, ShowSuccDialog showSuccDialog)
    : _mobileNo(std::move(mobileNo)), _showSucc(std::move(showSuccDialog)) {}

QCoro::Task<void> LogoutUserViewModel::accept(QWidget* context) {
  // A second "同意" while the captcha or the code card is up starts nothing.
  if (_accepting || context == nullptr) co_return;
  _accepting = true;
  const async::Alive alive = async::guard(this);
  const QPointer<QWidget> page(context);
  QCoro::Task<std::optional<providers::CaptchaResult>> captcha = showUserCaptchaDialog(
      context, _mobileNo, {.checkIsRegistered = false, .eventId = providers::EventID::unsubscribe});
  const std::optional<providers::CaptchaResult> sent = co_await std::move(captcha);
  if (!alive) co_return;
  if (!sent || !page) {
    _accepting = false;
    co_return;
  }
  const std::optional<QString> number(_mobileNo);
  const QString title = l10n::L10n::of(page).verify_sms_dialog_title();
  QPointer<LogoutUserViewModel> self(this);
  ui::DialogBuilder builder = [self, page, number, title, id = sent->smsCaptchaId](QWidget* parent,
                                                                                     ui::DialogContext) -> QWidget* {
    VerificationCodeInput::Options o;
    o.phone = simplePhoneNo(number);
    o.region = regionFromPhone(number);
    o.title = title;
    o.captchaId = id;
    o.eventId = providers::EventID::unsubscribe;
    o.onSubmit = [self, page](QString code, qint64 captchaId) -> QCoro::Task<std::optional<QString>> {
      // The request's toast tells a refused code; the card keeps no error text.
      if (self) {
        QCoro::Task<bool> submitting = self->submitCode(page, std::move(code), captchaId);
        (void)co_await std::move(submitting);
      }
      co_return std::nullopt;
    };
    return new VerificationCodeInput(std::move(o), parent);
  };
  QCoro::Task<QVariant> card = showDialogSlideFrom(page, std::move(builder));
  (void)co_await std::move(card);
  if (alive) _accepting = false;
}

void LogoutUserViewModel::dontAccept() { async::spawn(window::WindowManager::closeCurrentWindow()); }

QCoro::Task<bool> LogoutUserViewModel::submitCode(QWidget* context, QString code, qint64 captchaId) {
  if (code.isEmpty() || captchaId <= 0 || _submitting) co_return false;
  _submitting = true;
  const async::Alive alive = async::guard(this);
  const QPointer<QWidget> page(context);
  ui::QORVLoading::show({.status = l10n::L10n::of(context).accountFind_verify_ing()});
  QCoro::Task<bool> sent = providers::APIService::unsubscribe(std::move(code), captchaId);
  const bool ok = co_await std::move(sent);
  if (alive) _submitting = false;
  // A refusal's toast stays; the code card stays for another code.
  if (!ok) co_return false;
  ui::QORVLoading::dismiss();
  providers::UserManager::shared().cleanSession();
  AppUtils::instance().eventBus().fire(events::UserUnsubscribedEvent{});
  if (page) {
    if (navigator::Navigator* nav = navigator::Navigator::of(page)) nav->popUntil([](const navigator::Route&) {
        return false;
      });
  }
  if (alive) {
    QCoro::Task<void> showing = _showSuccDialog();
    co_await std::move(showing);
  }
  co_return true;
}

QCoro::Task<void> LogoutUserViewModel::_showSuccDialog() {
  if (_showSucc) {
    QCoro::Task<void> showing = _showSucc();
    co_await std::move(showing);
    co_return;
  }
  try {
    QCoro::Task<Json> asked = LogoffInternetUserWindowMethods::closeSubWindowsAndShowDialog();
    (void)co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("log-off: the main window did not answer: ") +
                               QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module::user_account
