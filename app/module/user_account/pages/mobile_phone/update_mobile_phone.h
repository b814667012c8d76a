// "/update_mobile_phone" {"captchaToken"}: the new number, proved with a
// second SMS code; the change is stored with the token of the first proof.
// The number field follows its region's rules as on the sign-in page; an
// error line names the current number typed again, or a wrong number once
// it has its full length. The page closes with true once the number changed.
#pragma once

#include "app/module/user_account/pages/mobile_phone/update_mobile_phone_model.h"
#include "app_core/view_model/base_state.h"

namespace qorvi::ui {
class GeneralIconButton;
class GeneralTextFormField;
class PrimaryButton;
}  // namespace qorvi::ui

class QLabel;

namespace qorvi::module::user_account {

class RegionPrefix;

class UpdateMobilePhone final : public view_model::BaseState {
  Q_OBJECT

public:
  explicit UpdateMobilePhone(QString captchaToken, QWidget* parent = nullptr);
  ~UpdateMobilePhone() override;

  [[nodiscard]] const QString& captchaToken() const { return _captchaToken; }
  [[nodiscard]] UpdateMobilePhoneModel& model() { return _model; }
  [[nodiscard]] ui::GeneralTextFormField* phoneField() const { return _field; }
  [[nodiscard]] RegionPrefix* regionPrefix() const { return _prefix; }
  [[nodiscard]] QLabel* errorLine() const { return _error; }
  [[nodiscard]] ui::GeneralIconButton* clearButton() const { return _clear; }
  [[nodiscard]] ui::PrimaryButton* nextButton() const { return _next; }

  void openRegionList();
  // A region from the region list.
  void applyPickedRegion(const providers::NationCodeListElement& picked);
  // "下一步".
  void next();

protected:
  void rebuild() override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void buildField();
  void formChanged();

  QString _captchaToken;
  UpdateMobilePhoneModel _model;
  QWidget* _body = nullptr;
  ui::GeneralTextFormField* _field = nullptr;
  RegionPrefix* _prefix = nullptr;
  ui::GeneralIconButton* _clear = nullptr;
  QLabel* _error = nullptr;
  ui::PrimaryButton* _next = nullptr;
  QString _fieldRegion;
  bool _running = false;
};

}  // namespace qorvi::module::user_account
