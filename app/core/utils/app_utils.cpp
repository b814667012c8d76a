#include "app/core/utils/app_utils.h"

namespace qorvi {

AppUtils& AppUtils::instance() {
  static AppUtils utils;
  return utils;
}

}  // namespace qorvi
