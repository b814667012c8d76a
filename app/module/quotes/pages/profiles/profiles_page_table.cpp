#include "app/module/quotes/pages/profiles/profiles_page_table.h"

#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_style.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

ProfileTablePage::ProfileTablePage(profiles_pages::PageArguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)) {}

void ProfileTablePage::build(const QString& title, std::vector<big_table::TableColumn> columns, const Json& data,
                             bool refreshable, QList<QWidget*> tabs) {
  ProfileScaffold::Options o;
  o.symbol = _arguments.assetId;
  o.title = title;
  o.tabs = std::move(tabs);
  o.refresh = _arguments.fetchData;
  o.refreshable = refreshable;
  big_table::BigTable2::Options table;
  table.data = profiles_pages::tableRows(data);
  table.columns = std::move(columns);
  table.sortColumn = -1;
  table.sortOrder = core::Order::NONE;
  table.rowDecoration = theme::ProfileStyles::of(this).scaffold.panel;
  // Every cell is one line of text: each row is one text line high, known
  // without building every cell of a long list first.
  table.rowHeight = theme::AppTheme::of(this).styles().bigTable.bodyTextPixelSize;
  // The table pulls by itself; the frame decides whether it may.
  if (ProfileScaffold::RefreshAction action = ProfileScaffold::pullAction(o)) {
    table.onRefresh = std::move(action);
  }
  _table = new big_table::BigTable2(std::move(table));
  o.body = _table;
  _scaffold = new ProfileScaffold(std::move(o));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);
}

}  // namespace qorvi::module::quotes
