// The preference store as a configuration manager sees it: JSON texts under
// the manager's prefix followed by an instance's key. Reads fall back to the
// caller's default on anything unreadable; writes are queued and never raise.
#pragma once

#include "app/providers/dynamic_config/json_utils.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::providers {

class PrefUtils final {
public:
  // The engine's shared preferences (core::AppStorage); without them every
  // read gives the default and writes go nowhere.
  [[nodiscard]] static std::shared_ptr<PrefUtils> getInstance(const QString& prefix);
  PrefUtils(QString prefix, std::shared_ptr<storage::Preferences> preferences);

  [[nodiscard]] const QString& prefix() const { return _prefix; }
  [[nodiscard]] const std::shared_ptr<storage::Preferences>& preferences() const { return _preferences; }

  // The stored text under prefix + key; none when absent or unreadable.
  [[nodiscard]] std::optional<QString> getString(const QString& key) const;
  // Queued; a failed write is logged by the store and leaves the old text.
  void setString(const QString& key, const QString& text) const;

  template <class T, int Depth>
  [[nodiscard]] ConfigShape<T, Depth> getObject(const QString& key, const ItemReader<T>& reader,
                                                const ConfigShape<T, Depth>& defaultValue) const {
    const std::optional<QString> text = getString(key);
    if (!text) return defaultValue;
    try {
      return JsonUtils::createFromJson<T, Depth>(Json(text->toStdString()), reader);
    } catch (const std::exception&) {
      return defaultValue;
    }
  }

  template <class T, int Depth>
  void setObject(const QString& key, const ConfigShape<T, Depth>& value, const ItemWriter<T>& writer) const {
    try {
      setString(key, QString::fromStdString(json::dump(JsonUtils::encodeToJson<T, Depth>(value, writer))));
    } catch (const std::exception&) {
      // A value that cannot be written keeps the stored one.
    }
  }

private:
  QString _prefix;
  std::shared_ptr<storage::Preferences> _preferences;
};

}  // namespace qorvi::providers
