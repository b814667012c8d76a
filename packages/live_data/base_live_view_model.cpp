#include "live_data/base_live_view_model.h"

#include "live_data/live_data_manager.h"
#include "live_data/live_zone.h"

#include <algorithm>

namespace qorvi::live_data {

BaseLiveViewModel::~BaseLiveViewModel() {
  // Members have unbound themselves by now; what is left outlives this object.
  dispose();
}

void BaseLiveViewModel::init() {
  onInit();
  if (LiveDataManager* manager = liveDataManager4ThisVM()) {
    manager->visitor([this](const QString&, LiveDataBase& data) {
      if (!data.owner()) data.setOwner(this);
    });
  }
}

void BaseLiveViewModel::read(LiveDataBase& data) {
  if (!_notifyData || !_notifyData->update) return;
  const LiveDataBase::ListenerRef& update = _notifyData->update;
  if (data.containsListener(update.get())) return;
  auto remove = data.addListener(update);
  if (_notifyData->disposers) _notifyData->disposers->push_back(std::move(remove));
}

void BaseLiveViewModel::add(std::function<void()> disposer) {
  if (_notifyData && _notifyData->disposers) _notifyData->disposers->push_back(std::move(disposer));
}

void BaseLiveViewModel::dispose() {
  auto bound = std::move(_bound);
  _bound.clear();
  for (auto* data : bound) {
    data->_owner = nullptr;
    data->dispose();
  }
}

void BaseLiveViewModel::bind(LiveDataBase* data) {
  if (std::find(_bound.begin(), _bound.end(), data) == _bound.end()) _bound.push_back(data);
}

void BaseLiveViewModel::unbind(const LiveDataBase* data) noexcept { std::erase(_bound, data); }

BaseLiveViewModel::BuildScope::BuildScope(BaseLiveViewModel& viewModel, NotifyData data)
    : _viewModel(viewModel), _previous(std::move(viewModel._notifyData)) {
  _viewModel._notifyData = std::move(data);
}

BaseLiveViewModel::BuildScope::~BuildScope() { _viewModel._notifyData = std::move(_previous); }

}  // namespace qorvi::live_data
