// A frame-tick source for an object that is not a screen (a chart's fling
// animation): one provider makes one ticker, on the frame clock it was given.
#pragma once

#include "frame/ticker.h"

#include <optional>
#include <stdexcept>

namespace qorvi::view_model {

// A provider asked for a second ticker: its owner needs one provider per ticker.
class TickerAlreadyCreated final : public std::logic_error {
public:
  TickerAlreadyCreated() : std::logic_error("the ticker of this provider is already initialised") {}
};

class MyTickerProvider final {
public:
  explicit MyTickerProvider(frame::FrameClock& clock) : _clock(clock) {}
  MyTickerProvider(const MyTickerProvider&) = delete;
  MyTickerProvider& operator=(const MyTickerProvider&) = delete;

  // The ticker, kept here; throws TickerAlreadyCreated on a second call.
  frame::Ticker& createTicker(frame::Ticker::TickCallback onTick) {
    if (_ticker) throw TickerAlreadyCreated();
    return _ticker.emplace(_clock, std::move(onTick));
  }
  // Null until createTicker ran.
  [[nodiscard]] frame::Ticker* ticker() { return _ticker ? &*_ticker : nullptr; }

private:
  frame::FrameClock& _clock;
  std::optional<frame::Ticker> _ticker;
};

}  // namespace qorvi::view_model
