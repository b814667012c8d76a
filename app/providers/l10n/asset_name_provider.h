// Security names the broker localises after a release, for every window: the
// main window mirrors its name store's temporary and persistent layers into
// `sharedData` (handle "asset_names"); a sub-window replaces its layers from the
// main window's shares. displayName reads those layers, then the pre-loaded
// names. The window runtime wires the sharing through the hooks below.
#pragma once

#include "dynamic_i18n/language_manager.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qorvi::l10n {

class AssetNameProvider final : public state::ChangeNotifier {
  Q_OBJECT

public:
  inline static const QString kHandle = QStringLiteral("asset_names");
  inline static const QString kCleanGrayMethod = QStringLiteral("cleanI18nGrayConfig");

  explicit AssetNameProvider(std::shared_ptr<storage::Store> store = {}, QObject* parent = nullptr);
  ~AssetNameProvider() override;

  [[nodiscard]] dynamic_i18n::MultiLanguageManager& manager() { return *_manager; }

  // The last start-up step. Main window: awaits the device description, forms
  // the version key (environment "_" version "." build) and starts the name
  // store with requestNetworkDataInfo, not awaited. Every window then listens
  // to the store. Without a device description the failure is reported and
  // the store is not started for this run (the pre-loaded names still
  // answer); start-up goes on either way, so this never fails.
  QCoro::Task<void> initConfig();
  // The store's fetch: POST "/sys/i18nConfig" with {} or {"timestamp": t}.
  // The changes object, or none on a failed answer, an empty payload or a
  // payload that is not an object (that one reports "多语言配置拉取异常").
  static QCoro::Task<std::optional<Json>> requestNetworkDataInfo(std::optional<qint64> timestamp);
  // "env_version.build", what the store keys its persistent layer by.
  [[nodiscard]] static QString versionKey(const QString& envName, const QString& appVersion,
                                          const QString& appVersionCode);

  // Main window: listen to the name store (after its init was started).
  void listenToManager();
  // The store changed: rebuild both layers from it, notify, share.
  void onMultiLanguageChange();

  // The shared form: {"temp_layer": {code: entry}, "persistence_layer": {...}}.
  [[nodiscard]] Json sharedData() const;
  // The shared form as the text that travels (json::dump of sharedData),
  // formed once and kept until the names change: every share and every
  // sub-window's pull of one state sends the same text.
  [[nodiscard]] const std::string& sharedText() const;
  // The text formed anew, what sharedText keeps.
  [[nodiscard]] std::string formSharedText() const;
  // A sub-window applies the main window's share: each layer present replaces
  // its layer whole; other keys are ignored. Does not notify.
  void onDataShared(const Json& data);
  // The same for a share as text, read straight into the layers. A text that
  // is not one JSON map changes nothing: false, and `error` says why.
  bool onDataSharedText(std::string_view text, QString* error = nullptr);

  // The name for `localeName` ("zh_CN", "zh_HK", "en_US"): temporary layer,
  // then persistent layer (a tombstone in either gives nothing), then the
  // pre-loaded names (code as passed, case-sensitive).
  [[nodiscard]] std::optional<QString> displayName(const QString& code, const QString& localeName) const;

  // On sign-out, in any window: drop the grey-release names here, ask the
  // main window to clear its store's temporary layer, notify and share.
  void clearTempGreyConfig();
  // The main window's answer to "cleanI18nGrayConfig".
  void clearTempGreyConfigInManager();

  // Stops listening to the store; the store itself is not disposed.
  void disposeProvider();

  // Window runtime hooks: send `sharedText()` to the other windows; call a
  // method of the main window's group "main" without waiting.
  std::function<void(const std::string& sharedText)> share;
  std::function<void(const QString& method, const Json& args)> callMainWindow;

private:
  std::unique_ptr<dynamic_i18n::MultiLanguageManager> _manager;
  QMetaObject::Connection _managerConnection;
  // Each layer's entries by code, beside the ordered layer the share sends:
  // a name is looked up per table cell. Rebuilt whenever its layer is replaced.
  using LayerIndex = QHash<QString, const std::optional<dynamic_i18n::MultiLanguageModel>*>;
  // After any change of a layer: rebuilds the indexes, drops the kept text.
  void layersChanged();

  dynamic_i18n::LayerMap _temp;
  dynamic_i18n::LayerMap _persistence;
  LayerIndex _tempIndex;
  LayerIndex _persistenceIndex;
  bool _hasTemp = false;
  bool _hasPersistence = false;
  mutable std::optional<std::string> _sharedText;
};

}  // namespace qorvi::l10n
