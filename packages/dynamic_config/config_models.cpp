#include "dynamic_config/config_models.h"

#include "safe_convert/map_extensions.h"

namespace qorvi::dynamic_config {

namespace sc = safe_convert;

ConfigCacheModel ConfigCacheModel::fromJson(const Json& json) {
  ConfigCacheModel m;
  m.content = sc::getString(json, "content");
  m.appBuildNumber = sc::getString(json, "appBuildNumber");
  m.timeStamp = sc::getInt(json, "timeStamp", 0);
  return m;
}

Json ConfigCacheModel::toJson() const {
  return Json{{"content", json::str(content)}, {"appBuildNumber", json::str(appBuildNumber)}, {"timeStamp", timeStamp}};
}

ConfigBaseModel ConfigBaseModel::fromJson(const Json& json) {
  ConfigBaseModel m;
  m.approvalStatus = sc::getInt(json, "approvalStatus", 0);
  m.area = sc::getInt(json, "area", 0);
  m.configCode = sc::getString(json, "configCode");
  m.configId = sc::getInt(json, "configId", 0);
  m.configName = sc::getString(json, "configName");
  m.configType = sc::getInt(json, "configType", 0);
  m.createTime = sc::getInt(json, "createTime", 0);
  m.defaultConfigContent = sc::getString(json, "defaultConfigContent");
  m.framework = sc::getInt(json, "framework", 0);
  m.groupId = sc::getString(json, "groupId");
  m.market = sc::getString(json, "market");
  m.platform = sc::getInt(json, "platform", -1);
  m.status = sc::getInt(json, "status", 0);
  m.versionEnd = sc::getInt(json, "versionEnd", 0);
  m.versionStart = sc::getInt(json, "versionStart", 0);
  return m;
}

Json ConfigBaseModel::toJson() const {
  return Json{{"approvalStatus", approvalStatus},
              {"area", area},
              {"configCode", json::str(configCode)},
              {"configId", configId},
              {"configName", json::str(configName)},
              {"configType", configType},
              {"createTime", createTime},
              {"defaultConfigContent", json::str(defaultConfigContent)},
              {"framework", framework},
              {"groupId", json::str(groupId)},
              {"market", json::str(market)},
              {"platform", platform},
              {"status", status},
              {"versionEnd", versionEnd},
              {"versionStart", versionStart}};
}

Version Version::fromJson(const Json& json) {
  return Version{sc::getInt(json, "versionStart", 0), sc::getInt(json, "versionEnd", 0)};
}

Json Version::toJson() const { return Json{{"versionStart", versionStart}, {"versionEnd", versionEnd}}; }

Json ConfigPreviewStatus::toReportJson() const {
  return Json{{"previewLogId", previewLogId},
              {"status", json::str(status)},
              {"device", json::str(device)},
              {"uid", json::str(uid)},
              {"response", json::str(response)}};
}

}  // namespace qorvi::dynamic_config
