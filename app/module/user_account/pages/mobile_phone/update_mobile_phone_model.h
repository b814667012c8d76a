// The state of the new-number page: the typed number (without blanks), its
// region, whether the form's check passed, and the number the user has now.
// The page owns the number field; the model clears it through the hook the
// page sets.
#pragma once

#include "app/core/base/model.h"
#include "app/providers/models/nation_code.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::user_account {

struct UpdateMobilePhoneStates final : base::ModelState {
  base::State<bool> formValid = state(false);
  base::State<QString> phone = state(QString());
  base::State<providers::NationCodeListElement> region = state(providers::NationCodeListElement::defaultRegion());
};

class UpdateMobilePhoneModel final : public base::Model<UpdateMobilePhoneStates> {
public:
  // `oldPhone`: the current number as stored ("86-13800138000"), none when unknown.
  explicit UpdateMobilePhoneModel(std::optional<QString> oldPhone) : oldPhone(std::move(oldPhone)) {}

  // The region's digits, "-" and the number: what the requests send.
  [[nodiscard]] QString fullPhoneNumber() const;
  [[nodiscard]] bool isSamedWithOldPhone() const;
  [[nodiscard]] bool isValid() const;
  // Exactly 11 digits for "+86" and "+852", exactly 20 for any other region:
  // only then is a number that failed the check called wrong.
  [[nodiscard]] bool isCompleted() const;
  [[nodiscard]] bool isPhoneValid() const;

  void clearPhone();
  // The form's check after a change.
  void updateFormValid(bool valid) { state().formValid = valid; }
  // Stores the typed text without its blanks.
  void setPhoneText(const QString& text);
  // A region from the region list: another code clears the number first.
  void pickRegion(const providers::NationCodeListElement& picked);

  const std::optional<QString> oldPhone;
  // Empties the number field (set by the page).
  std::function<void()> clearInput;
};

}  // namespace qorvi::module::user_account
