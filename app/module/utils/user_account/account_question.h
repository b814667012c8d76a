// The question dialog of the account settings: 360 wide, the standard Cancel
// and one focused confirm action (Enter presses it), which may keep the
// dialog open when what it runs fails.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module {

struct AccountQuestion {
  QString content;
  QString confirmText;
  // A click outside closes the dialog (as Cancel).
  bool barrierDismissible = false;
  // Run on Confirm with the dialog still open; it closes when this yields
  // true. None: Confirm closes it at once.
  std::function<QCoro::Task<bool>()> onConfirm;
};

// True when confirmed (and closed by it); false for Cancel, close or outside.
QCoro::Task<bool> askAccountQuestion(const QWidget* context, AccountQuestion question);

}  // namespace qorvi::module
