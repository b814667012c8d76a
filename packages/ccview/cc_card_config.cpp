#include "ccview/cc_card_config.h"

#include "app_core/log/qorv_log.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_convert.h"

#include <QHash>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>

namespace qorvi::ccview {

const std::array<const char*, 3> CCCardConfig::requireKeys{"id", "type", "zIndex"};
const std::array<const char*, 10> CCCardConfig::normalKeys{"x",        "y",         "width",     "height",  "minWidth",
                                                           "maxWidth", "minHeight", "maxHeight", "groupId", "data"};

namespace {

// A minimum size: the value when it is above 0, else the default.
double minimumOf(const Json& json, std::string_view key) {
  const double value = convert::getDouble(json, key);
  return value > 0 ? value : CCCardConfig::kDefaultMinSize;
}

// A width or height: 0 when missing or unreadable; a value that reads but is
// not finite or not above 0 takes the card's minimum, so no card is laid out
// inside out or infinitely wide.
double sizeOf(const Json& json, std::string_view key, double minimum) {
  const auto value = convert::readDouble(json, key);
  if (!value) return 0;
  return std::isfinite(*value) && *value > 0 ? *value : minimum;
}

void logUnreadableData(const CCCardConfig& config, const QString& why) {
  app_core::QORVLog::warning(QStringLiteral("CCCardConfig: card %1 of type %2: %3; it keeps its type's default data")
                                 .arg(config.id, config.type, why));
}

std::unique_ptr<CCCardData> buildData(const CCCardInfo::DataBuilder& builder, const Json& object) {
  return builder(object);
}

// Reads "data" with the type's builder. False when it cannot be read.
bool readData(CCCardConfig& config, const Json& json, CCReadMode mode, const CCCardInfo::DataBuilder& builder) {
  const Json* object = convert::asMap(json, "data");
  QString problem;
  if (object) {
    try {
      config.data = buildData(builder, *object);
      return true;
    } catch (const std::exception& e) {
      problem = QString::fromUtf8(e.what());
    } catch (...) {
      problem = QStringLiteral("its data could not be read");
    }
  } else {
    problem = QStringLiteral("\"data\" is no object");
  }
  if (mode == CCReadMode::templateFile) return false;
  logUnreadableData(config, problem);
  try {
    config.data = buildData(builder, Json::object());
  } catch (...) {
    config.data = nullptr;
  }
  return true;
}

template <class T>
void mix(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::optional<CCCardConfig> CCCardConfig::fromJson(const Json& json, int defaultZIndex, CCReadMode mode) {
  return fromJson(json, defaultZIndex, mode, CCCardManager::shared());
}

std::optional<CCCardConfig> CCCardConfig::fromJson(const Json& json, int defaultZIndex, CCReadMode mode,
                                                   const CCCardManager& registry) {
  if (!json.is_object()) return std::nullopt;
  CCCardConfig config;
  config.type = convert::asString(json, "type");
  config.id = convert::asString(json, "id");
  config.x = convert::asDouble(json, "x");
  config.y = convert::asDouble(json, "y");
  config.minWidth = minimumOf(json, "minWidth");
  config.minHeight = minimumOf(json, "minHeight");
  config.width = sizeOf(json, "width", config.minWidth);
  config.height = sizeOf(json, "height", config.minHeight);
  config.maxWidth = convert::getDouble(json, "maxWidth");
  config.maxHeight = convert::getDouble(json, "maxHeight");
  if (const CCCardInfo::DataBuilder builder = registry.dataBuilder(config.type)) {
    if (!readData(config, json, mode, builder)) return std::nullopt;
  } else if (const auto it = json.find("data"); it != json.end() && !it->is_null()) {
    config.data = std::make_unique<CCRawCardData>(*it);
  }
  config.zIndex = convert::asInt(json, "zIndex", defaultZIndex);
  const int group = convert::asInt(json, "groupId", 0);
  // The colour table has ten entries; an edited file must not index past it.
  config.groupId = group >= 0 && group <= kMaxGroup ? group : 0;
  return config;
}

Json CCCardConfig::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["type"] = type.toStdString();
  json["x"] = x;
  json["y"] = y;
  json["width"] = width;
  json["height"] = height;
  json["minWidth"] = minWidth;
  json["maxWidth"] = maxWidth ? Json(*maxWidth) : Json(nullptr);
  json["minHeight"] = minHeight;
  json["maxHeight"] = maxHeight ? Json(*maxHeight) : Json(nullptr);
  json["data"] = data ? data->toJson() : Json(nullptr);
  json["zIndex"] = zIndex;
  json["groupId"] = groupId;
  return json;
}

CCCardConfig CCCardConfig::resize(const CCResize& values) const {
  CCCardConfig next = *this;
  if (values.x) next.x = *values.x;
  if (values.y) next.y = *values.y;
  if (values.width) next.width = *values.width;
  if (values.height) next.height = *values.height;
  if (values.minHeight) next.minHeight = *values.minHeight;
  if (values.zIndex) next.zIndex = *values.zIndex;
  return next;
}

QString CCCardConfig::toString() const {
  using convert::realText;
  return QStringLiteral("CCCardConfig >> id : ") + id + QStringLiteral(", x: ") + realText(x) +
         QStringLiteral(", y ") + realText(y) + QStringLiteral(", zIndex: ") + QString::number(zIndex) +
         QStringLiteral(", width: ") + realText(width) + QStringLiteral(", height: ") + realText(height) +
         QStringLiteral(" group:") + QString::number(groupId);
}

std::size_t CCCardConfig::hash() const {
  std::size_t seed = qHash(id);
  mix(seed, x);
  mix(seed, y);
  mix(seed, zIndex);
  mix(seed, width);
  mix(seed, height);
  mix(seed, minWidth);
  mix(seed, maxWidth.value_or(std::numeric_limits<double>::lowest()));
  mix(seed, maxWidth.has_value());
  mix(seed, minHeight);
  mix(seed, maxHeight.value_or(std::numeric_limits<double>::lowest()));
  mix(seed, maxHeight.has_value());
  mix(seed, groupId);
  seed ^= qHash(type) + (seed << 6);
  mix(seed, data ? data->hash() : std::size_t(0));
  return seed;
}

bool operator==(const CCCardConfig& a, const CCCardConfig& b) {
  return a.id == b.id && a.x == b.x && a.y == b.y && a.zIndex == b.zIndex && a.width == b.width &&
         a.height == b.height && a.minWidth == b.minWidth && a.maxWidth == b.maxWidth && a.minHeight == b.minHeight &&
         a.maxHeight == b.maxHeight && a.type == b.type && a.data == b.data && a.groupId == b.groupId;
}

int nextZIndex(int zIndex) { return zIndex < std::numeric_limits<int>::max() ? zIndex + 1 : zIndex; }

}  // namespace qorvi::ccview
