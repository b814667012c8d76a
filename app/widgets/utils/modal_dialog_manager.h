// Lets one guarded modal dialog show at a time: a check of the account's
// status and an export confirmation never stack, the later one is dropped.
#pragma once

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::ui {

class ModalDialogManager final {
public:
  // Shows a dialog and completes when it closes.
  using ShowDialog = std::function<QCoro::Task<void>()>;

  [[nodiscard]] static ModalDialogManager& shared();

  ModalDialogManager() = default;
  ModalDialogManager(const ModalDialogManager&) = delete;
  ModalDialogManager& operator=(const ModalDialogManager&) = delete;

  // False at once, without calling `show`, while a guarded dialog shows.
  // Otherwise runs `show` and answers true when it completes; a failure of
  // `show` frees the manager and is passed on.
  [[nodiscard]] QCoro::Task<bool> showModalDialog(ShowDialog show);

  [[nodiscard]] bool isShowing() const { return _showing; }

private:
  bool _showing = false;
};

}  // namespace qorvi::ui
