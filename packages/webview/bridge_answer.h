// How a bridge call is answered: a handler's text, whole number, real number
// or truth value goes back to the page unchanged; anything else as its compact
// JSON text. Refusals are answers too, compact, "status" before "message".
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::webview {

inline constexpr char kNoPermission[] = "no permission";
inline constexpr char kNotImplemented[] = "Not Implemented";
inline constexpr char kNoRootContext[] = "please inject windowWebViewInitialBuilder in main app";
inline constexpr char kInvalidTextureId[] = "textureId is null or invalid";

// The answer for a handler's result.
[[nodiscard]] Json bridgeAnswerOf(const Json& result);
// {"status":1,"message":<message>} as compact JSON text.
[[nodiscard]] Json bridgeRefusal(const QString& message);

}  // namespace qorvi::webview
