#include "frame/ticker.h"

namespace qorvi::frame {

Ticker::Ticker(FrameClock& clock, TickCallback onTick)
    : _clock(&clock), _node(std::make_shared<detail::TickerNode>()) {
  _node->onTick = std::move(onTick);
}

Ticker::~Ticker() { stop(); }

Ticker& Ticker::operator=(Ticker&& other) noexcept {
  if (this != &other) {
    stop();
    _clock = std::move(other._clock);
    _node = std::move(other._node);
  }
  return *this;
}

void Ticker::start() {
  if (!_node || !_clock) return;
  _clock->activate(_node);
}

void Ticker::stop() {
  if (!_node || !_node->active) return;
  _node->active = false;
  if (_clock) _clock->deactivate(_node.get());
}

}  // namespace qorvi::frame
