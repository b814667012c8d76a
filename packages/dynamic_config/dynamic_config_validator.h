// The checks of pushed configuration messages: whether a change notice
// concerns this terminal, and the preview procedure (check, report to the
// configuration service, apply only what passed and was reported).
#pragma once

#include "dynamic_config/config_models.h"
#include "expected/expected.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace qorvi::dynamic_config {

class DynamicConfigManager;

class DynamicConfigValidator final {
public:
  // (configuration code, outcome) → whether the report was delivered.
  using ReportCallback = std::function<QCoro::Task<bool>(QString code, ConfigPreviewStatus status)>;

  enum class PreviewOutcome {
    dropped,   // not checked or not reportable: nothing reported, nothing changed
    reported,  // reported, not applied (failed check, undelivered report, user gone)
    refused,   // passed and reported, but the processor refused the content
    applied,
  };

  // True when the notice names a registered code, this platform and a range
  // holding the version code. An error when it must be dropped unchecked (no
  // range list, a range that is not an object, a version code that is not a number).
  [[nodiscard]] static Expected<bool, QString> singleChangeConfigValid(const Json& extras, const QStringList& codes,
                                                                       const QString& platform,
                                                                       const QString& versionCode);

  // The preview's check and its response text; an error when it must be
  // dropped unreported. `now` gives the response's local time.
  [[nodiscard]] static Expected<ConfigPreviewStatus, QString> previewConfigInfoValid(
      const Json& extras, const QString& code, const QString& device, int configType, const QString& platform,
      const QString& uid, const QString& versionCode, const QDateTime& now);

  // The preview procedure on `manager`. `stillApplies`, asked after the
  // report returns, lets the caller refuse a preview whose user has left.
  [[nodiscard]] static QCoro::Task<PreviewOutcome> onPreviewConfig(DynamicConfigManager& manager, Json message,
                                                                   ReportCallback report, QString uid,
                                                                   std::function<bool()> stillApplies = {});
};

}  // namespace qorvi::dynamic_config
