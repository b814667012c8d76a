// Senders of the group "main" to the main window (window 0).
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::window {

class MainWindowMethods final {
public:
  inline static const QString kGroup = QStringLiteral("main");

  // One method of the group; yields the main window's answer.
  static QCoro::Task<Json> call(QString name, Json data = nullptr);

  // "new_window" {"id", "type", "identify"}, not awaited: a window announces itself.
  static void cacheWindowType(qint64 id, const QString& type, const Json& identify);
  // "change_tab" with "home".
  static QCoro::Task<Json> changeTab();
  // "quoteModel" with the symbol; the quote model's map.
  static QCoro::Task<Json> quoteModel(QString symbol);
  // "currentAccount"; the current trading account's map or null.
  static QCoro::Task<Json> getCurrentAccount();
  // "setGlobalCacheInt" {"key", "value"}.
  static QCoro::Task<Json> setGlobalCacheInt(QString key, qint64 value);
  // "getValueFromUserCache" {"key"}; the stored text ("" when none).
  static QCoro::Task<QString> getValueFromUserCache(QString key = QStringLiteral("hotKeys"));
  // "setUserCacheString" {"key", "value"}; answers once the main window stored it.
  static QCoro::Task<Json> setUserCacheString(QString key, QString value);
  // "cleanI18nGrayConfig".
  static QCoro::Task<Json> cleanI18nGrayConfig();
};

}  // namespace qorvi::window
