#include "app/module/user_account/pages/mobile_phone/change_phone_code.h"

#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/show_dialog.h"

#include <memory>

namespace qorvi::module::user_account {

namespace {

// Everything by value: the card that called it may close while it runs.
QCoro::Task<std::optional<QString>> runSubmit(ChangePhoneSubmit submit, QString code, qint64 id,
                                              ui::DialogContext card) {
  QCoro::Task<void> running = submit(std::move(code), id, std::move(card));
  co_await std::move(running);
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<qint64>> sendChangePhoneCode(QString fullMobileNo) {
  QCoro::Task<std::optional<qint64>> sending =
      sendSMSCaptcha(providers::EventID::changePhone, std::move(fullMobileNo), CaptchaValues{});
  co_return co_await std::move(sending);
}

QCoro::Task<QVariant> showChangePhoneCode(const QWidget* anchor, QString phone,
                                          providers::NationCodeListElement region, std::optional<qint64> captchaId,
                                          ChangePhoneSubmit submit) {
  ui::DialogBuilder builder = [=](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    VerificationCodeInput::Options o;
    o.phone = phone;
    o.region = region;
    o.title = l10n::L10n::of(parent).accountFind_change_phone_verify();
    o.captchaId = captchaId.value_or(0);
    o.eventId = providers::EventID::changePhone;
    o.onSubmit = [submit, dialog](QString code, qint64 id) { return runSubmit(submit, std::move(code), id, dialog); };
    return new VerificationCodeInput(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = showDialogSlideFrom(anchor, std::move(builder));
  co_return co_await std::move(shown);
}

}  // namespace qorvi::module::user_account
