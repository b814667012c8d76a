// Typed settings of the signed-in user (recently viewed lists, the card
// workspace, hot keys): a box per user and environment in the user-data
// file, switched at sign-in, at session restore and at sign-out. Main window
// only; sub-windows go through the window methods "getValueFromUserCache" and
// "setUserCacheString".
#pragma once

#include "app/config/env.h"
#include "app/core/cache/qorv_hive_cache.h"
#include "app/core/hot_key/hot_key_user_cache.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::cache {

class UserCache final : public QORVHiveCache, public core::HotKeyUserCache {
public:
  // A user's box: this prefix, the user id, "_" and the environment's text
  // form ("user_cache_42_Env.prod"). Signed out, the box is the prefix alone.
  static constexpr const char* kBoxPrefix = "user_cache_";
  static constexpr const char* kSignedOutBox = "user_cache_";

  using OpenStore = std::function<storage::Result<std::shared_ptr<storage::Store>>()>;

  // The engine's cache, over the user-data file.
  [[nodiscard]] static UserCache& current();

  explicit UserCache(OpenStore openStore, config::Env env = config::CURRENT_ENV);

  [[nodiscard]] static QString boxNameFor(const QString& userId, config::Env env);

  // Binds the cache to the user's box (an empty id included). Called at
  // session restore, after sign-in, and when another window shares the
  // signed-in user. On failure nothing is bound: the previous user's box
  // never serves the next user.
  [[nodiscard]] QCoro::Task<CacheStatus> setupWithUserID(QString userId);
  // Binds the cache to the signed-out box.
  [[nodiscard]] QCoro::Task<CacheStatus> logout();

  [[nodiscard]] const QString& userId() const { return _userId; }
  // The bound box's name; empty before the first set-up.
  [[nodiscard]] QString boxName() const { return _box ? _box->name() : QString(); }

  // Hot keys under "hotKeys", for the signed-in user's session.
  [[nodiscard]] bool hasSession() const override;
  [[nodiscard]] QCoro::Task<std::optional<QString>> readHotKeys() override;
  void writeHotKeys(const QString& text) override;

protected:
  [[nodiscard]] std::optional<storage::Box> hiveBox() const override { return _box; }
  [[nodiscard]] QString hiveName() const override { return QStringLiteral("the user cache"); }

private:
  [[nodiscard]] CacheStatus bind(const QString& boxName);

  OpenStore _openStore;
  config::Env _env;
  QString _userId;
  std::optional<storage::Box> _box;
};

}  // namespace qorvi::cache
