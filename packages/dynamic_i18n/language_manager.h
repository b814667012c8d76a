// The name store: runs one synchronisation pass at start (fetch the changes
// since the last timestamp, apply them to the temporary or the persistent
// layer, notify) and answers the layers to its owner.
#pragma once

#include "dynamic_i18n/data_layers.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::dynamic_i18n {

class BaseLanguageManager : public state::ChangeNotifier {
  Q_OBJECT

public:
  explicit BaseLanguageManager(std::shared_ptr<storage::Store> store, QObject* parent = nullptr);
  ~BaseLanguageManager() override;

  // Opens the persistent layer, then runs one pass.
  QCoro::Task<void> setup(const QString& versionKey);
  QCoro::Task<void> fetchAndHandleData();

  [[nodiscard]] std::optional<QString> getPreLoadFileLayerName(const QString& code, const QString& localeName) const {
    return PreLoadFileLayer::getConfigNameOrNull(code, localeName);
  }
  [[nodiscard]] LayerMap allPersistenceLayerData() const { return _persistence.allPersistenceLayerData(); }
  [[nodiscard]] const LayerMap& tempLayerData() const { return _temp.data(); }
  [[nodiscard]] std::optional<qint64> timestamp() const { return _timestamp; }
  void clearTempLayerData();
  // Closes the box, then ends the notifier.
  void disposeManager();

protected:
  virtual QCoro::Task<std::optional<Json>> fetchAssetName(std::optional<qint64> timestamp) = 0;
  virtual void statisticEvent() {}

private:
  TempDataLayer _temp;
  PersistenceDataLayer _persistence;
  std::optional<qint64> _timestamp;
};

class MultiLanguageManager final : public BaseLanguageManager {
  Q_OBJECT

public:
  using Fetch = std::function<QCoro::Task<std::optional<Json>>(std::optional<qint64>)>;

  using BaseLanguageManager::BaseLanguageManager;

  // Keeps the fetch function and the statistics hook, then starts setup
  // without waiting for it.
  void init(const QString& versionKey, Fetch fetch, std::function<void()> statisticHook = {});

protected:
  QCoro::Task<std::optional<Json>> fetchAssetName(std::optional<qint64> timestamp) override;
  void statisticEvent() override;

private:
  Fetch _fetch;
  std::function<void()> _hook;
};

}  // namespace qorvi::dynamic_i18n
