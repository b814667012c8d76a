#include "app/providers/user_manager.h"

#include "app/providers/account_manager.h"

namespace qorvi::providers {

UserManager& UserManager::shared() {
  static UserManager* manager = new UserManager();  // lives as long as the engine
  return *manager;
}

void UserManager::setUser(std::optional<User> user) {
  _user = std::move(user);
  notifyListeners();
}

void UserManager::updateSession(std::optional<QString> session, std::optional<QString> openSession,
                                std::optional<QString> privateKey) {
  if (session == _userSession) {
    return;
  }
  _userSession = std::move(session);
  _openSession = std::move(openSession);
  _userPrivateKey = std::move(privateKey);
  notifyListeners();
}

void UserManager::cleanSession() {
  _showLoginPage = true;
  setUser(std::nullopt);
  updateSession(std::nullopt, std::nullopt, std::nullopt);
  // Without a user no trading account stays.
  AccountManager::shared().userLogout();
}

void UserManager::closeLoginPage() {
  _showLoginPage = false;
  notifyListeners();
}

}  // namespace qorvi::providers
