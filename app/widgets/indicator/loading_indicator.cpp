#include "app/widgets/indicator/loading_indicator.h"

namespace qorvi::ui {

LoadingIndicator::LoadingIndicator(qreal radius, QWidget* parent)
    : TickSpinner(loadingIndicatorTicks(), radius, ThemedColor::named(theme::ColorType::buttonText), true, 1.0,
                  parent) {}

}  // namespace qorvi::ui
