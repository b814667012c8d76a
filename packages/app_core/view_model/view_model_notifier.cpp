#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::view_model {

ViewModelNotifier::ViewModelNotifier(QObject* parent) : ViewModelNotifier(std::make_unique<Store>(), parent) {}

ViewModelNotifier::ViewModelNotifier(std::unique_ptr<Store> store, QObject* parent)
    : ChangeNotifier(parent), _store(std::move(store)) {
  Q_ASSERT(_store);
  // notifyListeners itself stays silent once this view model is disposed.
  _store->setNotifierFn([this] { notifyListeners(); });
}

ViewModelNotifier::~ViewModelNotifier() = default;

}  // namespace qorvi::view_model
