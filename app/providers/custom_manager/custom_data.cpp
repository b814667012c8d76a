#include "app/providers/custom_manager/custom_data.h"

#include "ccview/cc_card_manager.h"

#include <QFile>
#include <QThreadPool>
#include <algorithm>

namespace qorvi::providers::custom {

namespace {

constexpr int kSystem = 0;
constexpr int kTab = 1;
constexpr int kTemplate = 2;

std::vector<CustomPageInfo> pagesOf(const Json& json, const char* key, const ccview::CCCardManager& registry) {
  std::vector<CustomPageInfo> pages;
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array()) return pages;
  pages.reserve(it->size());
  for (const Json& element : *it) {
    if (auto page = CustomPageInfo::fromJson(element, registry)) pages.push_back(std::move(*page));
  }
  return pages;
}

}  // namespace

CustomData::CustomData(std::vector<CustomPageInfo> tabList, std::vector<CustomPageInfo> templateList)
    : _tabList(std::move(tabList)), _templateList(std::move(templateList)) {
  for (const SystemTemplateType type : kSystemTemplateTypes) _systemTemplates.emplace(type, SystemTemplate::build(type));
  reindex();
}

CustomData CustomData::defaults() { return CustomData({}, {}); }

CustomData CustomData::fromJson(const Json& json) { return fromJson(json, ccview::CCCardManager::shared()); }

CustomData CustomData::fromJson(const Json& json, const ccview::CCCardManager& registry) {
  if (!json.is_object()) return defaults();
  auto tabs = pagesOf(json, "tabList", registry);
  auto templates = pagesOf(json, "templateList", registry);
  if (tabs.empty() && templates.empty()) return defaults();
  return CustomData(std::move(tabs), std::move(templates));
}

Json CustomData::toJson() const {
  Json tabs = Json::array();
  for (const auto& page : _tabList) tabs.push_back(page.toJson());
  Json templates = Json::array();
  for (const auto& page : _templateList) templates.push_back(page.toJson());
  Json json = Json::object();
  json["tabList"] = std::move(tabs);
  json["templateList"] = std::move(templates);
  return json;
}

void CustomData::reindex() {
  _byId.clear();
  for (const auto& [type, page] : _systemTemplates) _byId.insert(page.id(), {kSystem, static_cast<std::size_t>(type)});
  for (std::size_t i = 0; i < _tabList.size(); ++i) _byId.insert(_tabList[i].id(), {kTab, i});
  for (std::size_t i = 0; i < _templateList.size(); ++i) _byId.insert(_templateList[i].id(), {kTemplate, i});
}

CustomPageInfo* CustomData::pageInfoById(qint64 id) {
  const auto it = _byId.constFind(id);
  if (it == _byId.constEnd()) return nullptr;
  switch (it->list) {
    case kSystem: {
      const auto found = _systemTemplates.find(static_cast<SystemTemplateType>(it->index));
      return found == _systemTemplates.end() ? nullptr : &found->second;
    }
    case kTab: return &_tabList[it->index];
    default: return &_templateList[it->index];
  }
}

const CustomPageInfo* CustomData::pageInfoById(qint64 id) const {
  return const_cast<CustomData*>(this)->pageInfoById(id);
}

bool CustomData::isTab(qint64 id) const {
  return std::any_of(_tabList.begin(), _tabList.end(), [id](const CustomPageInfo& p) { return p.id() == id; });
}

bool CustomData::isUserTemplate(qint64 id) const {
  return std::any_of(_templateList.begin(), _templateList.end(),
                     [id](const CustomPageInfo& p) { return p.id() == id; });
}

qint64 CustomData::newId(qint64 now) const {
  qint64 largest = 0;
  for (const auto& page : _tabList) largest = std::max(largest, page.id());
  for (const auto& page : _templateList) largest = std::max(largest, page.id());
  return std::max(now, largest + 1);
}

void CustomData::addNewTab(CustomPageInfo page) {
  _tabList.push_back(std::move(page));
  reindex();
}

bool CustomData::closeTab(qint64 id) {
  const auto it =
      std::find_if(_tabList.begin(), _tabList.end(), [id](const CustomPageInfo& p) { return p.id() == id; });
  if (it == _tabList.end()) return false;
  _tabList.erase(it);
  reindex();
  return true;
}

bool CustomData::switchTabs(qint64 a, qint64 b) {
  auto find = [this](qint64 id) {
    return std::find_if(_tabList.begin(), _tabList.end(), [id](const CustomPageInfo& p) { return p.id() == id; });
  };
  const auto first = find(a);
  const auto second = find(b);
  if (first == _tabList.end() || second == _tabList.end()) return false;
  std::iter_swap(first, second);
  reindex();
  return true;
}

void CustomData::saveNewTemplate(CustomPageInfo page) {
  page.tabInfo.isSystem = false;
  _templateList.push_back(std::move(page));
  reindex();
}

bool CustomData::overwriteTemplate(const CustomPageInfo& page) {
  const qint64 target = page.sourceTemplateId ? *page.sourceTemplateId : page.id();
  const auto it = std::find_if(_templateList.begin(), _templateList.end(),
                               [target](const CustomPageInfo& p) { return p.id() == target; });
  if (it == _templateList.end()) return false;
  CustomPageInfo::Changes keep;
  keep.tabId = target;
  *it = page.copyWith(keep);
  reindex();
  return true;
}

void CustomData::updateTemplate(const CustomPageInfo& page) {
  const auto it = std::find_if(_templateList.begin(), _templateList.end(),
                               [&page](const CustomPageInfo& p) { return p.id() == page.id(); });
  if (it != _templateList.end()) {
    *it = page;
  } else if (CustomPageInfo* existing = pageInfoById(page.id())) {
    *existing = page;
  }
  reindex();
}

void CustomData::deleteTemplate(qint64 id) {
  const auto it =
      std::find_if(_templateList.begin(), _templateList.end(), [id](const CustomPageInfo& p) { return p.id() == id; });
  if (it == _templateList.end()) return;
  const QString thumbnail = it->tabInfo.thumbNail;
  _templateList.erase(it);
  reindex();
  deleteThumbnail(thumbnail);
}

void CustomData::deleteThumbnail(const QString& path) {
  if (path.isEmpty()) return;
  QThreadPool::globalInstance()->start([path] {
    if (QFile::exists(path)) (void)QFile::remove(path);
  });
}

}  // namespace qorvi::providers::custom
