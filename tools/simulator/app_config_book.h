// The application and document configuration of the broker API, one path
// answered by the body's "type" and "code":
//   kAppConfigPath  POST {"type": "", "code": ""} -> {"configs": the application configuration}
//                   POST {"type": "6", "code": id} -> {"configs": {id: document}} ({} for an
//                        unknown id; every document for an empty code)
//                   POST {"type": "7", "code": ""} -> {"configs": the grey-market tips' configs}
// Any other type is refused with code "400". The application configuration
// holds the IPO centre's two banners ("ipoCenterTopBannaer": 1200 × 600
// pictures for the light and the dark themes on the web service, each with
// an https page to open and the title "新股认购指南") until a test sets its
// own; everything else is empty. The path is keyed for any service, so
// route() or enqueue() (a failure, a delay) replaces or precedes it.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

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
  // `webBase`: where the banner pictures are served (the web service).
  void install(const RouteAdder& add, std::function<QUrl()> webBase = {});

  // The two banners over pictures under `webBase`.
  [[nodiscard]] static Json ipoBanners(const QUrl& webBase);
  // A 1200 × 600 PNG of banner 1 or 2, light or dark.
  [[nodiscard]] static QByteArray bannerPng(int banner, bool dark);

private:
  // None: the default configuration with the banners.
  std::optional<Json> _appConfig;
  std::function<QUrl()> _webBase;
  Json _documents = Json::object();
  Json _popTips = Json::object();
};

}  // namespace qorvi::sim
