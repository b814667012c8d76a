// One chip of a chip group: the label shown, the value reported when it is
// chosen, its font size and, for multi-choice chips, whether it is ticked.
#pragma once

#include "app/core/enums/filter_enums.h"

#include <QString>
#include <QVector>
#include <algorithm>
#include <optional>

namespace qorvi::ui {

struct ButtonConfig {
  QString label;
  QString value;
  // 12 when not given.
  std::optional<int> fontSize;
  // Read only by multi-choice groups; none counts as inactive.
  std::optional<core::MultiChoiceState> state;

  [[nodiscard]] int fontSizeOr(int fallback) const { return fontSize.value_or(fallback); }
  [[nodiscard]] bool isActive() const { return state.value_or(core::MultiChoiceState::inactive) == core::MultiChoiceState::active; }

  friend bool operator==(const ButtonConfig&, const ButtonConfig&) = default;
};

// The index of the first chip reporting `value`, or -1.
[[nodiscard]] inline int chipIndexOf(const QVector<ButtonConfig>& chips, const QString& value) {
  const auto it =
      std::find_if(chips.cbegin(), chips.cend(), [&value](const ButtonConfig& c) { return c.value == value; });
  return it == chips.cend() ? -1 : static_cast<int>(it - chips.cbegin());
}

}  // namespace qorvi::ui
