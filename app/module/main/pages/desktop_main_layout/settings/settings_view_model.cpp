#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"

#include "app/config/statistic/click_events.h"
#include "app/config/statistic/hotkey_event.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"

namespace qorvi::module::main {

SettingsViewModel::SettingsViewModel(SettingCategory initial, UserInfoSource source, NicknameSender nickname)
    : view_model::ViewModel<SettingsStore>(initial), _source(std::move(source)), _nickname(std::move(nickname)) {
  if (!_source) _source = [] { return SettingMethods::getUserInfo(); };
  if (!_nickname) _nickname = [](QString name) { return SettingMethods::changeNickname(std::move(name)); };
}

QCoro::Task<bool> SettingsViewModel::updateNickname(QString nickname) {
  const async::Alive alive = async::guard(this);
  bool changed = false;
  try {
    QCoro::Task<bool> sending = _nickname(nickname);
    changed = co_await std::move(sending);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("nickname not changed: ") + QString::fromUtf8(e.what()));
  }
  if (!alive) co_return changed;
  if (changed) {
    if (!_userInfo || !_userInfo->is_object()) _userInfo = Json::object();
    (*_userInfo)["userName"] = nickname.toStdString();
    notifyListeners();
  }
  store().isEditingNickname.setValue(false);
  co_return changed;
}

QString SettingsViewModel::infoText(const char* key, const QString& fallback) const {
  if (!_userInfo) return fallback;
  const auto found = _userInfo->find(key);
  if (found == _userInfo->end() || !found->is_string()) return fallback;
  return QString::fromStdString(found->get<std::string>());
}

QString SettingsViewModel::userName() const { return infoText("userName", QStringLiteral("--")); }
QString SettingsViewModel::mobileNo() const { return infoText("mobileNo", QStringLiteral("--")); }
QString SettingsViewModel::uid() const { return infoText("uid", QStringLiteral("--")); }
QString SettingsViewModel::avatar() const { return infoText("avatar", QString()); }

QCoro::Task<void> SettingsViewModel::getUserInfo() {
  const async::Alive alive = async::guard(this);
  Json answer;
  try {
    QCoro::Task<Json> asking = _source();
    answer = co_await std::move(asking);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("user information not read: ") + QString::fromUtf8(e.what()));
    co_return;
  }
  if (!alive || !answer.is_object()) co_return;
  _userInfo = std::move(answer);
  notifyListeners();
}

void SettingsViewModel::onTapCategory(SettingCategory category) {
  if (category == this->category()) return;
  store().category = category;
  using namespace config::statistic;
  if (category == SettingCategory::proxy) {
    (void)ClickEvents::proxySetting(QStringLiteral("from setting Page")).report();
  } else if (category == SettingCategory::hotkeys) {
    (void)HotkeyEvent::settingSelect().report();
  }
}

}  // namespace qorvi::module::main
