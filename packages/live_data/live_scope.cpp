#include "live_data/live_scope.h"

#include "live_data/live_zone.h"

#include <QMetaObject>
#include <QPointer>

namespace qorvi::live_data {

LiveScopeBase::LiveScopeBase(QWidget* parent) : BuilderHost(parent) {
  QPointer<LiveScopeBase> self(this);
  _update = std::make_shared<const LiveDataBase::Listener>([self] {
    if (self) self->scheduleRebuild();
  });
}

LiveScopeBase::~LiveScopeBase() {
  auto disposers = std::move(_disposers);
  _disposers.clear();
  for (auto& dispose : disposers) dispose();
}

void LiveScopeBase::scheduleRebuild() {
  if (_scheduled) return;
  _scheduled = true;
  // Queued to this widget: dropped if it goes first.
  QMetaObject::invokeMethod(this, &LiveScopeBase::rebuild, Qt::QueuedConnection);
}

void LiveScopeBase::rebuild() {
  _scheduled = false;
  BaseLiveViewModel* viewModel = findViewModel();
  if (!viewModel) {
    buildChild([&] { return runBuilder(nullptr); });
    return;
  }
  InLiveScope zone;
  BaseLiveViewModel::BuildScope tracking(*viewModel, NotifyData{_update, &_disposers});
  buildChild([&] { return runBuilder(viewModel); });
}

}  // namespace qorvi::live_data
