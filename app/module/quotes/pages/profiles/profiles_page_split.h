// Splits and consolidations ("/profiles_split", "拆股合股明细").
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_table.h"

namespace qorvi::module::quotes {

class ProfilesSplit final : public ProfileTablePage {
  Q_OBJECT

public:
  explicit ProfilesSplit(profiles_pages::PageArguments arguments, QWidget* parent = nullptr);
  [[nodiscard]] static std::vector<big_table::TableColumn> columns();
};
}  // namespace qorvi::module::quotes
