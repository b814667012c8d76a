#include "app/module/custom/template/custom_export_config.h"

#include "ccview/cc_convert.h"
#include "clock/clock.h"
#include "qorvi_version.h"
#include "safe_convert/map_extensions.h"
#include "security/security_utils.h"

namespace qorvi::module::custom {

int ccCurrentVersion() {
  bool ok = false;
  const int version = QString::fromLatin1(config::kVersionNumberText).toInt(&ok);
  return ok ? version : 1;
}

CustomExportConfig CustomExportConfig::of(int version, QString content) {
  CustomExportConfig config;
  config.contentMd5 = security::SecurityUtils::md5Bytes(content.toUtf8());
  config.content = std::move(content);
  config.timeStamp = clock::defaultClock().msSinceEpoch();
  config.appBuildString = QString::fromLatin1(config::kVersionLabel);
  config.appBuildNumber = version;
  return config;
}

CustomExportConfig CustomExportConfig::fromJson(const Json& json) {
  CustomExportConfig config;
  if (!json.is_object()) return config;
  config.content = ccview::convert::asString(json, "content");
  config.contentMd5 = ccview::convert::asString(json, "contentMd5");
  config.timeStamp = safe_convert::asInt(json, "timeStamp");
  config.appBuildString = ccview::convert::asString(json, "appBuildString");
  config.appBuildNumber = safe_convert::asInt(json, "appBuildNumber");
  return config;
}

Json CustomExportConfig::toJson() const {
  Json json = Json::object();
  json["content"] = content.toStdString();
  json["contentMd5"] = contentMd5.toStdString();
  json["timeStamp"] = timeStamp;
  json["appBuildString"] = appBuildString.toStdString();
  json["appBuildNumber"] = appBuildNumber;
  return json;
}

bool CustomExportConfig::verifyContent() const {
  return security::SecurityUtils::md5Bytes(content.toUtf8()) == contentMd5;
}

}  // namespace qorvi::module::custom
