#include "app/module/user_account/model/user_login_model.h"

#include "app/module/utils/base/phone_string.h"

namespace qorvi::module::user_account {

bool UserLoginModel::isPhoneComplete(const QString& phone, const QString& regionCode) {
  const qsizetype n = phone.size();
  if (regionCode == QLatin1String("+86")) return n == 11;
  if (regionCode == QLatin1String("+852")) return n == 8;
  return n >= 6 && n <= 20;
}

bool UserLoginModel::isPhoneComplete() const {
  return isPhoneComplete(state().phone.value(), state().region->code);
}

void UserLoginModel::clearPhone() {
  state().phone = QString();
  if (clearInput) clearInput();
}

void UserLoginModel::updateFormChange(bool formValid) { state().phoneValid = formValid; }

void UserLoginModel::setPhoneText(const QString& text) { state().phone = PhoneSplit::pure(text); }

void UserLoginModel::pickRegion(const providers::NationCodeListElement& picked) {
  if (picked.code != state().region->code) clearPhone();
  state().region = picked;
}

}  // namespace qorvi::module::user_account
