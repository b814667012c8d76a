#include "app/widgets/loading/loading_controller.h"

#include "frame/frame_phase.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi::ui {

namespace {

LoadingController*& current() {
  static LoadingController* c = nullptr;
  return c;
}

}  // namespace

LoadingController::LoadingController(clock::Clock& clock, QObject* parent)
    : QObject(parent), _clock(clock), _byMessage(kNetworkMemory, {}, clock), _byPath(kNetworkMemory, {}, clock) {
  current() = this;
}

LoadingController::~LoadingController() {
  if (current() == this) {
    current() = nullptr;
  }
}

LoadingController& LoadingController::instance() {
  if (LoadingController* c = current()) {
    return *c;
  }
  // Owned by the application, so it goes with the engine's loop and timers.
  auto* made = new LoadingController(clock::defaultClock(), QCoreApplication::instance());
  current() = made;
  return *made;
}

LoadingKey LoadingController::present(LoadingContent content, std::optional<std::chrono::milliseconds> duration) {
  if (_content) {
    dismiss();
  }
  content.key = _nextKey++;
  const LoadingKey key = content.key;
  _content = std::move(content);
  if (duration) {
    _timer = _clock.singleShot(*duration, [this, key] {
      // A timer of an earlier content never takes away a newer one.
      if (_content && _content->key == key) {
        dismiss();
      }
    });
  }
  requestRebuild();
  return key;
}

bool LoadingController::isRecent(const NetworkRecord* record, qint64 now) const {
  return record != nullptr && now - record->shownAtMs < kNetworkRepeatWindow.count();
}

bool LoadingController::presentNetworkToast(const QString& message, const std::optional<QString>& code,
                                            const QString& path) {
  // Monotonic: a user setting the clock back must not silence toasts for hours.
  const qint64 now = _clock.monotonicMs();
  if (isRecent(_byMessage.find(message), now) || isRecent(_byPath.find(path), now)) {
    return false;
  }
  _byMessage.set(message, NetworkRecord{code, now});
  _byPath.set(path, NetworkRecord{code, now});
  LoadingContent content;
  content.indicator = LoadingIndicatorKind::networkToast;
  content.dismissOnTap = false;
  content.maskType = LoadingMaskType::none;
  content.network = NetworkToastData{message, code, path};
  present(std::move(content), kToastDuration);
  return true;
}

void LoadingController::dismiss() {
  _timer.stop();
  if (!_content) {
    return;
  }
  _content.reset();
  requestRebuild();
}

void LoadingController::requestRebuild() {
  if (frame::inFramePhase()) {
    // Never change the overlay in the middle of a frame: after it.
    QPointer<LoadingController> self(this);
    frame::addPostFrameCallback([self] {
      if (self) {
        Q_EMIT self->changed();
      }
    });
    return;
  }
  Q_EMIT changed();
}

}  // namespace qorvi::ui
