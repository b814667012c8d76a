#include "json/json.h"

namespace qorvi::json {

std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

QByteArray toBytes(const Json& value) {
  const std::string text = dump(value);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(const Json& value) { return QString::fromStdString(dump(value)); }

std::optional<Json> parse(QByteArrayView text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    return std::nullopt;
  }
  return j;
}

std::optional<Json> parse(const std::string& text) { return parse(QByteArrayView(text.data(), qsizetype(text.size()))); }

}  // namespace qorvi::json
