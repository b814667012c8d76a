#include "app/module/quotes/pages/self_select/main_holders_view_model.h"

#include "app/module/utils/profiles/profiles_models.h"

#include <algorithm>
#include <set>

namespace qorvi::module::quotes {

MainHoldersViewModel::MainHoldersViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent)
    : F10BaseViewModel(std::move(quote), parent), _pageModel(pageModel) {}

void MainHoldersViewModel::onTapTab(int index) {
  _selectedView = index == 1 ? 1 : 0;
  notifyListeners();
}

QCoro::Task<ui::WidgetStatusData> MainHoldersViewModel::refreshData() {
  QPointer<MainHoldersViewModel> self(this);
  QCoro::Task<profiles::ProfilesPageModel::Status> fetching = _pageModel.fetchStockholders(symbol());
  const profiles::ProfilesPageModel::Status status = co_await std::move(fetching);
  if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  if (status == profiles::LoadStatus::success) {
    _holders = findCurrentHolders(_pageModel.states().holders.value());
    notifyListeners();
  }
  co_return ui::WidgetStatusData{f10StatusOf(status == profiles::LoadStatus::noData, status == profiles::LoadStatus::failed),
                                 nullptr};
}

Json MainHoldersViewModel::findCurrentHolders(const Json& list) {
  std::vector<Json> kept;
  std::set<std::string> seen;
  bool namelessSeen = false;
  if (list.is_array()) {
    for (const Json& entry : list) {
      if (!entry.is_object()) continue;
      const auto name = entry.find("holderName");
      if (name == entry.end() || name->is_null()) {
        if (namelessSeen) continue;
        namelessSeen = true;
      } else {
        const std::string key = name->is_string() ? name->get<std::string>() : name->dump();
        if (!seen.insert(key).second) continue;
      }
      kept.push_back(entry);
    }
  }
  const auto holding = [](const Json& entry) {
    const auto it = entry.find("holdingNumber");
    return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  std::stable_sort(kept.begin(), kept.end(), [&](const Json& a, const Json& b) { return holding(a) > holding(b); });
  return Json(std::move(kept));
}

}  // namespace qorvi::module::quotes
