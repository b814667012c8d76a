// A part of a screen that rebuilds when a LiveData it read during its last
// build changes; it declares nothing. It finds the view model of type VM of
// the nearest LiveViewOwner above it (none: the builder gets null and nothing
// is tracked). The rebuild runs on the next loop turn, once however many
// values changed. A value it read once keeps triggering rebuilds while the
// scope lives, even if later builds no longer read it. Make it with its parent.
//
//   new live_data::LiveScope<HotKeysSettingVM>(
//       [](QWidget&, HotKeysSettingVM* vm) { return new QLabel(vm ? vm->title.valueOr("") : ""); }, this);
#pragma once

#include "app_core/view_model/builder_host.h"
#include "live_data/base_live_view_model.h"
#include "live_data/live_view_owner.h"

#include <functional>
#include <vector>

namespace qorvi::live_data {

class LiveScopeBase : public view_model::BuilderHost {
  Q_OBJECT

public:
  ~LiveScopeBase() override;

  // Builds again now.
  void rebuild();
  [[nodiscard]] bool isRebuildScheduled() const { return _scheduled; }
  [[nodiscard]] std::size_t trackedCount() const { return _disposers.size(); }

protected:
  explicit LiveScopeBase(QWidget* parent);
  // The view model to track, looked up at each build.
  [[nodiscard]] virtual BaseLiveViewModel* findViewModel() const = 0;
  [[nodiscard]] virtual QWidget* runBuilder(BaseLiveViewModel* viewModel) = 0;

private:
  void scheduleRebuild();

  LiveDataBase::ListenerRef _update;
  std::vector<std::function<void()>> _disposers;
  bool _scheduled = false;
};

template <class VM>
  requires std::derived_from<VM, BaseLiveViewModel>
class LiveScope final : public LiveScopeBase {
public:
  using Builder = std::function<QWidget*(QWidget& context, VM* viewModel)>;

  LiveScope(Builder builder, QWidget* parent) : LiveScopeBase(parent), _builder(std::move(builder)) { rebuild(); }

protected:
  [[nodiscard]] BaseLiveViewModel* findViewModel() const override { return vm<VM>(this); }
  [[nodiscard]] QWidget* runBuilder(BaseLiveViewModel* viewModel) override {
    return _builder ? _builder(*this, static_cast<VM*>(viewModel)) : nullptr;
  }

private:
  Builder _builder;
};

}  // namespace qorvi::live_data
