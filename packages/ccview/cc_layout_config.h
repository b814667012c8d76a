// The record of one canvas: its offset (stored, not read by the canvas) and
// its lock. While locked no card can be added, removed, moved or resized.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstddef>

namespace qorvi::ccview {

struct CCLayoutConfig {
  double offsetX = 0;
  double offsetY = 0;
  bool isLocked = false;

  // Reads {"offsetX", "offsetY", "isLocked"}; a value that is not an object reads as a new canvas.
  [[nodiscard]] static CCLayoutConfig fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] CCLayoutConfig copy() const { return *this; }

  // "Offset x: 0.0, y: 0.0, isLocked: false"
  [[nodiscard]] QString toString() const;
  [[nodiscard]] std::size_t hash() const;

  friend bool operator==(const CCLayoutConfig&, const CCLayoutConfig&) = default;
};

}  // namespace qorvi::ccview
