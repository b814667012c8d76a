#include "app/core/cacher/cacher_registry.h"

#include "app/core/storage/app_storage.h"
#include "app_core/log/qorv_log.h"
#include "app/core/window/window_flag.h"

namespace qorvi::cacher {

CacherRegistry& CacherRegistry::instance() {
  static CacherRegistry registry;
  return registry;
}

CacherRegistry::Slot* CacherRegistry::find(const QString& name) {
  const auto it = _slots.find(name);
  return it == _slots.end() ? nullptr : &it->second;
}

void CacherRegistry::add(const QString& name, Slot slot) { _slots.insert_or_assign(name, std::move(slot)); }

std::shared_ptr<storage::Store> CacherRegistry::diskStore() const {
  if (!window::inMainWindow()) {
    return nullptr;
  }
  storage::Result<std::shared_ptr<storage::Store>> store = core::AppStorage::instance().cacheStore();
  if (!store.ok()) {
    app_core::QORVLog::warning(QStringLiteral("[Cacher] cache file not opened: ") + store.error().toString());
    return nullptr;
  }
  return std::move(store).value();
}

}  // namespace qorvi::cacher
