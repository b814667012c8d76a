// Collects the LiveData values made while one live view model is being made,
// so the view model can take ownership of them.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

namespace qorvi::live_data {

class LiveDataBase;

class LiveDataManager final {
public:
  LiveDataManager() = default;
  ~LiveDataManager();
  LiveDataManager(const LiveDataManager&) = delete;
  LiveDataManager& operator=(const LiveDataManager&) = delete;

  void addLiveData(LiveDataBase* data);
  // Every registered value that still exists, in registration order.
  void visitor(const std::function<void(const QString& id, LiveDataBase& data)>& visit) const;
  [[nodiscard]] LiveDataBase* find(const QString& id) const;
  [[nodiscard]] std::size_t size() const { return _data.size(); }

private:
  friend class LiveDataBase;
  void forget(const LiveDataBase* data) noexcept;

  std::vector<LiveDataBase*> _data;
};

}  // namespace qorvi::live_data
