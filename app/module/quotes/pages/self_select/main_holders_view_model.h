// The holders tab of the company-data window: one entry per holder, largest
// holding first, shown as holding details or holding changes.
#pragma once

#include "app/module/quotes/pages/self_select/f10_base_view_model.h"
#include "json/json.h"

namespace qorvi::module::profiles {
class ProfilesPageModel;
}

namespace qorvi::module::quotes {

class MainHoldersViewModel final : public F10BaseViewModel {
  Q_OBJECT

public:
  MainHoldersViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent = nullptr);

  [[nodiscard]] const Json& holders() const { return _holders; }
  // 0 details, 1 changes.
  [[nodiscard]] int selectedView() const { return _selectedView; }
  void onTapTab(int index);
  QCoro::Task<ui::WidgetStatusData> refreshData();

  // The first entry of each holder name (nameless ones count as one name),
  // by holding, largest first; a missing holding counts as 0, and entries of
  // equal holding keep the answer's order.
  [[nodiscard]] static Json findCurrentHolders(const Json& list);

private:
  profiles::ProfilesPageModel& _pageModel;
  Json _holders = Json::array();
  int _selectedView = 0;
};

}  // namespace qorvi::module::quotes
