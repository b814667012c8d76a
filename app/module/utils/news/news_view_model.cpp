#include "app/module/utils/news/news_view_model.h"

#include "app/module/utils/news/news_detail_address.h"

namespace qorvi::module::news {

namespace {

const QString kNewsSection = QStringLiteral("/news/");
const QString kZhuanLanSection = QStringLiteral("/zhuanlan_detail/");

}  // namespace

NewsViewModel::NewsViewModel(NewsCategory category) : _category(category) {}

void NewsViewModel::changeCategory(NewsCategory category) {
  _category = category;
  store().selectedIndex = 0;
  notifyListeners();
}

HomePageModel::FetchOperation NewsViewModel::fetchInfoData(HomePageModel& model) const {
  switch (_category) {
    case NewsCategory::us:
    case NewsCategory::hs:
    case NewsCategory::ipo:
    case NewsCategory::selfSelect:
    case NewsCategory::zhuanLan: return model.fetchOperation(_category);
    default: return model.fetchOperation(NewsCategory::hk);
  }
}

InfoMeta NewsViewModel::filter(const HomePageModel& model) {
  if (const view_model::ValueState<InfoMeta>* value = model.infoMetaOf(_category)) {
    _lastFeedState = value->value();
  } else if (!_lastFeedState) {
    _lastFeedState = model.store().hkStocksMeta.value();
  }
  return *_lastFeedState;
}

void NewsViewModel::select(int index, const QString& id, const QString& section) {
  store().selectedIndex = index;
  _selectedId = id;
  store().detailUrl = newsDetailAddress(section, id);
  notifyListeners();
}

void NewsViewModel::updateCurrentNewsInfo(int index, const QString& id) { select(index, id, kNewsSection); }

void NewsViewModel::updateZhuanLanSelect(int index, const QString& id) { select(index, id, kZhuanLanSection); }

void NewsViewModel::onFetchCompleted(const HomePageModel& model) {
  const InfoMeta meta = filter(model);
  if (meta.dataList.empty()) {
    notifyListeners();
    return;
  }
  const int index = store().selectedIndex.value();
  const bool inList = index >= 0 && static_cast<std::size_t>(index) < meta.dataList.size();
  const InfoItem& item = meta.dataList[inList ? static_cast<std::size_t>(index) : 0];
  _selectedId = item.id;
  store().detailUrl = newsDetailAddress(_category == NewsCategory::zhuanLan ? kZhuanLanSection : kNewsSection, item.id);
  notifyListeners();
}

}  // namespace qorvi::module::news
