// The warning before a subscription whose principal exceeds the HKD balance:
// the IPO purchasing power will be used. "继续" answers true; "取消", the
// close button and Escape answer false. A tap outside does not close it.
#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::ui {
struct QORVDialogOptions;
class DialogContext;
}  // namespace qorvi::ui

namespace qorvi::module::ipo {

class IpoBalanceConfirmDialog final {
public:
  IpoBalanceConfirmDialog() = delete;

  [[nodiscard]] static QCoro::Task<bool> show(QWidget* context);
  // The dialog's options as show builds them (render tests).
  [[nodiscard]] static ui::QORVDialogOptions options(const QWidget* context, const ui::DialogContext& dialog);
};

}  // namespace qorvi::module::ipo
