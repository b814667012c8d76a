// The function centre's view model: the page shows the configuration value
// alone and keeps nothing of its own.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module::main {

class FunctionViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using view_model::ViewModelNotifier::ViewModelNotifier;
};

}  // namespace qorvi::module::main
