// Share buy-backs ("/profiles_buyback", "公司回购明细"): seven columns for a
// Hong Kong symbol, five elsewhere.
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_table.h"

namespace qorvi::module::quotes {

class ProfilesBuyback final : public ProfileTablePage {
  Q_OBJECT

public:
  explicit ProfilesBuyback(profiles_pages::PageArguments arguments, QWidget* parent = nullptr);
  // The two cumulative columns only for a Hong Kong symbol.
  [[nodiscard]] static std::vector<big_table::TableColumn> columns(const QString& symbol);
};
}  // namespace qorvi::module::quotes
