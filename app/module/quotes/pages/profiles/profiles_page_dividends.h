// Dividend events ("/profiles_dividends", "分红派息明细").
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_table.h"

namespace qorvi::module::quotes {

class ProfilesDividends final : public ProfileTablePage {
  Q_OBJECT

public:
  explicit ProfilesDividends(profiles_pages::PageArguments arguments, QWidget* parent = nullptr);
  [[nodiscard]] static std::vector<big_table::TableColumn> columns();
};
}  // namespace qorvi::module::quotes
