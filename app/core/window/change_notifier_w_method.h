// The method group "ChangeNotifierShared": carries whole states of the
// shareable state objects between windows ("share"), and answers a
// sub-window's pull of the main window's state ("init").
#pragma once

#include "app/core/window/w_method_group.h"

#include <QString>

namespace qorvi::window {

// What the registry holds for one handle.
class SharedStateHolder {
public:
  virtual ~SharedStateHolder() = default;
  // The object's fixed name, unique in the system.
  [[nodiscard]] virtual QString handle() const = 0;
  // The state as a map that JSON can encode.
  [[nodiscard]] virtual Json sharedData() const = 0;
  // Applies a received state, then notifies the local listeners without
  // sharing back.
  virtual void applySharedData(const Json& data) = 0;
};

class ChangeNotifierWMethod final : public WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("ChangeNotifierShared");
  inline static const QString kShare = QStringLiteral("share");
  inline static const QString kInit = QStringLiteral("init");

  // One object per handle per engine; a later one replaces an earlier one.
  static void registerHandler(const QString& handle, SharedStateHolder* object);
  static void unregisterHandler(const QString& handle);
  // Removes the handle only while `object` is the one registered.
  static void unregisterHandler(const QString& handle, const SharedStateHolder* object);
  [[nodiscard]] static SharedStateHolder* handler(const QString& handle);

  // The main window's state for `handle` (an empty map when it has none).
  [[nodiscard]] static QCoro::Task<Json> init(QString handle);
  // Sends the state to the main window and every sub-window except this one,
  // side by side; completes when all have answered, failing when any failed.
  [[nodiscard]] static QCoro::Task<void> share(QString handle, Json sharedData);

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::window
