// The state of one card frame: whether the figures of the tables inside are
// hidden. Codes and names stay visible; each frame has its own switch.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

namespace qorvi::module {

class CommonCardViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using ViewModelNotifier::ViewModelNotifier;

  view_model::ValueState<bool> amountsHidden = state(false);

  void toggleAmountsHidden() { amountsHidden = !amountsHidden.value(); }
};

}  // namespace qorvi::module
