#include "ccview/cc_layout_config.h"

#include "ccview/cc_convert.h"

#include <functional>

namespace qorvi::ccview {

CCLayoutConfig CCLayoutConfig::fromJson(const Json& json) {
  CCLayoutConfig config;
  config.offsetX = convert::asDouble(json, "offsetX");
  config.offsetY = convert::asDouble(json, "offsetY");
  config.isLocked = convert::asBool(json, "isLocked");
  return config;
}

Json CCLayoutConfig::toJson() const {
  Json json = Json::object();
  json["offsetX"] = offsetX;
  json["offsetY"] = offsetY;
  json["isLocked"] = isLocked;
  return json;
}

QString CCLayoutConfig::toString() const {
  return QStringLiteral("Offset x: ") + convert::realText(offsetX) + QStringLiteral(", y: ") +
         convert::realText(offsetY) + QStringLiteral(", isLocked: ") +
         (isLocked ? QStringLiteral("true") : QStringLiteral("false"));
}

std::size_t CCLayoutConfig::hash() const {
  return std::hash<double>()(offsetX) ^ (std::hash<double>()(offsetY) << 1) ^ (std::hash<bool>()(isLocked) << 2);
}

}  // namespace qorvi::ccview
