// The signed-in application user of this window: the user record, the user
// session, the open session and the user's private key. A user counts as
// signed in exactly while the user session is set.
//
// The main window owns the state; the other windows hold copies kept in step
// under the handle "user_manager". Credentials never leave the main window:
// a share carries a present session as a placeholder, never the session, the
// open session or the key, and a share the main window receives can only take
// its credentials away.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/models/user.h"
#include "state/change_notifier.h"

#include <optional>

namespace qorvi::providers {

class UserManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("user_manager");

  [[nodiscard]] static UserManager& shared();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // "user" (JSON text, without credentials; only while a record is set),
  // "userSession" and "openSession" (the placeholder or null),
  // "userPrivateKey" (always null).
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  [[nodiscard]] const std::optional<User>& user() const { return _user; }
  [[nodiscard]] const std::optional<QString>& userSession() const { return _userSession; }
  [[nodiscard]] const std::optional<QString>& openSession() const { return _openSession; }
  [[nodiscard]] const std::optional<QString>& userPrivateKey() const { return _userPrivateKey; }
  [[nodiscard]] bool isLogin() const { return _userSession.has_value(); }
  // The login page is to be shown (true until a sign-in closes it).
  [[nodiscard]] bool showLoginPage() const { return _showLoginPage; }

  // Sets the record and notifies.
  void setUser(std::optional<User> user);
  // A session equal to the current one (both none included) changes nothing,
  // not even the open session or the key; otherwise all three are set and
  // listeners notified.
  void updateSession(std::optional<QString> session, std::optional<QString> openSession,
                     std::optional<QString> privateKey);
  // Back to signed out with the login page up; the trading accounts are forgotten.
  void cleanSession();
  // The login page closed after a sign-in.
  void closeLoginPage();

private:
  UserManager();

  std::optional<User> _user;
  std::optional<QString> _userSession;
  std::optional<QString> _openSession;
  std::optional<QString> _userPrivateKey;
  bool _showLoginPage = true;
};

}  // namespace qorvi::providers
