// Runs its action one frame after the first of any number of requests: a
// feed can push thousands of quotes a second, and a list lays its rows out
// at most once a frame for them.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <utility>

namespace qorvi::module::trade {

class FrameRebuild final {
public:
  static constexpr std::chrono::milliseconds kInterval{16};

  // `owner` holds this as a member; its end cancels a pending run.
  FrameRebuild(QObject* owner, std::function<void()> run) : _owner(owner), _run(std::move(run)) {}

  void request() {
    if (_queued) return;
    _queued = true;
    QTimer::singleShot(kInterval, _owner, [this] {
      _queued = false;
      _run();
    });
  }

private:
  QObject* _owner;
  std::function<void()> _run;
  bool _queued = false;
};

}  // namespace qorvi::module::trade
