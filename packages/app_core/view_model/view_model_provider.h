// A widget that offers several objects by type at once to everything below
// it, builds its content once and can run a callback after its first frame.
//
//   new view_model::ViewModelProvider(
//       {view_model::owned(std::make_shared<QuoteViewModel>()), view_model::lent(&user)},
//       [](QWidget& context) { return new CardBody(context); }, {}, parent);
//
// Entries apply in list order (the first outermost): of two entries of one
// type, the later one is found. An owned change notifier is disposed when the
// provider goes; a lent object never is.
#pragma once

#include "app_core/view_model/builder_host.h"
#include "state/change_notifier.h"
#include "state/provider_scope.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorvi::view_model {

class ProviderEntry final {
public:
  template <class T>
  static ProviderEntry owned(std::shared_ptr<T> object) {
    ProviderEntry e;
    T* raw = object.get();
    e._offer = [raw](state::ProviderScope& scope) { scope.provide<T>(raw); };
    if constexpr (std::is_base_of_v<state::ChangeNotifier, T>) {
      e._release = [raw] { raw->dispose(); };
    }
    e._hold = std::move(object);
    return e;
  }
  template <class T>
  static ProviderEntry lent(T* object) {
    ProviderEntry e;
    e._offer = [object](state::ProviderScope& scope) { scope.provide<T>(object); };
    return e;
  }

private:
  friend class ViewModelProvider;
  ProviderEntry() = default;

  std::function<void(state::ProviderScope&)> _offer;
  std::function<void()> _release;
  std::shared_ptr<void> _hold;
};

template <class T>
[[nodiscard]] ProviderEntry owned(std::shared_ptr<T> object) {
  return ProviderEntry::owned<T>(std::move(object));
}
template <class T>
[[nodiscard]] ProviderEntry lent(T* object) {
  return ProviderEntry::lent<T>(object);
}

class ViewModelProvider final : public BuilderHost {
  Q_OBJECT

public:
  using Builder = std::function<QWidget*(QWidget& context)>;
  using AfterFirstFrame = std::function<void(QWidget& context)>;

  ViewModelProvider(std::vector<ProviderEntry> providers, Builder builder, AfterFirstFrame afterFirstFrame = {},
                    QWidget* parent = nullptr);
  ~ViewModelProvider() override;

  // Runs the builder again; the offered objects stay.
  void rebuild();

private:
  std::vector<ProviderEntry> _providers;
  Builder _builder;
};

}  // namespace qorvi::view_model
