#include "app/module/main/upgrade/app_upgrade_model.h"

#include <stdexcept>

namespace qorvi::upgrade {

namespace {

std::optional<QString> readString(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
  return QString::fromStdString(it->get<std::string>());
}

Json writeString(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

}  // namespace

std::optional<qint64> parseVersionNumber(const QString& text) {
  const QString t = text;
  if (t.isEmpty()) return std::nullopt;
  const qsizetype start = t.startsWith(u'-') ? 1 : 0;
  if (start == t.size()) return std::nullopt;
  for (qsizetype i = start; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

AppUpgradeModel AppUpgradeModel::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("the offer is not a map");
  AppUpgradeModel m;
  m.downloadUrl = readString(json, "downloadUrl");
  m.remark = readString(json, "remark");
  m.name = readString(json, "name");
  m.versionName = readString(json, "versionName");
  m.versionNo = readString(json, "versionNo");
  if (const auto it = json.find("upgrade"); it != json.end() && !it->is_null()) {
    if (!it->is_boolean()) throw std::invalid_argument("\"upgrade\" is not a bool");
    m.upgrade = it->get<bool>();
  }
  if (const auto it = json.find("upgradeWay"); it != json.end() && !it->is_null()) {
    if (!it->is_number_integer()) throw std::invalid_argument("\"upgradeWay\" is not an integer");
    const auto way = it->get<qint64>();
    if (way < 0 || way > 2) {
      throw std::invalid_argument("`" + std::to_string(way) + "` is not one of the supported values: 0, 1, 2");
    }
    m.upgradeWay = static_cast<UpgradeType>(way);
  }
  return m;
}

Json AppUpgradeModel::toJson() const {
  Json j = Json::object();
  j["downloadUrl"] = writeString(downloadUrl);
  j["remark"] = writeString(remark);
  j["name"] = writeString(name);
  j["versionName"] = writeString(versionName);
  j["versionNo"] = writeString(versionNo);
  j["upgrade"] = upgrade ? Json(*upgrade) : Json(nullptr);
  j["upgradeWay"] = upgradeWay ? Json(static_cast<int>(*upgradeWay)) : Json(nullptr);
  return j;
}

std::optional<qint64> AppUpgradeModel::versionNumber() const {
  return versionNo ? parseVersionNumber(*versionNo) : std::nullopt;
}

}  // namespace qorvi::upgrade
