// A key combination the registry refuses, for the operating systems it lists.
#pragma once

#include "hot_keys/hot_key.h"

#include <QStringList>

namespace qorvi::hot_keys {

class KeyCompose final {
public:
  KeyCompose() = default;
  KeyCompose(std::optional<KeyCode> keyCode, KeyModifiers modifiers, bool forAnyModifier, QStringList platforms)
      : keyCode(keyCode), modifiers(std::move(modifiers)), forAnyModifier(forAnyModifier), platforms(std::move(platforms)) {}

  std::optional<KeyCode> keyCode;
  KeyModifiers modifiers;
  bool forAnyModifier = false;
  QStringList platforms;  // operating-system names: "windows", "macos", "linux"

  // The name of the running operating system as `platforms` spells it.
  [[nodiscard]] static QString currentPlatform();
  // Whether the running operating system is among `platforms`.
  [[nodiscard]] bool matchPlatform() const;
  // Same key and either any modifiers or the same modifier set, on a listed system.
  [[nodiscard]] bool matches(const std::optional<KeyCode>& code, const std::optional<KeyModifiers>& mods) const;

  [[nodiscard]] Json toJson() const;
  // Key-code and modifier names read as for a HotKey (an unknown key-code
  // name throws UnknownKeyCodeError).
  [[nodiscard]] static KeyCompose fromJson(const Json& json);

  friend bool operator==(const KeyCompose&, const KeyCompose&) = default;
};

}  // namespace qorvi::hot_keys
