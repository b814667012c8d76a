// The fast-trade windows' own events: none has an effect; these windows
// react only to the common events (language, theme, rise and fall colours)
// that the shell handles.
#pragma once

#include "app/core/window/w_event_handler.h"
#include "streams/broadcast_stream.h"

namespace qorvi::module::main {

class FastTradeWindowEventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  QCoro::Task<void> onEvent(window::WEvent event) override;

  [[nodiscard]] streams::BroadcastStream<bool>& stream() { return _stream; }

private:
  streams::BroadcastStream<bool> _stream;
};

}  // namespace qorvi::module::main
