// Calls back whenever the quote socket of one market reports `connected`
// (every such report, so each reconnect reloads). It watches connection
// states only: its observer subscribes nothing.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/widgets/watchers/single_child_host.h"

#include <functional>
#include <memory>

namespace qorvi::ui {

class ChannelReachbilityBuilder final : public SingleChildHost {
  Q_OBJECT

public:
  ChannelReachbilityBuilder(QWidget* child, quote::MarketType market, std::function<void()> onConnected,
                            QWidget* parent = nullptr);
  ~ChannelReachbilityBuilder() override;

  [[nodiscard]] quote::MarketType market() const { return _market; }

private:
  class Observer;

  quote::MarketType _market;
  std::function<void()> _onConnected;
  // Shared, so the service keeps it alive through a call that ends us.
  std::shared_ptr<Observer> _observer;
};

// `child` wrapped so that `onConnected` runs whenever `market`'s quote socket
// connects.
[[nodiscard]] ChannelReachbilityBuilder* onChannelConnected(QWidget* child, quote::MarketType market,
                                                            std::function<void()> onConnected);

}  // namespace qorvi::ui
