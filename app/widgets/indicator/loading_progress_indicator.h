// The 8-tick spinner of the loading button and the version check. `progress`
// below 1 draws only that share of the ticks.
#pragma once

#include "app/widgets/indicator/tick_spinner.h"

namespace qorvi::ui {

class LoadingProgressIndicator final : public TickSpinner {
  Q_OBJECT

public:
  LoadingProgressIndicator(qreal radius, ThemedColor color, bool animating = true, qreal progress = 1.0,
                           QWidget* parent = nullptr);

  using TickSpinner::setAnimating;
  using TickSpinner::setColor;
};

}  // namespace qorvi::ui
