#include "dynamic_config/dynamic_config_validator.h"

#include "dynamic_config/dynamic_config_manager.h"

#include "app_core/log/qorv_log.h"
#include "clock/clock.h"
#include "safe_convert/map_extensions.h"

namespace qorvi::dynamic_config {

using app_core::QORVLog;
namespace sc = safe_convert;

namespace {

// Whether the version code lies in one of the message's ranges.
Expected<bool, QString> inVersionRange(const Json& extras, const QString& versionCode) {
  const auto it = extras.find("versionRange");
  if (it == extras.end() || !it->is_array()) return QStringLiteral("versionRange missing");
  bool isNumber = false;
  const qint64 code = versionCode.toLongLong(&isNumber);
  if (!isNumber) return QStringLiteral("version code is not a number: ") + versionCode;
  bool inside = false;
  for (const Json& range : *it) {
    if (!range.is_object()) return QStringLiteral("versionRange entry is not an object");
    inside = inside || Version::fromJson(range).contains(code);
  }
  return inside;
}

}  // namespace

Expected<bool, QString> DynamicConfigValidator::singleChangeConfigValid(const Json& extras, const QStringList& codes,
                                                                        const QString& platform,
                                                                        const QString& versionCode) {
  if (!extras.is_object() || extras.empty() || !extras.contains("configCode")) return false;
  const QString code = sc::getString(extras, "configCode");
  if (!codes.contains(code)) {
    QORVLog::debug(code + QStringLiteral("变化了，但是该Code不在支持列表中"));
    return false;
  }
  const QString messagePlatform = sc::getString(extras, "platform");
  if (messagePlatform != platform) {
    QORVLog::debug(code + QStringLiteral("变化了，但是当前系统:") + platform + QStringLiteral("不支持，配置要求：") +
                   messagePlatform);
    return false;
  }
  const Expected<bool, QString> inside = inVersionRange(extras, versionCode);
  if (!inside) return inside.error();
  if (!*inside) {
    QORVLog::debug(code + QStringLiteral("变化了，但是当前App版本:") + QString::number(versionCode.toLongLong()) +
                   QStringLiteral("不支持，配置要求:") + json::toQString(extras.at("versionRange")));
    return false;
  }
  return true;
}

Expected<ConfigPreviewStatus, QString> DynamicConfigValidator::previewConfigInfoValid(
    const Json& extras, const QString& code, const QString& device, int configType, const QString& platform,
    const QString& uid, const QString& versionCode, const QDateTime& now) {
  const Expected<bool, QString> versionOk = inVersionRange(extras, versionCode);
  if (!versionOk) return versionOk.error();
  const bool codeOk = sc::getString(extras, "configCode") == code;
  const bool platformOk = sc::getString(extras, "platform") == platform;
  const bool typeOk = sc::getIntOrNull(extras, "configType") == std::optional<std::int64_t>(configType);

  ConfigPreviewStatus status;
  status.previewLogId = sc::getInt(extras, "previewLogId", 0);
  status.device = device;
  status.uid = uid;
  if (codeOk && platformOk && *versionOk && typeOk) {
    status.status = QStringLiteral("1");
    // Six digits of the second's fraction; the clock gives milliseconds.
    const QString time = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
    status.response = uid + u'-' + time + u'-' + versionCode + u'-' + QString::number(status.previewLogId);
    return status;
  }
  status.status = QStringLiteral("2");
  QString response = QString::number(status.previewLogId);
  if (!platformOk) response += QStringLiteral("-平台不符合要求");
  if (!*versionOk) response += QStringLiteral("-app版本不符合要求");
  if (!codeOk) response += QStringLiteral("-configCode不符合要求");
  if (!typeOk) response += QStringLiteral("-configCode 和 configType 不匹配");
  status.response = response;
  return status;
}

QCoro::Task<DynamicConfigValidator::PreviewOutcome> DynamicConfigValidator::onPreviewConfig(
    DynamicConfigManager& manager, Json message, ReportCallback report, QString uid,
    std::function<bool()> stillApplies) {
  if (!message.is_object()) co_return PreviewOutcome::dropped;
  QORVLog::debug(QStringLiteral("preview config"));
  const Json extras = sc::getMap(message, "extras");
  const QString code = sc::getString(extras, "configCode");
  ConfigProcessorBase* processor = manager.getProcessor(code);
  if (!processor) co_return PreviewOutcome::dropped;
  const DynamicSettings settings = manager.settings().value_or(DynamicSettings{});
  Expected<ConfigPreviewStatus, QString> checked =
      previewConfigInfoValid(extras, code, settings.device, processor->configType(), settings.os, uid,
                             settings.appBuildNumber, manager.clock().nowUtc());
  if (!checked) {
    QORVLog::debug(QStringLiteral("preview config dropped: ") + checked.error());
    co_return PreviewOutcome::dropped;
  }
  const ConfigPreviewStatus status = std::move(checked).value();
  bool delivered = false;
  if (report) {
    QCoro::Task<bool> sent = report(code, status);
    delivered = co_await std::move(sent);
  }
  if (!status.passed() || !delivered) co_return PreviewOutcome::reported;
  if (stillApplies && !stillApplies()) co_return PreviewOutcome::reported;
  co_return manager.previewConfig(code, extras) ? PreviewOutcome::applied : PreviewOutcome::refused;
}

}  // namespace qorvi::dynamic_config
