#include "app/providers/refresh/refresh_manager.h"

namespace qorvi::providers {

RefreshManager& RefreshManager::shared() {
  static RefreshManager manager;
  return manager;
}

}  // namespace qorvi::providers
