// The order window's events: "currentStock_Manager_updated" tells its
// listeners and the stream; others are ignored.
#pragma once

#include "app/core/window/w_event_handler.h"
#include "streams/broadcast_stream.h"

namespace qorvi::module::main {

class TradeOrderWindowEventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  inline static const QString kCurrentStockUpdated = QStringLiteral("currentStock_Manager_updated");

  QCoro::Task<void> onEvent(window::WEvent event) override;

  [[nodiscard]] streams::BroadcastStream<bool>& stream() { return _stream; }

private:
  streams::BroadcastStream<bool> _stream;
};

}  // namespace qorvi::module::main
