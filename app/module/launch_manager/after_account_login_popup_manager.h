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

  // Made on first use; completed at most once per run. In a sub-window,
  // where no sequence runs, it is complete from the start.
  [[nodiscard]] static async::Completer<void>& flowCompleter();
  [[nodiscard]] static bool isFlowCompleted() { return flowCompleter().isCompleted(); }

  // A fresh gate, open only in a sub-window (tests that start over).
  static void reset();

  // A dialog step after a trade login, registered at start-up; steps run in
  // the order added.
  static void addStep(std::function<QCoro::Task<void>()> step);
  static void clearSteps();
  [[nodiscard]] static std::size_t stepCount();
  // Runs the steps, then opens the gate. A failing step is reported and the
  // next one runs. A sequence asked for while one runs starts after it ends.
  // In a sub-window it only opens the gate.
  static QCoro::Task<void> showAfterAccountLoginDialog();
  // Whether a sequence is under way.
  [[nodiscard]] static bool isRunning();
};

}  // namespace qorvi::module
