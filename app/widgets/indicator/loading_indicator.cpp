#include "app/widgets/indicator/loading_indicator.h"

namespace qorvi::ui {

LoadingIndicator::LoadingIndicator(qreal radius, QWidget* parent)
    : LoadingIndicator(radius, ThemedColor::named(theme::ColorType::buttonText), parent) {}

LoadingIndicator::LoadingIndicator(qreal radius, ThemedColor color, QWidget* parent)
    : TickSpinner(loadingIndicatorTicks(), radius, std::move(color), true, 1.0, parent) {}

}  // namespace qorvi::ui
