// The wait for the pop-ups that follow a trade login (investor declaration,
// consent and questionnaire checks). The launch manager runs that flow and
// this area cannot reach it, so the composition root binds the wait
// (app/root/shell/layer_binding.cpp).
#pragma once

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::module {

class AfterLoginFlow final {
public:
  using Wait = std::function<QCoro::Task<void>()>;

  AfterLoginFlow() = delete;

  // An empty function unbinds.
  static void bind(Wait wait);
  [[nodiscard]] static bool isBound();
  // Completes once the flow has completed; at once while unbound.
  static QCoro::Task<void> wait();
};

}  // namespace qorvi::module
