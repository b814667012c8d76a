// Whether the market tab bar is on screen. Set by the tab bar's visibility
// watcher; the market tabs listen and tell a change by comparing the two
// fields (every call notifies, also without a change).
#pragma once

#include "state/change_notifier.h"

namespace qorvi::module::market {

class MarketModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  MarketModel() = default;

  void setMarketVisible(bool visible);

  [[nodiscard]] bool marketVisible() const { return _marketVisible; }
  [[nodiscard]] bool previousMarketVisible() const { return _previousMarketVisible; }

private:
  bool _marketVisible = false;
  bool _previousMarketVisible = false;
};

}  // namespace qorvi::module::market
