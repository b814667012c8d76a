// The base of view models: a change notifier that owns a Store and notifies
// its listeners on every write of one of the store's values. After dispose()
// nothing is notified any more, but values can still be written and read.
//
// Two ways to declare the values:
//
//   // on the view model itself (the common case)
//   class QuoteViewModel final : public view_model::ViewModelNotifier {
//   public:
//     view_model::ValueState<std::optional<QuoteModel>> quote = state<std::optional<QuoteModel>>();
//   };
//
//   // in a store class of its own (a store shared by several view models)
//   class RolloverRecordViewModel final : public view_model::ViewModel<TradeAccountInfoStore> {};
//   vm.store().rolloverList = rows;
//
// View models compare equal when their stores do (Store).
#pragma once

#include "app_core/view_model/store.h"
#include "state/change_notifier.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace qorvi::view_model {

class ViewModelNotifier : public state::ChangeNotifier {
  Q_OBJECT

public:
  // Over an empty store; values may be declared as members with state().
  explicit ViewModelNotifier(QObject* parent = nullptr);
  // Over `store`, whose values notify this view model from now on.
  explicit ViewModelNotifier(std::unique_ptr<Store> store, QObject* parent = nullptr);
  ~ViewModelNotifier() override;

  [[nodiscard]] Store& store() const { return *_store; }
  [[nodiscard]] std::size_t hashCode() const { return _store->hashCode(); }
  friend bool operator==(const ViewModelNotifier& a, const ViewModelNotifier& b) { return *a._store == *b._store; }

protected:
  // Declares a value of this view model: `ValueState<int> count = state(0);`
  template <class T>
  [[nodiscard]] ValueState<T> state(T initial) {
    return _store->state(std::move(initial));
  }
  template <class T>
  [[nodiscard]] ValueState<T> state() {
    return _store->state<T>();
  }

private:
  std::unique_ptr<Store> _store;
};

// A view model over a store class S, reached typed through store().
template <class S>
  requires std::derived_from<S, Store>
class ViewModel : public ViewModelNotifier {
public:
  template <class... Args>
  explicit ViewModel(Args&&... args) : ViewModelNotifier(std::make_unique<S>(std::forward<Args>(args)...)) {}

  [[nodiscard]] S& store() const { return static_cast<S&>(ViewModelNotifier::store()); }
};

}  // namespace qorvi::view_model
