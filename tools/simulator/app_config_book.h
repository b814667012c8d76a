// The application and document configuration of the broker API, one path
// answered by the body's "type" and "code":
//   kAppConfigPath  POST {"type": "", "code": ""} -> {"configs": the application configuration}
//                   POST {"type": "6", "code": id} -> {"configs": {id: document}} ({} for an
//                        unknown id; every document for an empty code)
//                   POST {"type": "7", "code": ""} -> {"configs": the grey-market tips' configs}
// Any other type is refused with code "400". Everything is empty until a test
// sets it; the path is keyed for any service, so route() or enqueue() (a
// failure, a delay) replaces or precedes it.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QString>
#include <functional>

namespace qorvi::sim {

inline constexpr char kAppConfigPath[] = "/sys/appConfig";

class AppConfigBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  // The "configs" of type "" (any JSON value, to test a wrong kind).
  void setAppConfig(const Json& configs);
  // One document set (keys "0", "1", "2") under its id; null removes it.
  void setDocument(const QString& id, const Json& set);
  // The "configs" of type "6" as a whole, for answers the documents' keys
  // cannot express (order, foreign keys, wrong kinds).
  void setDocuments(const Json& configs);
  // The "configs" of type "7"; normally {"greyMarketPopTips": set}.
  void setPopTipsConfig(const Json& configs);

  [[nodiscard]] HttpReply answer(const RecordedRequest& request) const;
  void install(const RouteAdder& add);

private:
  Json _appConfig = Json::object();
  Json _documents = Json::object();
  Json _popTips = Json::object();
};

}  // namespace qorvi::sim
