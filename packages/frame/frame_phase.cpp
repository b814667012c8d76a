#include "frame/frame_phase.h"

#include "error_guard/error_guard.h"

#include <QMetaObject>
#include <QObject>
#include <memory>
#include <vector>

namespace qorvi::frame {

namespace {

struct ThreadFrames {
  Phase phase = Phase::idle;
  std::vector<std::function<void()>> pending;
  bool scheduled = false;
  // Posting to an object of this thread keeps the flush on this thread's loop.
  std::unique_ptr<QObject> context;
};

ThreadFrames& frames() {
  thread_local ThreadFrames state;
  return state;
}

void flush() {
  auto& f = frames();
  f.scheduled = false;
  auto due = std::move(f.pending);
  f.pending.clear();
  for (auto& callback : due) {
    try {
      callback();
    } catch (...) {
      reportUncaught(std::current_exception());
    }
  }
}

}  // namespace

Phase currentPhase() { return frames().phase; }

PhaseScope::PhaseScope(Phase phase) : _previous(frames().phase) { frames().phase = phase; }

PhaseScope::~PhaseScope() { frames().phase = _previous; }

void addPostFrameCallback(std::function<void()> callback) {
  auto& f = frames();
  f.pending.push_back(std::move(callback));
  if (f.scheduled) return;
  f.scheduled = true;
  if (!f.context) f.context = std::make_unique<QObject>();
  QMetaObject::invokeMethod(f.context.get(), &flush, Qt::QueuedConnection);
}

}  // namespace qorvi::frame
