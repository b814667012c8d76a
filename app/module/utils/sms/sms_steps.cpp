#include "app/module/utils/sms/sms_steps.h"

#include "app/core/storage/app_storage.h"
#include "app/module/utils/sms/sms_send_stamp.h"
#include "app/module/utils/base/phone_string.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/completer.h"
#include "clock/clock.h"
#include "storage/preferences.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module {

namespace {

using providers::APIService;
using providers::CaptchaResult;
using providers::EventID;
using providers::SMSResult;

QString orEmpty(const std::optional<QString>& value) { return value.value_or(QString()); }

void showSending() {
  ui::LoadingShowOptions options;
  options.status = l10n::L10n::of(nullptr).login_userLoginSmsReSending();
  options.maskType = ui::LoadingMaskType::clear;
  ui::QORVLoading::show(std::move(options));
}

QString failureText(const core::CError& error) {
  const QString message = error.msg.value_or(QString());
  return message.isEmpty() ? l10n::L10n::of(nullptr).mineInfo_tips_send_code_failed() : message;
}

void toastCentre(const QString& status) {
  ui::ToastOptions options;
  options.toastPosition = ui::LoadingToastPosition::center;
  ui::QORVLoading::showToast(status, options);
}

}  // namespace

void recordSmsCodeSent() {
  const auto preferences = core::AppStorage::instance().preferences();
  if (!preferences || !*preferences) return;
  SmsSendStamp::record(**preferences, clock::defaultClock());
}

QCoro::Task<std::optional<CaptchaResult>> showUserCaptchaDialog(QWidget* context, QString mobileNo,
                                                               UserCaptchaOptions options) {
  auto result = std::make_shared<std::optional<CaptchaResult>>();
  CaptchaVerify verify = [result, mobileNo, options](CaptchaValues values) -> QCoro::Task<bool> {
    const std::optional<CaptchaResult> step = co_await verifyUserCaptcha(std::move(values), options.checkIsRegistered,
                                                                         options.eventId, mobileNo, options.region);
    if (!step) co_return false;
    if (!*result) *result = step;
    co_return true;
  };
  QCoro::Task<std::optional<bool>> captcha = CaptchaUtility::showCaptcha(context, std::move(verify));
  (void)co_await std::move(captcha);
  co_return *result;
}

QCoro::Task<std::optional<CaptchaResult>> verifyUserCaptcha(CaptchaValues values, bool checkIsRegistered,
                                                           std::optional<EventID> eventId, QString mobileNo,
                                                           std::optional<providers::NationCodeListElement> region) {
  const QString full = combineRegionAndPhone(region, mobileNo);
  bool isRegistered = true;
  if (checkIsRegistered) {
    const auto registered = co_await APIService::checkIsRegistered(full);
    ui::QORVLoading::dismiss();
    if (registered.isFailure()) co_return std::nullopt;
    isRegistered = registered.success();
  }
  const EventID event = eventId.value_or(isRegistered ? EventID::signIn : EventID::signUp);
  const std::optional<qint64> id = co_await sendSMSCaptcha(event, full, std::move(values));
  if (!id) co_return std::nullopt;
  co_return CaptchaResult{*id, isRegistered};
}

QCoro::Task<std::optional<qint64>> sendSMSCaptcha(EventID eventId, QString fullMobileNo, CaptchaValues values) {
  showSending();
  const auto sent = co_await APIService::sendSmsCapture(orEmpty(values.captchaCode), orEmpty(values.captchaId),
                                                        orEmpty(values.captchaVerifyV3), eventId,
                                                        std::move(fullMobileNo), orEmpty(values.sceneId));
  ui::QORVLoading::dismiss();
  if (sent.isFailure()) {
    toastCentre(failureText(sent.failure()));
    co_return std::nullopt;
  }
  toastCentre(l10n::L10n::of(nullptr).mineInfo_tips_send_code_success());
  recordSmsCodeSent();
  co_return sent.success();
}

QCoro::Task<std::optional<SMSResult>> showAccountCaptchaDialog(QString accountNo, QWidget* context, EventID eventId,
                                                              std::optional<QString> signInCacheId) {
  auto result = std::make_shared<std::optional<SMSResult>>();
  CaptchaOptions options;
  options.captchaUrl = QString::fromLatin1(kTradeCaptchaUrl);
  options.isFromTradeModule = true;
  CaptchaVerify verify = [result, accountNo, eventId, signInCacheId](CaptchaValues values) -> QCoro::Task<bool> {
    const std::optional<SMSResult> step =
        co_await verifyAccountCaptcha(accountNo, std::move(values), eventId, signInCacheId);
    if (!step || !step->smsCaptchaId) co_return false;
    if (!*result) *result = step;
    co_return true;
  };
  QCoro::Task<std::optional<bool>> captcha = CaptchaUtility::showCaptcha(context, std::move(verify), options);
  (void)co_await std::move(captcha);
  co_return *result;
}

QCoro::Task<std::optional<SMSResult>> verifyAccountCaptcha(QString accountNo, CaptchaValues values, EventID eventId,
                                                          std::optional<QString> signInCacheId) {
  showSending();
  const auto sent = co_await APIService::sendSmsToOpenMobileWithImageCaptcha(
      std::move(accountNo), orEmpty(values.captchaCode), orEmpty(values.captchaId), orEmpty(values.captchaVerifyV3), eventId,
      orEmpty(values.sceneId), std::move(signInCacheId));
  ui::QORVLoading::dismiss();
  if (sent.isFailure()) {
    ui::QORVLoading::showError(failureText(sent.failure()));
    co_return std::nullopt;
  }
  toastCentre(l10n::L10n::of(nullptr).mineInfo_tips_send_code_success());
  recordSmsCodeSent();
  co_return sent.success();
}

}  // namespace qorvi::module
