// The page's handle on its StatusContainer: switches it to a status from
// outside (a refresh that found nothing, a filter that emptied the list).
// Calls while no container is bound, or after it went, do nothing.
#pragma once

#include "app/widgets/status/widget_status.h"

#include <QPointer>

namespace qorvi::ui {

class StatusContainer;

class WidgetStatusController final {
public:
  WidgetStatusController() = default;
  WidgetStatusController(const WidgetStatusController&) = delete;
  WidgetStatusController& operator=(const WidgetStatusController&) = delete;

  void initial() { set(WidgetStatus::initial); }
  void content() { set(WidgetStatus::content); }
  void empty() { set(WidgetStatus::empty); }
  void error() { set(WidgetStatus::error); }

  [[nodiscard]] StatusContainer* container() const { return _container; }

private:
  friend class StatusContainer;
  void set(WidgetStatus status);

  QPointer<StatusContainer> _container;
};

}  // namespace qorvi::ui
