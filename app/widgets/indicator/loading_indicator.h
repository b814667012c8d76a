// The 10-tick spinner of the loading overlay and the loading status views,
// 2 × radius square, in the palette's `buttonText`.
#pragma once

#include "app/widgets/indicator/tick_spinner.h"

namespace qorvi::ui {

class LoadingIndicator final : public TickSpinner {
  Q_OBJECT

public:
  explicit LoadingIndicator(qreal radius, QWidget* parent = nullptr);
};

}  // namespace qorvi::ui
