// The depth the trade panel's order book shows: the panel's own permitted
// level. The trade panel's view model offers one in its provider scope; an
// order book of the trade layout without one shows five levels.
#pragma once

#include "app/core/profile/app_profile.h"

#include <optional>

namespace qorvi::module::handicap {

class TradeDepthSource {
public:
  virtual ~TradeDepthSource() = default;
  // None while the panel has not resolved its permission.
  [[nodiscard]] virtual std::optional<profile::Level> permissionLevel() const = 0;
};

}  // namespace qorvi::module::handicap
