// The library's JSON records: the server's record of one item, the cache
// entry, a version range and the outcome of a preview check.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>

namespace qorvi::dynamic_config {

// One cached item: the content exactly as the server sent it, the build that
// wrote it and when.
struct ConfigCacheModel {
  QString content;
  QString appBuildNumber;
  std::int64_t timeStamp = 0;

  // A missing text reads as empty, a missing number as 0.
  [[nodiscard]] static ConfigCacheModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

// The server's record of one configuration item.
struct ConfigBaseModel {
  std::int64_t approvalStatus = 0;
  std::int64_t area = 0;
  QString configCode;
  std::int64_t configId = 0;
  QString configName;
  std::int64_t configType = 0;
  std::int64_t createTime = 0;
  // The item's content: JSON text whose shape the processor defines.
  QString defaultConfigContent;
  std::int64_t framework = 0;
  QString groupId;
  QString market;
  // -1 when the record names none.
  std::int64_t platform = -1;
  std::int64_t status = 0;
  std::int64_t versionEnd = 0;
  std::int64_t versionStart = 0;

  // Lenient: missing texts read as empty, missing numbers as 0.
  [[nodiscard]] static ConfigBaseModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

// One range of app build numbers, both ends included.
struct Version {
  std::int64_t versionStart = 0;
  std::int64_t versionEnd = 0;

  [[nodiscard]] static Version fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] bool contains(std::int64_t code) const { return versionStart <= code && code <= versionEnd; }
};

// The outcome of a preview check, as reported to the configuration service.
struct ConfigPreviewStatus {
  std::int64_t previewLogId = 0;
  QString device;
  // "1" passed, "2" failed.
  QString status;
  QString uid;
  QString response;

  [[nodiscard]] bool passed() const { return status == QLatin1String("1"); }
  // The report's body: "previewLogId", "status", "device", "uid", "response".
  [[nodiscard]] Json toReportJson() const;
};

}  // namespace qorvi::dynamic_config
