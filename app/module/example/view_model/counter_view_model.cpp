#include "app/module/example/view_model/counter_view_model.h"

namespace qorvi::module::example {

void CounterViewModel::add1() {
  ++_first;
  notifyListeners();
}

void CounterViewModel::add2() {
  ++_second;
  notifyListeners();
}

void CounterViewModel::someInitialAction() {
  _second = 100;
  notifyListeners();
}

}  // namespace qorvi::module::example
