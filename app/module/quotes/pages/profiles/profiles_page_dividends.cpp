#include "app/module/quotes/pages/profiles/profiles_page_dividends.h"

#include "app/module/utils/profiles/profiles_table.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::quotes {

using module::profiles::buildProfileTableColumn;

ProfilesDividends::ProfilesDividends(profiles_pages::PageArguments arguments, QWidget* parent)
    : ProfileTablePage(std::move(arguments), parent) {
  build(l10n::L10n{}.quotes_profiles_brief_profit_share_detail(), columns(), _arguments.dataSource, true);
}

std::vector<big_table::TableColumn> ProfilesDividends::columns() {
  const l10n::L10n t{};
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  // The plan without its line-break markers.
  const auto plan = [](const QVariant& value, const QVariantMap&, const QString&) -> QVariant {
    if (!value.isValid() || value.isNull()) return {};
    return value.toString().remove(QStringLiteral("<br>"));
  };
  return {buildProfileTableColumn(QStringLiteral("reportDate"), t.quotes_profiles_brief_declaration_date(), 100, left, true),
          buildProfileTableColumn(QStringLiteral("plan"), t.quotes_profiles_brief_appor_project(), 140, left, false, plan),
          buildProfileTableColumn(QStringLiteral("eventProgress"), t.quotes_profiles_brief_thing_plan(), 100, left),
          buildProfileTableColumn(QStringLiteral("recordDate"), t.quotes_profiles_brief_share_register_date(), 100),
          buildProfileTableColumn(QStringLiteral("exDate"), t.quotes_profiles_brief_ex_all_date(), 100),
          buildProfileTableColumn(QStringLiteral("paymentDate"), t.quotes_profiles_brief_payable_date(), 100)};
}

}  // namespace qorvi::module::quotes
