#include "app/module/utils/region/region_select_view_model.h"

namespace qorvi::module {

using providers::NationCodeListElement;

RegionSelectViewModel::RegionSelectViewModel(NationCodeListElement currentRegion, QList<NationCodeListElement> regions,
                                             QStringList tags, clock::Clock& clock)
    : ViewModelNotifier(std::make_unique<RegionSelectStore>()), _currentRegion(std::move(currentRegion)), _clock(clock) {
  store().tags.onlyUpdateValue(std::move(tags));
  setShowSuspensionStatus(regions);
  _matcher.setRegions(regions);
  store().regions.onlyUpdateValue(std::move(regions));
}

void RegionSelectViewModel::setShowSuspensionStatus(QList<NationCodeListElement>& regions) {
  QString previous;
  for (int i = 0; i < regions.size(); ++i) {
    const QString tag = regions[i].tag.value_or(QString());
    regions[i].isShowSuspension = i == 0 || tag != previous;
    previous = tag;
  }
}

void RegionSelectViewModel::recomputeSearching() {
  _query = RegionMatcher::normalizedQuery(_searchText);
  _isSearching = !_query.isEmpty() && _focused;
}

void RegionSelectViewModel::searchTextChanged(const QString& text) {
  _searchText = text;
  recomputeSearching();
  if (_isSearching) doSearch(_query);
  notifyListeners();
}

void RegionSelectViewModel::searchFocusChanged(bool focused) {
  _focused = focused;
  _focusTimer = _clock.singleShot(kFocusSettle, [this] {
    const bool was = _isSearching;
    recomputeSearching();
    if (_isSearching && !was) doSearch(_query);
    notifyListeners();
  });
}

void RegionSelectViewModel::doSearch(const QString& query) { _matcher.search(query, _results); }

void RegionSelectViewModel::clearSearch() {
  _searchText.clear();
  Q_EMIT clearSearchRequested();
  searchTextChanged(QString());
}

int RegionSelectViewModel::targetScrollIndex() const {
  const QList<NationCodeListElement>& regions = store().regions.value();
  for (int i = 0; i < regions.size(); ++i) {
    if (regions[i].code == _currentRegion.code) return i;
  }
  return 0;
}

}  // namespace qorvi::module
