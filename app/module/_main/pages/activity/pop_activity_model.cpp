#include "app/module/_main/pages/activity/pop_activity_model.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::module::main2 {

PopActivityModel PopActivityModel::fromJson(const Json& json) {
  return {core::asString(json, "activityId"), core::asString(json, "popUpUrl")};
}

}  // namespace qorvi::module::main2
