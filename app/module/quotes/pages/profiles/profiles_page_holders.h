// Major holders ("/profiles_holders", "主要股东"): the current holders and
// the changes of holdings, in two tabs. Never pulled to refresh.
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_table.h"

namespace qorvi::module::quotes {

class ProfilesHolders final : public ProfileTablePage {
  Q_OBJECT

public:
  explicit ProfilesHolders(profiles_pages::PageArguments arguments, QWidget* parent = nullptr);

  // 0: "持股明细" (current holders), 1: "持股变动" (changes).
  [[nodiscard]] int currentTab() const { return _tab; }
  void selectTab(int index);
  [[nodiscard]] QWidget* tabBar() const;

  [[nodiscard]] static std::vector<big_table::TableColumn> holdingColumns();
  [[nodiscard]] static std::vector<big_table::TableColumn> changeColumns();

private:
  class TabBar;
  int _tab = 0;
  TabBar* _tabBar = nullptr;
};
}  // namespace qorvi::module::quotes
