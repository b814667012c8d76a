#include "app/core/hot_key/hot_key_window_methods.h"

#include "app/core/hot_key/hot_key_config.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/common_method_handler.h"

namespace qorvi::core {

void registerHotKeyWindowMethods() { registerHotKeyWindowMethods(HotKeyConfig::instance()); }

void registerHotKeyWindowMethods(HotKeyConfig& config) {
  using window::CommonMethodHandler;
  CommonMethodHandler::registerMethod(CommonMethodHandler::kRegisterHotKey,
                                      [&config](qint64, Json data) -> QCoro::Task<Json> {
                                        QCoro::Task<hot_keys::RegisterResult> registering =
                                            config.registerHotKey(hot_keys::HotKey::fromJson(data));
                                        const hot_keys::RegisterResult result = co_await std::move(registering);
                                        co_return result.toJson();
                                      });
  CommonMethodHandler::registerMethod(CommonMethodHandler::kRegisterDefault,
                                      [&config](qint64, Json data) -> QCoro::Task<Json> {
                                        const QString id = asTOrNull4Value<QString>(data).value_or(QString());
                                        QCoro::Task<hot_keys::RegisterResult> registering =
                                            config.registerDefaultOf(id);
                                        const hot_keys::RegisterResult result = co_await std::move(registering);
                                        co_return result.toJson();
                                      });
  CommonMethodHandler::registerMethod(CommonMethodHandler::kResetHotKeys, [&config](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<void> resetting = config.resetHotKeys();
    co_await std::move(resetting);
    co_return true;
  });
}

}  // namespace qorvi::core
