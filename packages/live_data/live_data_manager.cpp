#include "live_data/live_data_manager.h"

#include "live_data/live_data.h"

#include <algorithm>

namespace qorvi::live_data {

LiveDataManager::~LiveDataManager() {
  for (auto* data : _data) data->_manager = nullptr;
}

void LiveDataManager::addLiveData(LiveDataBase* data) {
  if (!data || data->_manager == this) return;
  if (data->_manager) data->_manager->forget(data);
  data->_manager = this;
  _data.push_back(data);
}

void LiveDataManager::forget(const LiveDataBase* data) noexcept { std::erase(_data, data); }

void LiveDataManager::visitor(const std::function<void(const QString&, LiveDataBase&)>& visit) const {
  const auto snapshot = _data;  // a visit may make or drop values
  for (auto* data : snapshot) {
    if (std::find(_data.begin(), _data.end(), data) != _data.end()) visit(data->id(), *data);
  }
}

LiveDataBase* LiveDataManager::find(const QString& id) const {
  const auto it = std::find_if(_data.begin(), _data.end(), [&id](const LiveDataBase* d) { return d->id() == id; });
  return it == _data.end() ? nullptr : *it;
}

}  // namespace qorvi::live_data
