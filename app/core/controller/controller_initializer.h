// Builds an engine's controller from what a concrete initializer supplies.
#pragma once

#include "app/core/controller/app_controller.h"

namespace qorvi::controller {

class ControllerInitializer {
public:
  explicit ControllerInitializer(navigator::NavigatorKey& navigatorKey) : _navigatorKey(&navigatorKey) {}
  virtual ~ControllerInitializer() = default;

  // Link executors, tried in order.
  [[nodiscard]] virtual AppController::Executors executor() const = 0;
  // Route interceptors, run in order.
  [[nodiscard]] virtual AppController::Interceptors interceptors() const = 0;
  // The module list whose targets the controller registers.
  [[nodiscard]] virtual std::shared_ptr<Modules> modules() const = 0;
  // The home page of the window.
  [[nodiscard]] virtual std::shared_ptr<PageRouter> mainRoute() const = 0;

  [[nodiscard]] navigator::NavigatorKey& navigatorKey() const { return *_navigatorKey; }

  // Creates the controller and makes it the engine's instance.
  AppController& init() const;

private:
  navigator::NavigatorKey* _navigatorKey;
};

}  // namespace qorvi::controller
