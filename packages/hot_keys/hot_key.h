// One hot-key binding as plain data: the action id, where it fires, one key
// and a set of modifiers. Its JSON form crosses window engines and is stored
// per user, so keys and values are fixed.
#pragma once

#include "hot_keys/key_code.h"
#include "hot_keys/key_modifier.h"
#include "json/json.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::hot_keys {

enum class HotKeyScope : quint8 {
  inAPP,   // matched against the key events of its own window engine
  system,  // grabbed system-wide through the native plug-in
};

[[nodiscard]] QString scopeName(HotKeyScope scope);
// "HotKeyScope.system".
[[nodiscard]] QString textOf(HotKeyScope scope);

// The process-wide rule giving a binding its scope when it is made without
// one. Without a rule every such binding is in-application.
using ScopeRule = std::function<HotKeyScope(const QString& id)>;
void setScopeRule(ScopeRule rule);
[[nodiscard]] HotKeyScope scopeByRule(const QString& id);

using KeyModifiers = std::vector<KeyModifier>;

class HotKey final {
public:
  // Without a scope the process-wide rule decides, now: the scope of a
  // binding never changes afterwards.
  explicit HotKey(QString id, std::optional<KeyCode> keyCode = std::nullopt,
                  std::optional<KeyModifiers> modifiers = std::nullopt,
                  std::optional<HotKeyScope> scope = std::nullopt);

  [[nodiscard]] const QString& id() const { return _id; }
  [[nodiscard]] HotKeyScope scope() const { return _scope; }
  // Absent for a cleared binding.
  [[nodiscard]] const std::optional<KeyCode>& keyCode() const { return _keyCode; }
  // Compared as a set everywhere; the order only shapes the label.
  [[nodiscard]] const std::optional<KeyModifiers>& modifiers() const { return _modifiers; }

  [[nodiscard]] bool hasModifiers() const { return _modifiers && !_modifiers->empty(); }
  // The modifiers as one set (an absent list is empty).
  [[nodiscard]] bool sameModifiers(const std::optional<KeyModifiers>& other) const;
  // "Ctrl + Alt + 1"; none for a cleared binding.
  [[nodiscard]] std::optional<QString> keyLabel() const;

  // {"id", "scope", "keyCode"?, "modifiers"?} in this order.
  [[nodiscard]] Json toJson() const;
  // Missing "id" reads "", unknown scope texts follow the scope rule, unknown
  // modifier names are dropped; an unknown key-code name throws
  // UnknownKeyCodeError. Anything but a map reads as an empty map.
  [[nodiscard]] static HotKey fromJson(const Json& json);

  friend bool operator==(const HotKey& a, const HotKey& b);

private:
  QString _id;
  HotKeyScope _scope;
  std::optional<KeyCode> _keyCode;
  std::optional<KeyModifiers> _modifiers;
};

// Whether two modifier lists hold the same set (absent counts as empty).
[[nodiscard]] bool sameModifierSet(const std::optional<KeyModifiers>& a, const std::optional<KeyModifiers>& b);
// Names of modifiers in list order; names that no value bears are dropped.
[[nodiscard]] KeyModifiers modifiersFromJson(const Json& list);
[[nodiscard]] Json modifiersToJson(const KeyModifiers& modifiers);

}  // namespace qorvi::hot_keys
