// The settings window's screen state: the category shown, the nickname
// editing flag, and the signed-in user's information as the main window
// gave it (fetched once per window).
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"
#include "app_core/view_model/view_model.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace qorvi::module::main {

class SettingsStore final : public view_model::Store {
public:
  explicit SettingsStore(SettingCategory initial) : category(state(initial)) {}

  view_model::ValueState<SettingCategory> category;
  view_model::ValueState<bool> isEditingNickname = state(false);
};

class SettingsViewModel final : public view_model::ViewModel<SettingsStore> {
public:
  // Asks the main window for {"avatar", "userName", "mobileNo", "uid"}.
  using UserInfoSource = std::function<QCoro::Task<Json>()>;
  // Asks the main window to change the nickname; its answer.
  using NicknameSender = std::function<QCoro::Task<bool>(QString nickname)>;

  explicit SettingsViewModel(SettingCategory initial, UserInfoSource source = {}, NicknameSender nickname = {});

  [[nodiscard]] SettingCategory category() const { return store().category.value(); }
  [[nodiscard]] bool isUserInfo() const { return category() == SettingCategory::userInfo; }
  [[nodiscard]] bool isGeneral() const { return category() == SettingCategory::general; }
  [[nodiscard]] bool isWatchList() const { return category() == SettingCategory::watchlist; }
  [[nodiscard]] bool isProxy() const { return category() == SettingCategory::proxy; }
  [[nodiscard]] bool isHotKeys() const { return category() == SettingCategory::hotkeys; }
  [[nodiscard]] bool isContactus() const { return category() == SettingCategory::contactus; }
  [[nodiscard]] bool isAboutus() const { return category() == SettingCategory::aboutus; }

  // "--" until known.
  [[nodiscard]] QString userName() const;
  [[nodiscard]] QString mobileNo() const;
  [[nodiscard]] QString uid() const;
  // "" until known.
  [[nodiscard]] QString avatar() const;
  [[nodiscard]] const std::optional<Json>& userInfo() const { return _userInfo; }

  // A map answer replaces the user information and notifies; anything else
  // (null, a failed call) changes nothing.
  QCoro::Task<void> getUserInfo();
  // Another category: switches to it and reports the proxy and hot-key
  // entries. The category shown: nothing.
  void onTapCategory(SettingCategory category);
  // Sends the new nickname; on success it becomes the user name shown. The
  // editing flag is cleared whatever the answer (a failed call reads false).
  QCoro::Task<bool> updateNickname(QString nickname);
  void setEditingNickname(bool editing) { store().isEditingNickname.setValue(editing); }
  [[nodiscard]] bool isEditingNickname() const { return store().isEditingNickname.value(); }

private:
  [[nodiscard]] QString infoText(const char* key, const QString& fallback) const;

  UserInfoSource _source;
  NicknameSender _nickname;
  std::optional<Json> _userInfo;
};

}  // namespace qorvi::module::main
