#include "app/module/user_account/pages/mobile_phone/update_mobile_phone_model.h"

#include "app/module/utils/base/phone_string.h"

namespace qorvi::module::user_account {

QString UpdateMobilePhoneModel::fullPhoneNumber() const {
  return combineRegionAndPhone(state().region.value(), state().phone.value());
}

bool UpdateMobilePhoneModel::isSamedWithOldPhone() const { return oldPhone && *oldPhone == fullPhoneNumber(); }

bool UpdateMobilePhoneModel::isValid() const { return state().formValid.value() && !isSamedWithOldPhone(); }

bool UpdateMobilePhoneModel::isCompleted() const {
  const QString& code = state().region->code;
  const qsizetype n = state().phone->size();
  return code == QLatin1String("+86") || code == QLatin1String("+852") ? n == 11 : n == 20;
}

bool UpdateMobilePhoneModel::isPhoneValid() const { return state().formValid.value() || !isCompleted(); }

void UpdateMobilePhoneModel::clearPhone() {
  state().phone = QString();
  if (clearInput) clearInput();
}

void UpdateMobilePhoneModel::setPhoneText(const QString& text) { state().phone = PhoneSplit::pure(text); }

void UpdateMobilePhoneModel::pickRegion(const providers::NationCodeListElement& picked) {
  if (picked.code != state().region->code) clearPhone();
  state().region = picked;
}

}  // namespace qorvi::module::user_account
