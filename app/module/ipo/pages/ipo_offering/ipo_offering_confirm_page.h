// The last step of an IPO subscription: the chosen subscription once more,
// the risk statement to agree to, and the submission. An application goes to
// the broker at most once from this page: a tap while one is under way does
// nothing, and when its answer is lost the page says so, reloads the records
// and keeps the button disabled instead of inviting a second attempt.
#pragma once

#include "app/module/ipo/models/ipo_offering_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

namespace qorvi::ui {
class Checker;
}

namespace qorvi::module::ipo {

class IpoSubmitButton;

class IpoOfferingConfirmPage final : public QWidget {
  Q_OBJECT

public:
  IpoOfferingConfirmPage(IpoOfferingInfo info, QWidget* parent = nullptr);

  [[nodiscard]] const IpoOfferingInfo& offeringInfo() const { return _info; }
  [[nodiscard]] bool agreed() const { return _agreed; }
  [[nodiscard]] bool submitting() const { return _submitting; }
  // The broker may hold an application sent from here: no further submit.
  [[nodiscard]] bool outcomeUnknown() const { return _outcomeUnknown; }
  [[nodiscard]] IpoSubmitButton* submitButton() const { return _submit; }
  [[nodiscard]] ui::Checker* checker() const { return _checker; }

  void setAgreed(bool agreed);
  // The submit handler; every tap on the button runs it, it does the checks.
  QCoro::Task<void> onTap();

private:
  void refreshButton();
  // Shows "交易登录已失效"; with `toForm` the page goes back to the form,
  // which loads again for the account now current.
  void abnormalAccount(bool toForm);
  void push(const QString& path, QVariantMap arguments = {});
  void outcomeUnknownAfterSending();

  IpoOfferingInfo _info;
  bool _agreed = false;
  bool _submitting = false;
  bool _outcomeUnknown = false;
  ui::Checker* _checker = nullptr;
  IpoSubmitButton* _submit = nullptr;
};

}  // namespace qorvi::module::ipo
