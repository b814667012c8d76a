// The two SMS steps of a number change: the code sent for the change (no
// picture captcha: the user is signed in) and the code card sliding in over
// the page, titled "更改手机号验证". The card's submit does the step's work and
// closes the card with its result; it never answers an error text of its
// own (the requests show theirs).
#pragma once

#include "app/providers/models/nation_code.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::ui {
class DialogContext;
}

namespace qorvi::module::user_account {

// (code, code id, the card's dialog) → done; the submit closes the card itself.
using ChangePhoneSubmit = std::function<QCoro::Task<void>(QString code, qint64 captchaId, ui::DialogContext card)>;

// Sends the change code to `fullMobileNo` ("86-13800138000"); the id, or
// none when it failed (its toast was shown).
QCoro::Task<std::optional<qint64>> sendChangePhoneCode(QString fullMobileNo);

// The card for a code sent to `phone` (without region) of `region`, id 0
// when sending failed; yields what the card was closed with.
QCoro::Task<QVariant> showChangePhoneCode(const QWidget* anchor, QString phone,
                                          providers::NationCodeListElement region, std::optional<qint64> captchaId,
                                          ChangePhoneSubmit submit);

}  // namespace qorvi::module::user_account
