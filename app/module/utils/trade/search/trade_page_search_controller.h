// The handle the order entry keeps on its symbol field, to empty it (after
// the user declines the B-share notice). Does nothing while no field is
// attached.
#pragma once

#include <QPointer>

namespace qorvi::module::trade {

class TradePageSearch;

class TradePageSearchController final {
public:
  void clearTextField();
  [[nodiscard]] bool attached() const { return _state != nullptr; }

private:
  friend class TradePageSearch;
  void attach(TradePageSearch* state) { _state = state; }
  void detach(TradePageSearch* state) {
    if (_state == state) _state = nullptr;
  }

  QPointer<TradePageSearch> _state;
};

}  // namespace qorvi::module::trade
