#include "app/module/quotes/pages/profiles/profiles_page_split.h"

#include "app/module/utils/profiles/profiles_table.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::quotes {

using module::profiles::buildProfileTableColumn;

ProfilesSplit::ProfilesSplit(profiles_pages::PageArguments arguments, QWidget* parent)
    : ProfileTablePage(std::move(arguments), parent) {
  build(l10n::L10n{}.quotes_profiles_brief_split_joint_detail(), columns(), _arguments.dataSource, true);
}

std::vector<big_table::TableColumn> ProfilesSplit::columns() {
  const l10n::L10n t{};
  return {buildProfileTableColumn(QStringLiteral("reportDate"), t.quotes_profiles_brief_declaration_date(), 100,
                                  Qt::AlignLeft | Qt::AlignVCenter, true),
          buildProfileTableColumn(QStringLiteral("exDate"), t.quotes_profiles_brief_ex_all_date(), 100),
          buildProfileTableColumn(QStringLiteral("splitRatio"), t.quotes_profiles_brief_allot_ratio(), 150),
          buildProfileTableColumn(QStringLiteral("splitType"), t.quotes_profiles_brief_project_expain(), 100),
          buildProfileTableColumn(QStringLiteral("eventProgress"), t.quotes_profiles_brief_thing_plan(), 100)};
}

}  // namespace qorvi::module::quotes
