// The state of the sign-in page of the sign-in dialog: the typed number
// (without blanks), its region, whether the form's check passed and whether
// the agreement is ticked. The page owns the number field; the model clears
// it through the hook the page sets.
#pragma once

#include "app/core/base/model.h"
#include "app/providers/models/nation_code.h"

#include <functional>

namespace qorvi::module::user_account {

struct UserLoginStates final : base::ModelState {
  base::State<bool> agreement = state(false);
  base::State<bool> phoneValid = state(false);
  base::State<QString> phone = state(QString());
  base::State<providers::NationCodeListElement> region = state(providers::NationCodeListElement::defaultRegion());
};

class UserLoginModel final : public base::Model<UserLoginStates> {
public:
  UserLoginModel() = default;

  // The number has the full length of its region: 11 for "+86", 8 for
  // "+852", 6 to 20 for any other region.
  [[nodiscard]] bool isPhoneComplete() const;
  [[nodiscard]] static bool isPhoneComplete(const QString& phone, const QString& regionCode);

  // Empties the number and its field.
  void clearPhone();
  // The form changed: `formValid` is whether every validator of the form passed.
  void updateFormChange(bool formValid);
  // Stores the typed text without its blanks.
  void setPhoneText(const QString& text);
  // The region picked on the region list: another code clears the number.
  void pickRegion(const providers::NationCodeListElement& picked);

  // Empties the number field (set by the page).
  std::function<void()> clearInput;
};

}  // namespace qorvi::module::user_account
