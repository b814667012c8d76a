#include "app/providers/splash/splash_model.h"

#include "app/core/utils/safe_convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qorvi::splash {

namespace {

// A real as the server's own tools print it: 1280 reads "1280.0".
QString realText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value)) + QStringLiteral(".0");
  }
  return QString::number(value, 'g', 17);
}

}  // namespace

SplashModel SplashModel::fromJson(const Json& json) {
  SplashModel m;
  if (!json.is_object()) return m;
  m.img = core::asString(json, "img");
  m.route = core::asString(json, "route");
  const qint64 seconds = core::asInt(json, "displayTime", 3);
  m.displayTime = static_cast<int>(std::clamp<qint64>(seconds, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
  m.width = core::asDouble(json, "width");
  m.length = core::asDouble(json, "length");
  m.operateTime = core::asInt(json, "operateTime");
  m.localPath = core::asString(json, "localPath");
  return m;
}

Json SplashModel::toJson() const {
  Json json = Json::object();
  json["img"] = json::str(img);
  json["route"] = json::str(route);
  json["localPath"] = json::str(localPath);
  json["displayTime"] = displayTime;
  json["operateTime"] = operateTime;
  json["width"] = width;
  json["length"] = length;
  return json;
}

QString SplashModel::toString() const {
  return QStringLiteral("[SplashModel: operationTime: ") + QString::number(operateTime) + QStringLiteral(", width: ") +
         realText(width) + QStringLiteral("]");
}

}  // namespace qorvi::splash
