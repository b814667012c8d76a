// The US tab's ETF filter: one category or one direction (or neither) of
// the US ETFs, chosen in the menu under the tab bar's ETF tab. Choosing in
// one group resets the other; every choice notifies, and the ETF tables
// follow it.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/widgets/menu/dt_menu_item.h"
#include "app_core/view_model/view_model_notifier.h"

#include <array>
#include <vector>

class QWidget;

namespace qorvi::module::main {

class ETFFilterViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kAll = -1;
  static constexpr std::array<quote::USETFType, 5> kCategoryTypes = {
      quote::USETFType::area, quote::USETFType::indeX, quote::USETFType::product, quote::USETFType::bond,
      quote::USETFType::other};
  static constexpr std::array<quote::USETFType, 2> kDirectionTypes = {quote::USETFType::multi,
                                                                      quote::USETFType::empty};

  [[nodiscard]] int selectedCategory() const { return _selectedCategory; }
  [[nodiscard]] int selectedDirection() const { return _selectedDirection; }

  // The menu: "分类" with "全部" and the five categories, "方向" with "全部"
  // and the two directions; the choice in force is marked in each group.
  [[nodiscard]] std::vector<menu::DTMenuItem> getFilterData(const QWidget* context);

  void onCategoryChanged(int code);
  void onDirectionChanged(int code);

private:
  int _selectedCategory = kAll;
  int _selectedDirection = kAll;
};

}  // namespace qorvi::module::main
