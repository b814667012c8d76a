// The 10-tick spinner of the loading overlay and the loading status views,
// 2 × radius square, in the palette's `buttonText` unless a colour is given
// (a spinner on a page background needs one that shows on it).
#pragma once

#include "app/widgets/indicator/tick_spinner.h"

namespace qorvi::ui {

class LoadingIndicator final : public TickSpinner {
  Q_OBJECT

public:
  explicit LoadingIndicator(qreal radius, QWidget* parent = nullptr);
  LoadingIndicator(qreal radius, ThemedColor color, QWidget* parent = nullptr);
};

}  // namespace qorvi::ui
