#include "app/widgets/utils/modal_dialog_manager.h"

namespace qorvi::ui {

ModalDialogManager& ModalDialogManager::shared() {
  static ModalDialogManager manager;
  return manager;
}

QCoro::Task<bool> ModalDialogManager::showModalDialog(ShowDialog show) {
  if (_showing || !show) co_return false;
  _showing = true;
  try {
    co_await show();
  } catch (...) {
    _showing = false;
    throw;
  }
  _showing = false;
  co_return true;
}

}  // namespace qorvi::ui
