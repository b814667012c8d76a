// The confirmation every log-out asks first (the user's, a trade account's):
// the question and one action, no cancel, and a tap outside does not close it.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module::main {

// Ends when the dialog closes; `onConfirm` runs (after the dialog is gone)
// only when the action was chosen.
QCoro::Task<void> askLogoutConfirmation(QWidget* context, QString question, QString action,
                                        std::function<void()> onConfirm);

}  // namespace qorvi::module::main
