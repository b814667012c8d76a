// The base of live view models. Its LiveData values are usually members: made
// while its LiveViewOwner makes it, they register with the owner's manager,
// and init() makes this view model their owner. It then tracks which values a
// building LiveScope reads (read) and disposes all of them with itself.
//
//   class HotKeysSettingVM final : public live_data::BaseLiveViewModel {
//   public:
//     live_data::LiveData<HotKey> search;
//   protected:
//     void onInit() override { search = loadSaved(); }
//   };
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "live_data/live_data.h"

namespace qorvi::live_data {

// The tracking context of one scope build: the scope's update callback and
// the list of disposers that unhook it again.
struct NotifyData {
  LiveDataBase::ListenerRef update;
  std::vector<std::function<void()>>* disposers = nullptr;
};

class BaseLiveViewModel {
public:
  BaseLiveViewModel() = default;
  virtual ~BaseLiveViewModel();
  BaseLiveViewModel(const BaseLiveViewModel&) = delete;
  BaseLiveViewModel& operator=(const BaseLiveViewModel&) = delete;

  // Runs onInit, then owns every value of the current manager
  // (liveDataManager4ThisVM) that has no owner yet.
  void init();

  // A building scope read `data`: the scope hears of its changes from now on.
  void read(LiveDataBase& data);
  // Runs `disposer` when the building scope goes; outside a build, nothing.
  void add(std::function<void()> disposer);
  [[nodiscard]] bool isBuilding() const { return _notifyData.has_value(); }

  // Disposes every owned value, in the order they were bound, and forgets them.
  void dispose();
  [[nodiscard]] std::size_t ownedCount() const { return _bound.size(); }

  // The widget that made this view model; null before and after.
  [[nodiscard]] QWidget* ownerWidget() const { return _ownerWidget; }
  void setOwnerWidget(QWidget* widget) { _ownerWidget = widget; }

  // Tracks reads for one scope build. Nested builds (a scope made inside
  // another's builder) restore the outer tracking when they end.
  class BuildScope final {
  public:
    BuildScope(BaseLiveViewModel& viewModel, NotifyData data);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    BaseLiveViewModel& _viewModel;
    std::optional<NotifyData> _previous;
  };

protected:
  // Makes what the members cannot (values that depend on saved settings).
  virtual void onInit() {}

private:
  friend class LiveDataBase;
  void bind(LiveDataBase* data);
  void unbind(const LiveDataBase* data) noexcept;

  std::optional<NotifyData> _notifyData;
  std::vector<LiveDataBase*> _bound;
  QPointer<QWidget> _ownerWidget;
};

}  // namespace qorvi::live_data
