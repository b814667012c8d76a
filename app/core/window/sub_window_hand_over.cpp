#include "app/core/window/sub_window_hand_over.h"

#include "app/config/deployment_settings.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::window {

namespace {

using config::DeploymentSettings;

constexpr const char* kSettingsKey = "deploymentSettings";

}  // namespace

Json withHandOver(Json description) {
  if (!description.is_object()) {
    return description;
  }
  using Secret = DeploymentSettings::Secret;
  const DeploymentSettings kept = DeploymentSettings::shared().withOnlySecrets(
      {Secret::keySalt, Secret::messageSalt, Secret::passwordPublicKey});
  Json handOver = Json::object();
  handOver[kSettingsKey] = Json(kept.toJsonText().toStdString());
  description[kHandOverKey] = std::move(handOver);
  return description;
}

QStringList takeHandOver(QStringList arguments) {
  DeploymentSettings settings = DeploymentSettings::defaults();
  if (arguments.size() >= 3) {
    std::optional<Json> description = json::parse(arguments.at(2).toUtf8());
    if (description && description->is_object()) {
      const auto handOver = description->find(kHandOverKey);
      if (handOver != description->end() && handOver->is_object()) {
        const auto text = handOver->find(kSettingsKey);
        if (text != handOver->end() && text->is_string()) {
          auto read = DeploymentSettings::fromJsonText(QByteArray::fromStdString(text->get<std::string>()), QString(),
                                                       QStringLiteral("the main window's settings"));
          if (read.errors.isEmpty()) {
            settings = std::move(read.settings);
          } else {
            // The lines could quote a value: only how many.
            app_core::QORVLog::warning(QStringLiteral("the main window's settings were refused (%1 problems); "
                                                      "the built-in defaults apply")
                                           .arg(read.errors.size()));
          }
        }
      }
      if (handOver != description->end()) {
        description->erase(handOver);
        arguments[2] = json::toQString(*description);
      }
    }
  }
  DeploymentSettings::setShared(std::move(settings));
  return arguments;
}

}  // namespace qorvi::window
