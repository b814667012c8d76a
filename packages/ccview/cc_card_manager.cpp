#include "ccview/cc_card_manager.h"

#include <algorithm>

namespace qorvi::ccview {

CCCardManager& CCCardManager::shared() {
  static CCCardManager registry;
  return registry;
}

void CCCardManager::register_(CCCardInfo info) {
  const auto it = std::find_if(_infos.begin(), _infos.end(), [&](const CCCardInfo& i) { return i.type == info.type; });
  if (it != _infos.end()) {
    *it = std::move(info);
  } else {
    _infos.push_back(std::move(info));
  }
}

const CCCardInfo* CCCardManager::find(const QString& type) const {
  const auto it = std::find_if(_infos.begin(), _infos.end(), [&](const CCCardInfo& i) { return i.type == type; });
  return it == _infos.end() ? nullptr : &*it;
}

CCCardInfo::CardBuilder CCCardManager::cardBuilder(const QString& type) const {
  const CCCardInfo* info = find(type);
  return info ? info->cardBuilder : CCCardInfo::CardBuilder();
}

CCCardInfo::DataBuilder CCCardManager::dataBuilder(const QString& type) const {
  const CCCardInfo* info = find(type);
  return info ? info->dataBuilder : CCCardInfo::DataBuilder();
}

CCCardInfo::DefaultConfigBuilder CCCardManager::findDefaultConfig(const QString& type) const {
  const CCCardInfo* info = find(type);
  return info ? info->defaultConfigBuilder : CCCardInfo::DefaultConfigBuilder();
}

bool CCCardManager::canBuild(const QString& type) const {
  const CCCardInfo* info = find(type);
  return info && info->cardBuilder;
}

}  // namespace qorvi::ccview
