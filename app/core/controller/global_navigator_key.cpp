#include "app/core/controller/global_navigator_key.h"

namespace qorvi::controller {

navigator::NavigatorKey& globalNavigatorKey() {
  static navigator::NavigatorKey key;
  return key;
}

}  // namespace qorvi::controller
