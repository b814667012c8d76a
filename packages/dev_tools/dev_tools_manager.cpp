#include "dev_tools/dev_tools_manager.h"

#include <algorithm>

namespace qorvi::dev_tools {

DevToolsManager& DevToolsManager::instance() {
  static DevToolsManager manager;
  return manager;
}

DevToolsManager::DevToolsManager() { registerCategory(std::make_shared<GeneralSettings>()); }

void DevToolsManager::registerCategory(std::shared_ptr<DevCategory> category) {
  if (!category) {
    return;
  }
  const QString title = category->title();
  const auto it = std::find_if(_categories.begin(), _categories.end(),
                               [&](const std::shared_ptr<DevCategory>& c) { return c->title() == title; });
  if (it != _categories.end()) {
    *it = std::move(category);
  } else {
    _categories.push_back(std::move(category));
  }
}

std::shared_ptr<DevCategory> DevToolsManager::category(const QString& title) const {
  const auto it = std::find_if(_categories.begin(), _categories.end(),
                               [&](const std::shared_ptr<DevCategory>& c) { return c->title() == title; });
  return it != _categories.end() ? *it : nullptr;
}

}  // namespace qorvi::dev_tools
