// The frame of the table pages of a company's profile data: the profile
// frame around one big table of the records the page was given, pulled to
// refresh where the page allows it.
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_parts.h"
#include "app/widgets/big_table/big_table_column.h"

#include <QWidget>
#include <vector>

namespace qorvi::big_table {
class BigTable2;
}

namespace qorvi::module::quotes {

class ProfileScaffold;

// A table page: the frame and its one table.
class ProfileTablePage : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] ProfileScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] const profiles_pages::PageArguments& arguments() const { return _arguments; }

protected:
  ProfileTablePage(profiles_pages::PageArguments arguments, QWidget* parent);
  // Builds the frame around a table of `columns` over `data`.
  void build(const QString& title, std::vector<big_table::TableColumn> columns, const Json& data, bool refreshable,
             QList<QWidget*> tabs = {});

  profiles_pages::PageArguments _arguments;
  ProfileScaffold* _scaffold = nullptr;
  big_table::BigTable2* _table = nullptr;
};

}  // namespace qorvi::module::quotes
