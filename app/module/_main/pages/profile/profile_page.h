// The tab layout's fourth tab ("我的"): under a 44-high app bar with the
// theme button, the settings button and the message icon, a scrolling column
// of the user header, the quick entries, the account list and the other
// links. While a user is signed in the column can be pulled down: the user's
// information is fetched, then the bound accounts, and the header closes
// when both have ended, however they ended.
#pragma once

#include "app/module/_main/pages/profile/profile_model.h"
#include "app_core/view_model/base_state.h"

#include <QCoro/QCoroTask>

class QScrollArea;

namespace qorvi::providers {
class AccountManager;
class UserManager;
}  // namespace qorvi::providers

namespace qorvi::ui {
class BadgeIcon;
class SmartRefresher;
}  // namespace qorvi::ui

namespace qorvi::module::trade {
class MessageIcon;
}

namespace qorvi::module::main2 {

class AccountList;
class Others;
class QuickEntries;
class UserInfo;

class ProfilePage final : public view_model::BaseState {
  Q_OBJECT

public:
  static constexpr char32_t kThemeGlyph = 0xE6CF;
  static constexpr char32_t kSettingsGlyph = 0xE614;
  inline static const QString kThemeRoute = QStringLiteral("/mine/themed-setting");
  inline static const QString kSettingsRoute = QStringLiteral("/main2/settings");

  // Null: the state objects offered above `parent`, else the engine's.
  explicit ProfilePage(QWidget* parent = nullptr, providers::AccountManager* accounts = nullptr,
                       providers::UserManager* users = nullptr);
  ~ProfilePage() override;

  [[nodiscard]] ProfileModel& model() { return _model; }
  [[nodiscard]] UserInfo* userInfo() const { return _userInfo; }
  [[nodiscard]] QuickEntries* quickEntries() const { return _quickEntries; }
  [[nodiscard]] AccountList* accountList() const { return _accountList; }
  [[nodiscard]] Others* others() const { return _others; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] ui::BadgeIcon* themeIcon() const { return _theme; }
  [[nodiscard]] ui::BadgeIcon* settingsIcon() const { return _settings; }
  [[nodiscard]] trade::MessageIcon* messageIcon() const { return _message; }
  [[nodiscard]] int refreshes() const { return _refreshes; }

  // The pull's work: the user's information, then the accounts.
  QCoro::Task<void> refresh();

protected:
  void rebuild() override;

private:
  providers::AccountManager& _accounts;
  providers::UserManager& _users;
  ProfileModel _model;
  ui::BadgeIcon* _theme = nullptr;
  ui::BadgeIcon* _settings = nullptr;
  trade::MessageIcon* _message = nullptr;
  QScrollArea* _scroll = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  UserInfo* _userInfo = nullptr;
  QuickEntries* _quickEntries = nullptr;
  AccountList* _accountList = nullptr;
  Others* _others = nullptr;
  int _refreshes = 0;
};

}  // namespace qorvi::module::main2
