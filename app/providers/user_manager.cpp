#include "app/providers/user_manager.h"

#include "app/providers/account_manager.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

namespace qorvi::providers {

UserManager::UserManager() { async::spawn(initChangeNotifier()); }

Json UserManager::sharedData() const {
  Json out = Json::object();
  if (_user) {
    out["user"] = json::dump(_user->withoutCredentials().toJson());
  }
  out["userSession"] = _userSession ? json::str(kCredentialPlaceholder) : Json(nullptr);
  out["openSession"] = _openSession ? json::str(kCredentialPlaceholder) : Json(nullptr);
  out["userPrivateKey"] = nullptr;
  return out;
}

void UserManager::onDataShared(const Json& data) {
  if (!data.is_object()) {
    return;
  }
  const auto textOf = [&data](const char* key) -> std::optional<QString> {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? std::optional<QString>(json::qstr(*it)) : std::nullopt;
  };
  std::optional<User> received;
  if (const std::optional<QString> text = textOf("user")) {
    if (const std::optional<Json> decoded = json::parse(text->toStdString()); decoded && decoded->is_object()) {
      received = User::fromJson(*decoded);
    } else {
      app_core::QORVLog::warning(QStringLiteral("user_manager: a shared user record could not be read"));
    }
  }
  const bool sessionShared = textOf("userSession").has_value();
  if (window::inMainWindow()) {
    // Another window can end the session here, never set one.
    if (!sessionShared) {
      _userSession.reset();
      _openSession.reset();
      _userPrivateKey.reset();
    }
    const bool keep = _userSession.has_value();
    const std::optional<User> own = _user;
    if (received) {
      received->userSession = keep && own ? own->userSession : std::nullopt;
      received->openSession = keep && own ? own->openSession : std::nullopt;
      received->secretKey = keep && own ? own->secretKey : std::nullopt;
      _user = std::move(received);
    } else if (!keep && _user) {
      _user->userSession.reset();
      _user->openSession.reset();
      _user->secretKey.reset();
    }
    return;
  }
  if (received) {
    _user = received->withoutCredentials();
  }
  _userSession = sessionShared ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  _openSession = textOf("openSession") ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  _userPrivateKey.reset();
}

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
