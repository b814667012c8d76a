// The envelope of a layout template file: the exported document as JSON
// text, its MD5, the export time and the build that wrote it. Files of a
// build number above this build's are "newer".
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::module::custom {

// This build's template version: the integer of the build number text.
[[nodiscard]] int ccCurrentVersion();

struct CustomExportConfig {
  QString content;
  QString contentMd5;
  qint64 timeStamp = 0;
  QString appBuildString;
  qint64 appBuildNumber = 0;

  // The envelope of `content` now, written by this build with `version`.
  [[nodiscard]] static CustomExportConfig of(int version, QString content);
  // Tolerant: missing or ill-typed values read "" or 0; anything but an
  // object reads every default.
  [[nodiscard]] static CustomExportConfig fromJson(const Json& json);
  // {"content", "contentMd5", "timeStamp", "appBuildString", "appBuildNumber"}, in that order.
  [[nodiscard]] Json toJson() const;
  // The lower-case hex MD5 of the content's UTF-8 equals "contentMd5" exactly.
  [[nodiscard]] bool verifyContent() const;
  [[nodiscard]] bool isNewer() const { return appBuildNumber > ccCurrentVersion(); }
};

}  // namespace qorvi::module::custom
