// The log-off window's logic: "同意" runs the user SMS step for the log-off
// event, slides the code card in and, for a code, sends the log-off; on
// success the user is signed out here (shared with every window), the window
// goes back to its first page and asks the main window to close every
// sub-window and show the success dialog. "不同意" closes this window only.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module::user_account {

// Declares no values: the page does not change with the flow.
class LogoutUserStore final : public view_model::Store {};

class LogoutUserViewModel final : public view_model::ViewModel<LogoutUserStore> {
public:
  // The main window's part after a successful log-off (unset: the window
  // method "closeSubWindowsAndShowDialog").
  using ShowSuccDialog = std::function<QCoro::Task<void>()>;

  explicit LogoutUserViewModel(QString mobileNo, ShowSuccDialog showSuccDialog = {});

  [[nodiscard]] const QString& mobileNo() const { return _mobileNo; }

  // The captcha step, then the code card over `context`'s navigator.
  QCoro::Task<void> accept(QWidget* context);
  void dontAccept();
  // The code card's submit. An empty code or an id of 0 sends nothing; one
  // log-off at a time. True once the broker took it.
  QCoro::Task<bool> submitCode(QWidget* context, QString code, qint64 captchaId);
  [[nodiscard]] bool submitting() const { return _submitting; }

private:
  QCoro::Task<void> _showSuccDialog();

  QString _mobileNo;
  ShowSuccDialog _showSucc;
  bool _submitting = false;
  bool _accepting = false;
};

}  // namespace qorvi::module::user_account
