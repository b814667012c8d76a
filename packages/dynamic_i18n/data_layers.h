// The three layers of security names, most preferred first: a temporary layer
// in memory (grey-release users), a persistent layer in the key-value box
// "vizoze_multi_language", and the pre-loaded names compiled in.
#pragma once

#include "dynamic_i18n/multi_language_model.h"
#include "storage/box.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::dynamic_i18n {

// Code -> entry, or no entry (a stored value that is not an entry record).
using LayerMap = std::map<QString, std::optional<MultiLanguageModel>>;

class TempDataLayer final {
public:
  // Applies "delete" and "update" of a changes object to the map (entries
  // accumulate); an error text when the object is absent/empty or malformed.
  std::optional<QString> updateTempDataFromMap(const std::optional<Json>& changes);
  void clear() { _map.clear(); }
  [[nodiscard]] const LayerMap& data() const { return _map; }

private:
  LayerMap _map;
};

class PersistenceDataLayer final {
public:
  inline static const QString kBoxName = QStringLiteral("vizoze_multi_language");

  explicit PersistenceDataLayer(std::shared_ptr<storage::Store> store) : _store(std::move(store)) {}

  // Opens the box; a new version key empties it. Answers the stored timestamp.
  std::optional<qint64> init(const QString& versionKey);
  std::optional<QString> updateContentFromMap(const std::optional<Json>& changes);
  [[nodiscard]] LayerMap allPersistenceLayerData() const;
  [[nodiscard]] std::optional<qint64> timestamp() const { return _timestamp; }
  [[nodiscard]] bool isOpen() const { return _box.isOpen(); }
  void close() { _box.close(); }

private:
  std::shared_ptr<storage::Store> _store;
  storage::Box _box;
  QString _versionKey;
  std::optional<qint64> _timestamp;
};

class PreLoadFileLayer final {
public:
  // By the exact locale name (zh_CN, zh_HK, en_US) and the code as passed.
  [[nodiscard]] static std::optional<QString> getConfigNameOrNull(const QString& code, const QString& localeName);
  [[nodiscard]] static std::optional<qint64> timeStamp();
  // "a_" and the code with every "." replaced by "_".
  [[nodiscard]] static QString toL10nKey(const QString& code);
};

}  // namespace qorvi::dynamic_i18n
