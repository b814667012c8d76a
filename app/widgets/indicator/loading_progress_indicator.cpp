#include "app/widgets/indicator/loading_progress_indicator.h"

namespace qorvi::ui {

LoadingProgressIndicator::LoadingProgressIndicator(qreal radius, ThemedColor color, bool animating, qreal progress,
                                                   QWidget* parent)
    : TickSpinner(progressIndicatorTicks(), radius, std::move(color), animating, progress, parent) {}

}  // namespace qorvi::ui
