// The splash page's one value: the seconds left on the countdown.
#pragma once

#include "app_core/view_model/store.h"

namespace qorvi::module::splash_screen {

class SplashStore final : public view_model::Store {
public:
  static constexpr int kDefaultSkipTime = 3;
  view_model::ValueState<int> skipTime = state(kDefaultSkipTime);
};

}  // namespace qorvi::module::splash_screen
