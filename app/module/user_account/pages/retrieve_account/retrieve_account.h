// The recovery of a forgotten trading account number: the identity number
// and the mobile registered at account opening ("/userAccount/retrieve-account",
// also the home of the "retrieve_trade_account" window), the SMS code step,
// and the confirmation that the number went to that phone
// ("/userAccount/retrieve-account-success").
#pragma once

#include "app/module/utils/region/region_vm.h"
#include "app/providers/models/nation_code.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

namespace qorvi::overlay {
class DropdownOverlay;
}
namespace qorvi::ui {
class PrimaryButton;
}
namespace qorvi::module {
class ClearableInput;
class RegionSelectContainer;
}  // namespace qorvi::module

namespace qorvi::module::user_account {

class RegionCodePrefix;

namespace retrieve_account {

class RetrieveModel final : public view_model::ViewModelNotifier, public RegionVm {
  Q_OBJECT

public:
  RetrieveModel();

  view_model::ValueState<bool> regionOpen = state(false);
  view_model::ValueState<QString> idNo = state(QString());
  view_model::ValueState<QString> phone = state(QString());
  view_model::ValueState<providers::NationCodeListElement> selected = state(defaultRegion());

  static QCoro::Task<bool> verifyAccountInfo(QString idNo, QString nationCode, QString phone);
  static QCoro::Task<bool> retrieveAccount(QString idNo, QString nationCode, QString phone, qint64 smsCaptchaId,
                                           QString smsCaptcha);
  void toggleRegion() { regionOpen = !regionOpen.value(); }
  void closeRegin() { regionOpen = false; }
  // "+86" needs 11 digits, "+852" 8; identity and phone not blank.
  [[nodiscard]] bool buttonDisabled() const;
  // A region from the list: taken, the phone cleared, the list closed.
  void chooseRegion(const providers::NationCodeListElement& region);

  [[nodiscard]] static providers::NationCodeListElement defaultRegion();
};

}  // namespace retrieve_account

class RetrieveAccount final : public QWidget {
  Q_OBJECT

public:
  explicit RetrieveAccount(QWidget* parent = nullptr);
  ~RetrieveAccount() override;

  [[nodiscard]] retrieve_account::RetrieveModel& model() const { return *_model; }
  [[nodiscard]] ClearableInput* idInput() const { return _id; }
  [[nodiscard]] ClearableInput* phoneInput() const { return _phone; }
  [[nodiscard]] ui::PrimaryButton* confirmButton() const { return _confirm; }
  [[nodiscard]] overlay::DropdownOverlay* dropdown() const { return _dropdown; }
  [[nodiscard]] QWidget* regionPanel() const { return _regionHost; }
  [[nodiscard]] QWidget* regionPrefix() const;

  // "确 定": verify, captcha and SMS, then the code step.
  void confirm();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void rebuild();
  void syncRegionList();
  void buildPhone();

  retrieve_account::RetrieveModel* _model;
  ClearableInput* _id = nullptr;
  ClearableInput* _phone = nullptr;
  RegionCodePrefix* _prefix = nullptr;
  ui::PrimaryButton* _confirm = nullptr;
  overlay::DropdownOverlay* _dropdown = nullptr;
  QWidget* _regionHost = nullptr;
  RegionSelectContainer* _regionList = nullptr;
  QString _phoneRegion;
  bool _running = false;
};

// The code, a small down arrow and a thin divider; a tap toggles the list.
class RegionCodePrefix final : public QWidget {
  Q_OBJECT

public:
  RegionCodePrefix(std::function<void()> onTap, QWidget* parent = nullptr);
  void setCode(const QString& code);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onTap;
  QString _code;
};

class AccountSuccess final : public QWidget {
  Q_OBJECT

public:
  AccountSuccess(QString phone, QString nationCode, QWidget* parent = nullptr);
  [[nodiscard]] QWidget* loginButton() const { return _login; }
  // Back and "立即登录": leave the whole retrieval flow.
  static void leaveFlow();

private:
  QWidget* _login;
};

}  // namespace qorvi::module::user_account
