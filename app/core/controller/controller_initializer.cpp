#include "app/core/controller/controller_initializer.h"

namespace qorvi::controller {

AppController& ControllerInitializer::init() const {
  // The module list comes first: building it registers the tables the main route belongs to.
  std::shared_ptr<Modules> list = modules();
  return AppController::init(executor(), interceptors(), mainRoute(), std::move(list), *_navigatorKey);
}

}  // namespace qorvi::controller
