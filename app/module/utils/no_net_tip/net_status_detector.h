// Whether the offline tip shows: the engine's connectivity, debounced so that
// a short flicker shows nothing. One detector per tip on screen.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "clock/timer.h"
#include "streams/stream.h"
#include "streams/subscription.h"

#include <chrono>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

class NetStatusDetector final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDebounce{100};

  // Follows `online` (which replays its latest value) once initState runs;
  // the debounce runs on `clock`.
  NetStatusDetector(streams::Stream<bool> online, clock::Clock& clock, QObject* parent = nullptr);
  ~NetStatusDetector() override;

  // Subscribes to the online stream; a second call does nothing.
  void initState();
  void dispose();

  [[nodiscard]] bool online() const { return _online; }

private:
  void take(bool online);
  void _show();
  void _dismiss();

  streams::Stream<bool> _stream;
  clock::Clock& _clock;
  streams::Subscription _subscription;
  clock::Timer _debounce;
  bool _online = true;
  bool _subscribed = false;
};

}  // namespace qorvi::module
