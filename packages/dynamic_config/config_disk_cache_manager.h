// The per-user cache of configuration items: one text entry per item in the
// box "vizoze_dynamic_config_box" of the store the application hands over.
// Without an open box every read is empty and every write is dropped, so the
// library runs on defaults and server data alone.
#pragma once

#include "storage/box.h"

#include <QString>
#include <functional>
#include <memory>

namespace qorvi::storage {
class Store;
}

namespace qorvi::dynamic_config {

class ConfigDiskCacheManager final {
public:
  inline static const QString boxName = QStringLiteral("vizoze_dynamic_config_box");

  // Opens the box in `store`; false (and a log line) when it cannot.
  bool init(const std::shared_ptr<storage::Store>& store);
  [[nodiscard]] bool isOpen() const { return _box.isOpen(); }

  // The stored text; empty when there is none or it cannot be read.
  [[nodiscard]] QString get(const QString& key) const;
  void save(const QString& key, const QString& text);
  void clearCache(const QString& key);
  // Runs `body` with its writes in one transaction (one sync instead of one
  // per item); directly when no box is open.
  void batch(const std::function<void()>& body);

private:
  std::shared_ptr<storage::Store> _store;
  storage::Box _box;
};

}  // namespace qorvi::dynamic_config
