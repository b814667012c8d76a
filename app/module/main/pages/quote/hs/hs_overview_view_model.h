// The mainland overview's view model: it holds nothing; every block keeps
// its own data.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module::main {

class HSOverviewViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT
};

}  // namespace qorvi::module::main
