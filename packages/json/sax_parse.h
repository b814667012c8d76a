// JSON text read as the general parser's events, for readers that build no
// value of their own (a large share read straight into its own form).
#pragma once

#include "json/json.h"

#include <QByteArrayView>
#include <functional>
#include <string>
#include <string_view>

namespace qorvi::json {

// A handler that takes keys and strings as views of the text where it can:
// the plain road hands them over without a copy each, the general parser's
// road through key() and string() as usual. By default a view is copied and
// handed on to those.
class ViewSax : public nlohmann::json_sax<Json> {
public:
  virtual bool stringView(std::string_view v) {
    std::string s(v);
    return string(s);
  }
  virtual bool keyView(std::string_view v) {
    std::string s(v);
    return key(s);
  }
};

// Reads `text` into `sax` as the events Json::sax_parse gives for it (strict,
// no comments). The plain common case (strings without escapes, integers of
// at most 18 digits, nesting within kMaxDepth) is read by a reader of its
// own, several times faster; anything else calls `restart` — the handler
// drops what it got — and the general parser reads the text from its start,
// its errors reaching sax.parse_error. Deeper nesting is the handler's to
// refuse. False when the text is not one JSON value or the handler stopped.
[[nodiscard]] bool saxParse(QByteArrayView text, nlohmann::json_sax<Json>& sax, const std::function<void()>& restart);

}  // namespace qorvi::json
