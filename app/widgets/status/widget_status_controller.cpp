#include "app/widgets/status/widget_status_controller.h"

#include "app/widgets/status/status_container.h"

namespace qorvi::ui {

void WidgetStatusController::set(WidgetStatus status) {
  if (_container) _container->setStatus(WidgetStatusData{status, nullptr});
}

}  // namespace qorvi::ui
