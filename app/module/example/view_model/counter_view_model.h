// Two counters for the provider demonstration: each change notifies, and the
// page's parts pick the value they show.
#pragma once

#include "state/change_notifier.h"

namespace qorvi::module::example {

class CounterViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  [[nodiscard]] int first() const { return _first; }
  [[nodiscard]] int second() const { return _second; }

  void add1();
  void add2();
  // Run once the page's first frame is shown.
  void someInitialAction();

private:
  int _first = 0;
  int _second = 0;
};

}  // namespace qorvi::module::example
