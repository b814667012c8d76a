#include "simulator/i18n_config_book.h"

namespace qorvi::sim {

void I18nConfigBook::setChanges(const Json& changes) { _changes = changes; }

void I18nConfigBook::clearChanges() { _changes.reset(); }

HttpReply I18nConfigBook::answer(const RecordedRequest& request) {
  std::optional<qint64> asked;
  if (const std::optional<Json> body = request.json(); body && body->is_object()) {
    if (auto it = body->find("timestamp"); it != body->end() && it->is_number_integer()) asked = it->get<qint64>();
  }
  _timestamps.append(asked);
  if (_changes) return _changes->is_null() ? HttpReply::success() : HttpReply::success(*_changes);
  Json echo{{"grayUser", false}, {"delete", Json::array()}, {"update", Json::object()}};
  echo["timestamp"] = asked ? Json(*asked) : Json();
  return HttpReply::success(echo);
}

void I18nConfigBook::install(const RouteAdder& add) {
  add(Service::api, QLatin1String(kI18nConfigPath), [this](const RecordedRequest& r) { return answer(r); });
}

}  // namespace qorvi::sim
