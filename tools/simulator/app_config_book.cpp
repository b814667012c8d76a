#include "simulator/app_config_book.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

QString bannerPath(int banner, bool dark) {
  return QStringLiteral("/static/ipo/banner_%1%2.png").arg(banner).arg(dark ? QStringLiteral("_dark") : QString());
}

// The profile tab's quick entries as the broker configures them: the
// terminal's own row of four, each with its click record.
Json profileEntrances() {
  const auto entry = [](const char* action, const char* route, const char* functionId, const char* picture,
                        const char* cn, const char* hk, const char* en, const char* key, const char* element) {
    return Json{{"img", std::string("assets/images/[theme]/") + picture},
                {"route", route ? Json(route) : Json(nullptr)},
                {"title", cn},
                {"titleCn", cn},
                {"titleHk", hk},
                {"titleEn", en},
                {"action", action},
                {"functionId", functionId ? Json(functionId) : Json(nullptr)},
                {"trackInfo", Json{{"page", "main2/profile_tab"}, {"element", element}, {"key", key}}}};
  };
  return Json::array({Json::array({
      entry("callFunction", nullptr, "profile_activity_center", "profile_entry_events.png", "活动中心", "活動中心",
            "Activity Center", "promotionCenter", "活动中心"),
      entry("jumpRouter", "/quotes/right-market", nullptr, "profile_entry_market.png", "我的行情", "我的行情", "My Market",
            "myMarket", "我的行情"),
      entry("jumpRouter", "/main/online-service", nullptr, "profile_entry_online.png", "在线客服", "在線客服",
            "Online Service", "onLineService", "在线客服"),
      entry("callFunction", nullptr, "profile_invite_register", "profile_entry_invite.png", "在线开户", "在線開戶",
            "Create Account", "inviteRegister", "在线开户_个人中心Banner"),
  })});
}

}  // namespace

void AppConfigBook::setAppConfig(const Json& configs) { _appConfig = configs; }

Json AppConfigBook::ipoBanners(const QUrl& webBase) {
  const auto at = [&webBase](const QString& path) {
    QUrl url = webBase;
    url.setPath(path);
    return url.toString().toStdString();
  };
  Json banners = Json::array();
  for (int banner = 1; banner <= 2; ++banner) {
    banners.push_back(Json{{"action", "web"},
                           {"img", at(bannerPath(banner, false))},
                           {"imgDark", at(bannerPath(banner, true))},
                           {"length", 600},
                           {"route", at(QStringLiteral("/ipo/guide/%1.html").arg(banner))},
                           {"title", "新股认购指南"},
                           {"width", 1200}});
  }
  return banners;
}

QByteArray AppConfigBook::bannerPng(int banner, bool dark) {
  static QMutex lock;
  static QHash<int, QByteArray> made;
  const int key = banner * 2 + (dark ? 1 : 0);
  const QMutexLocker locked(&lock);
  if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
  // A diagonal wash in the banner's colour with a lighter band across it;
  // drawn pixel by pixel, so no font or painter is needed.
  const QColor from = banner == 1 ? QColor(dark ? 0x1B2A4A : 0x2E86DE) : QColor(dark ? 0x4A2A1B : 0xE8873A);
  const QColor to = dark ? QColor(0x101418) : QColor(0xFFFFFF);
  QImage image(1200, 600, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double t = std::clamp((x / 1200.0 + y / 600.0) / 2.0, 0.0, 1.0);
      const bool band = std::abs((x - 2 * y) % 400) < 60;
      const double mix = band ? t * 0.6 : t * 0.85;
      line[x] = qRgb(int(from.red() + (to.red() - from.red()) * mix), int(from.green() + (to.green() - from.green()) * mix),
                     int(from.blue() + (to.blue() - from.blue()) * mix));
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  made.insert(key, png);
  return png;
}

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
  if (type.isEmpty()) {
    if (_appConfig) return HttpReply::success(Json{{"configs", *_appConfig}});
    Json configs = Json::object();
    if (_webBase) configs["ipoCenterTopBannaer"] = ipoBanners(_webBase());
    configs["profileFastEntranceConfig"] = profileEntrances();
    return HttpReply::success(Json{{"configs", configs}});
  }
  if (type == u"7") return HttpReply::success(Json{{"configs", _popTips}});
  if (type != u"6") return HttpReply::failure(QStringLiteral("400"), QStringLiteral("unknown type ") + type);
  if (code.isEmpty() || !_documents.is_object()) return HttpReply::success(Json{{"configs", _documents}});
  Json configs = Json::object();
  const auto it = _documents.find(code.toStdString());
  if (it != _documents.end()) configs[it.key()] = *it;
  return HttpReply::success(Json{{"configs", configs}});
}

void AppConfigBook::install(const RouteAdder& add, std::function<QUrl()> webBase) {
  _webBase = std::move(webBase);
  add(Service::api, QLatin1String(kAppConfigPath), [this](const RecordedRequest& r) { return answer(r); });
  if (!_webBase) return;
  for (int banner = 1; banner <= 2; ++banner) {
    for (const bool dark : {false, true}) {
      add(Service::web, bannerPath(banner, dark), [banner, dark](const RecordedRequest&) {
        return HttpReply::raw(200, bannerPng(banner, dark), "image/png");
      });
    }
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>新股认购指南</title></head>"
                                        "<body><h1>新股认购指南</h1><p>认购前请阅读招股书，了解认购方式、费用与中签规则。</p></body></html>");
    add(Service::web, QStringLiteral("/ipo/guide/%1.html").arg(banner), [page](const RecordedRequest&) {
      return HttpReply::raw(200, page.toUtf8(), "text/html;charset=UTF-8");
    });
  }
}

}  // namespace qorvi::sim
