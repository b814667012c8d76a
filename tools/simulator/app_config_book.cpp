#include "simulator/app_config_book.h"

namespace qorvi::sim {

void AppConfigBook::setAppConfig(const Json& configs) { _appConfig = configs; }

void AppConfigBook::setDocument(const QString& id, const Json& set) {
  if (!_documents.is_object()) _documents = Json::object();
  if (set.is_null()) {
    _documents.erase(id.toStdString());
  } else {
    _documents[id.toStdString()] = set;
  }
}

void AppConfigBook::setDocuments(const Json& configs) { _documents = configs; }

void AppConfigBook::setPopTipsConfig(const Json& configs) { _popTips = configs; }

HttpReply AppConfigBook::answer(const RecordedRequest& request) const {
  const Json body = request.json().value_or(Json::object());
  const auto field = [&body](const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? json::qstr(*it) : QString();
  };
  const QString type = field("type");
  const QString code = field("code");
  if (type.isEmpty()) return HttpReply::success(Json{{"configs", _appConfig}});
  if (type == u"7") return HttpReply::success(Json{{"configs", _popTips}});
  if (type != u"6") return HttpReply::failure(QStringLiteral("400"), QStringLiteral("unknown type ") + type);
  if (code.isEmpty() || !_documents.is_object()) return HttpReply::success(Json{{"configs", _documents}});
  Json configs = Json::object();
  const auto it = _documents.find(code.toStdString());
  if (it != _documents.end()) configs[it.key()] = *it;
  return HttpReply::success(Json{{"configs", configs}});
}

void AppConfigBook::install(const RouteAdder& add) {
  add(Service::api, QLatin1String(kAppConfigPath), [this](const RecordedRequest& r) { return answer(r); });
}

}  // namespace qorvi::sim
