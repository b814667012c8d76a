// The two messages that cross windows: a method (answered) and an event (not
// answered). Both travel as JSON maps {"name", "data", "group"}.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::window {

struct WMethod {
  QString name;
  QString group;
  // Any value the channel carries; null when the method takes none.
  Json data;

  // {"name", "data", "group"}; data is written as it is, null included.
  [[nodiscard]] Json toJson() const;
  // Tolerant: a missing or unusable name or group reads as "", numbers and
  // flags as their text; data is taken unchanged.
  [[nodiscard]] static WMethod fromJson(const Json& json);
};

struct WEvent {
  QString name;
  QString group;
  Json data;

  // {"name", "data", "group"}; a null data is written as "" so that every
  // receiver gets a value.
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] static WEvent fromJson(const Json& json);
};

}  // namespace qorvi::window
