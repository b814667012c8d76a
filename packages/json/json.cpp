#include "json/json.h"

namespace qorvi::json {

std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

QByteArray toBytes(const Json& value) {
  const std::string text = dump(value);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(const Json& value) { return QString::fromStdString(dump(value)); }

namespace {

// One pass over the bytes, outside strings, counting open brackets: cheaper
// than the parse it guards.
bool nestsDeeperThan(QByteArrayView text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> parse(QByteArrayView text) {
  if (nestsDeeperThan(text, kMaxDepth)) {
    return std::nullopt;
  }
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    return std::nullopt;
  }
  return j;
}

std::optional<Json> parse(const std::string& text) { return parse(QByteArrayView(text.data(), qsizetype(text.size()))); }

}  // namespace qorvi::json
