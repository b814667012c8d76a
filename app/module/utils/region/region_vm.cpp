#include "app/module/utils/region/region_vm.h"

#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/spawn.h"

namespace qorvi::module {

using providers::NationCodeListElement;

namespace {

Json fallbackOf(const char* const (&names)[4]) {
  static constexpr const char* kCodes[4] = {"+853", "+86", "+886", "+852"};
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) list.push_back(Json{{"code", kCodes[i]}, {"nation", names[i]}});
  return Json{{"usualList", std::move(list)}};
}

}  // namespace

RegionVm::RegionVm() = default;

RegionVm::~RegionVm() = default;

const Json& RegionVm::fallbackRegionsSimplified() {
  static const char* const kNames[4] = {"中国澳门", "中国内地", "中国台湾", "中国香港"};
  static const Json fallback = fallbackOf(kNames);
  return fallback;
}

const Json& RegionVm::fallbackRegionsTraditional() {
  static const char* const kNames[4] = {"中國澳門", "中國內地", "中國台灣", "中國香港"};
  static const Json fallback = fallbackOf(kNames);
  return fallback;
}

QList<NationCodeListElement> RegionVm::builtInRegions(bool simplifiedChinese) {
  QList<NationCodeListElement> regions =
      providers::Area::fromJson(simplifiedChinese ? fallbackRegionsSimplified() : fallbackRegionsTraditional())
          .usualList;
  // Built-in entries open no group.
  for (NationCodeListElement& r : regions) r.tag = QString();
  return regions;
}

void RegionVm::fetchRegionList() {
  async::spawn(fetchRegionList(l10n::L10nProvider::shared().isZhCn()));
}

QCoro::Task<bool> RegionVm::fetchRegionList(bool simplifiedChinese) {
  regionList = builtInRegions(simplifiedChinese);
  const quint64 fetch = ++_fetches;
  const std::weak_ptr<bool> alive = _alive;
  QCoro::Task<providers::ApiResult<providers::Area>> request = providers::APIService::getNationCode();
  const providers::ApiResult<providers::Area> answer = co_await std::move(request);
  // Gone, or a newer fetch owns the list.
  if (alive.expired() || fetch != _fetches) co_return false;
  if (!answer.isSuccess()) co_return false;
  const providers::Area& area = answer.success();
  QList<NationCodeListElement> regions = area.usualList;
  QStringList indexes;
  for (const auto& [key, group] : area.nationCodeMap) {
    indexes.append(key);
    regions.append(group);
  }
  regionList = std::move(regions);
  regionIndexes = std::move(indexes);
  if (onRegionListChanged) onRegionListChanged();
  co_return true;
}

}  // namespace qorvi::module
