#include "app/core/window/common_event.h"

#include "app/core/window/common_event_handler.h"
#include "app/core/window/window_manager.h"

namespace qorvi::window {

namespace {

QCoro::Task<void> post(const QString& name, Json data, bool toMainWindow) {
  return WindowManager::instance().postEvent(WEvent{name, CommonEventHandler::kGroup, std::move(data)}, toMainWindow);
}

}  // namespace

QCoro::Task<void> CommonEvent::updateThemeType(bool isDark, bool toMainWindow) {
  Json data = Json::object();
  data["isDark"] = isDark;
  return post(CommonEventHandler::kThemeUpdate, std::move(data), toMainWindow);
}

QCoro::Task<void> CommonEvent::updateRaiseFallColor(bool reverse) {
  Json data = Json::object();
  data["reverse"] = reverse;
  return post(CommonEventHandler::kRaiseFallColorUpdate, std::move(data), true);
}

QCoro::Task<void> CommonEvent::updateLanguage(QString countryCode) {
  Json data = Json::object();
  data["languageCode"] = "zh";
  data["countryCode"] = json::str(countryCode);
  return post(CommonEventHandler::kL10nUpdate, std::move(data), true);
}

}  // namespace qorvi::window
