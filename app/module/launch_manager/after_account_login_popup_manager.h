// The gate that opens when the pop-ups after the first trading sign-in of
// this run (mainland investor declaration, consent status, CRPQ status) have
// been shown. Features that just made the user sign in wait on it, so that
// their own window opens after those dialogs.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::module {

class AfterAccountLoginPopupManager final {
public:
  AfterAccountLoginPopupManager() = delete;

  // Made on first use; completed at most once per run.
  [[nodiscard]] static async::Completer<void>& flowCompleter();
  [[nodiscard]] static bool isFlowCompleted() { return flowCompleter().isCompleted(); }

  // A fresh, open gate (tests that start over).
  static void reset();

  // A dialog step after a trade login, registered at start-up; steps run in
  // the order added.
  static void addStep(std::function<QCoro::Task<void>()> step);
  // Runs the steps, then opens the gate. A failing step is reported and the
  // next one runs.
  static QCoro::Task<void> showAfterAccountLoginDialog();
};

}  // namespace qorvi::module
