// The widget that owns a live view model: it makes the view model (with its
// own LiveDataManager in place, so every value made meanwhile is collected),
// runs its init, builds its content once, and disposes the view model, and
// with it every value it owns, when it goes. LiveScopes below it find the view
// model with vm<VM>().
//
//   new live_data::LiveViewOwner<HotKeysSettingVM>(
//       [] { return std::make_unique<HotKeysSettingVM>(); },
//       [](QWidget& context, HotKeysSettingVM&) { return new HotKeysSettingPage(context); }, parent);
#pragma once

#include "app_core/view_model/builder_host.h"
#include "live_data/base_live_view_model.h"
#include "live_data/live_data_manager.h"

#include <QWidget>
#include <concepts>
#include <functional>
#include <memory>

namespace qorvi::live_data {

class LiveViewOwnerBase : public view_model::BuilderHost {
  Q_OBJECT

public:
  ~LiveViewOwnerBase() override;

  [[nodiscard]] BaseLiveViewModel* viewModel() const { return _vm.get(); }
  [[nodiscard]] const LiveDataManager& manager() const { return _manager; }

protected:
  explicit LiveViewOwnerBase(QWidget* parent);
  // Makes the view model through `create` with this owner's manager in place.
  void mount(const std::function<std::unique_ptr<BaseLiveViewModel>()>& create);

private:
  LiveDataManager _manager;
  std::unique_ptr<BaseLiveViewModel> _vm;
};

template <class VM>
  requires std::derived_from<VM, BaseLiveViewModel>
class LiveViewOwner final : public LiveViewOwnerBase {
public:
  using Factory = std::function<std::unique_ptr<VM>()>;
  using Builder = std::function<QWidget*(QWidget& context, VM& viewModel)>;

  LiveViewOwner(Factory factory, Builder builder, QWidget* parent = nullptr) : LiveViewOwnerBase(parent) {
    mount([&factory]() -> std::unique_ptr<BaseLiveViewModel> { return factory(); });
    buildChild([&] { return builder ? builder(*this, vm()) : nullptr; });
  }

  [[nodiscard]] VM& vm() const { return static_cast<VM&>(*viewModel()); }
};

// The view model of type VM of the nearest owner at or above `context`; null
// when there is none.
template <class VM>
[[nodiscard]] VM* vm(const QWidget* context) {
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (const auto* owner = qobject_cast<const LiveViewOwnerBase*>(w)) {
      if (auto* found = dynamic_cast<VM*>(owner->viewModel())) return found;
    }
  }
  return nullptr;
}

}  // namespace qorvi::live_data
