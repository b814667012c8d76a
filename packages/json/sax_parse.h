// JSON text read as the general parser's events, for readers that build no
// value of their own (a large share read straight into its own form).
#pragma once

#include "json/json.h"

#include <QByteArrayView>
#include <functional>

namespace qorvi::json {

// Reads `text` into `sax` as the events Json::sax_parse gives for it (strict,
// no comments). The plain common case (strings without escapes, integers of
// at most 18 digits, nesting within kMaxDepth) is read by a reader of its
// own, several times faster; anything else calls `restart` — the handler
// drops what it got — and the general parser reads the text from its start,
// its errors reaching sax.parse_error. Deeper nesting is the handler's to
// refuse. False when the text is not one JSON value or the handler stopped.
[[nodiscard]] bool saxParse(QByteArrayView text, nlohmann::json_sax<Json>& sax, const std::function<void()>& restart);

}  // namespace qorvi::json
