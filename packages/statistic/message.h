// The kind-specific part of a usage record: each message gives the map that
// goes under the record's "detail".
#pragma once

#include "json/json.h"

namespace qorvi::statistic {

class Message {
public:
  virtual ~Message() = default;
  [[nodiscard]] virtual Json toMap() const = 0;
};

}  // namespace qorvi::statistic
