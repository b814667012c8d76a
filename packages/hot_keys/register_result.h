// The outcome of registering a binding: success, or a refusal with its reason.
// Refusals are results, never exceptions.
#pragma once

#include "hot_keys/hot_key.h"
#include "hot_keys/key_compose.h"

namespace qorvi::hot_keys {

enum class FailedType : quint8 { repeat, unsupported, noResponse, errorHotkey, unknown };

[[nodiscard]] QString failedTypeName(FailedType type);
// "FailedType.repeat".
[[nodiscard]] QString textOf(FailedType type);

class RegisterResult final {
public:
  // A success.
  RegisterResult() = default;
  [[nodiscard]] static RegisterResult success() { return RegisterResult(); }
  [[nodiscard]] static RegisterResult failure(FailedType type, std::optional<HotKey> repeatedHotKey = std::nullopt,
                                              std::optional<KeyCompose> unsupportedKeyCompose = std::nullopt,
                                              std::optional<KeyCompose> noResponseKeyCompose = std::nullopt);

  [[nodiscard]] bool isSuccess() const { return _success; }
  [[nodiscard]] bool isFailure() const { return !_success; }

  // Failure details; meaningful only for a failure (look at type() first).
  [[nodiscard]] FailedType type() const { return _type; }
  [[nodiscard]] const std::optional<HotKey>& repeatedHotKey() const { return _repeatedHotKey; }
  [[nodiscard]] const std::optional<KeyCompose>& unsupportedKeyCompose() const { return _unsupported; }
  [[nodiscard]] const std::optional<KeyCompose>& noResponseKeyCompose() const { return _noResponse; }

  // Success: {"isSuccess": true}. Failure: "isSuccess" false, "type", then the
  // details that are present.
  [[nodiscard]] Json toJson() const;
  // A failure read back always carries all three details (empty ones for
  // missing keys); an unknown or missing type reads as `unknown`.
  [[nodiscard]] static RegisterResult fromJson(const Json& json);

private:
  bool _success = true;
  FailedType _type = FailedType::unknown;
  std::optional<HotKey> _repeatedHotKey;
  std::optional<KeyCompose> _unsupported;
  std::optional<KeyCompose> _noResponse;
};

}  // namespace qorvi::hot_keys
