// Writers of the optional fields of the IPO records: an absent value is null.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo::detail {

[[nodiscard]] inline Json orNull(const std::optional<QString>& v) {
  return v ? Json(v->toStdString()) : Json(nullptr);
}
[[nodiscard]] inline Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
[[nodiscard]] inline Json orNull(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace qorvi::module::ipo::detail
