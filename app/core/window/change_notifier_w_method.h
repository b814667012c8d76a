// The method group "ChangeNotifierShared": carries the states of the
// shareable state objects between windows ("share": "sharedData" the state's
// JSON text, or a map of what changed), and answers a sub-window's pull of
// the main window's state ("init").
#pragma once

#include "app/core/window/w_method_group.h"
#include "window_channel/payload.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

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
  // What a share after a change sends. By default the whole state; a large
  // state can send only what changed since its previous share, as long as
  // its whole state (a sub-window's pull) still applies.
  [[nodiscard]] virtual Json changedData() { return sharedData(); }
  // True when `data` is such a change: it travels as a map inside the call
  // rather than as text, and a pull under way still applies after it.
  [[nodiscard]] virtual bool isPartialShare(const Json& /*data*/) const { return false; }
  // The whole state's JSON text for a share, when the holder has it made
  // already (a large state encoded off the window's thread); none: the
  // share encodes changedData() itself.
  [[nodiscard]] virtual std::optional<std::string> changedDataText() { return std::nullopt; }
  // The state as the JSON text that travels. By default the text of
  // sharedData (of an empty map when that is no map); a large state can keep
  // its text.
  [[nodiscard]] virtual std::string sharedDataText() const;
  // Applies a received state given as its text, as applySharedData does. A
  // text that does not read as a map changes nothing: false, with `error`
  // saying why. By default the text is parsed and applied; a large state can
  // read it straight into its own form.
  virtual bool applySharedDataText(std::string_view text, QString* error);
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
  // The same as the text that travelled, for SharedStateHolder::applySharedDataText.
  [[nodiscard]] static QCoro::Task<std::string> initText(QString handle);
  // Sends the state to the main window and every sub-window except this one,
  // side by side; completes when all have answered, failing when any failed.
  [[nodiscard]] static QCoro::Task<void> share(QString handle, Json sharedData);
  // The same for a state given as its JSON text (SharedStateHolder::sharedDataText).
  [[nodiscard]] static QCoro::Task<void> shareText(QString handle, std::string sharedText);
  // The same for a change (SharedStateHolder::changedData), carried as a map
  // in the call: a receiver reads it with the call, not a second time.
  [[nodiscard]] static QCoro::Task<void> shareMap(QString handle, Json changedData);
  // The call a share sends, encoded once for every receiver.
  [[nodiscard]] static wc::Payload sharePayload(const QString& handle, std::string sharedText);
  [[nodiscard]] static wc::Payload sharePayload(const QString& handle, Json changedData);

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::window
