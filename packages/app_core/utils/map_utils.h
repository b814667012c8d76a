// Helpers for JSON maps.
#pragma once

#include "json/json.h"

namespace qorvi::app_core {

class MapUtils final {
public:
  MapUtils() = delete;

  // A copy of `map`, in the same order, without its null entries; nested maps
  // are cleaned the same way, lists are kept as they are. A value that is not
  // a map is returned unchanged.
  [[nodiscard]] static Json removeNull(const Json& map);
};

}  // namespace qorvi::app_core
