// The modifier keys of a hot key, in the order a recorded combination lists them.
#pragma once

#include "hot_keys/logical_key.h"

#include <QString>
#include <optional>
#include <span>

namespace qorvi::hot_keys {

enum class KeyModifier : quint8 { fn, shift, alt, control, meta };

class KeyModifierParser final {
public:
  // The value with exactly this name, or none; never fails.
  [[nodiscard]] static std::optional<KeyModifier> parse(QStringView name);
  [[nodiscard]] static QString name(KeyModifier modifier);
  // "KeyModifier.alt".
  [[nodiscard]] static QString textOf(KeyModifier modifier);
  [[nodiscard]] static QString keyLabel(KeyModifier modifier);
  // The modifier whose keys (either side) include this one, or none.
  [[nodiscard]] static std::optional<KeyModifier> fromLogicalKey(LogicalKey key);
  // The toolkit's flag of this modifier; none for fn, which the toolkit never
  // reports (a binding that needs fn never matches in the application).
  [[nodiscard]] static Qt::KeyboardModifier modifierKey(KeyModifier modifier);
  [[nodiscard]] static std::span<const KeyModifier> values();
};

}  // namespace qorvi::hot_keys
