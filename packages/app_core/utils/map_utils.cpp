#include "app_core/utils/map_utils.h"

namespace qorvi::app_core {

Json MapUtils::removeNull(const Json& map) {
  if (!map.is_object()) return map;
  Json out = Json::object();
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it.value().is_null()) continue;
    out[it.key()] = it.value().is_object() ? removeNull(it.value()) : it.value();
  }
  return out;
}

}  // namespace qorvi::app_core
