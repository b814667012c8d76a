// The columns of the warrant tables: one definition per warrant field and
// the column sets picked by the type the list is filtered on. The
// definitions are made once; their titles are read from the current
// catalogue each time a table is built, so a language switch shows in the
// next table.
#pragma once

#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table_column.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace qorvi::module::quotes::warrants {

enum class CellKind : unsigned char { name, price, signedPrice, number2, number3, percent, signedPercent, amount, volume, text, status };

struct WarrantColumn {
  QString key;
  // The catalogue's text, else the fixed title.
  std::optional<l10n::Msg> titleId;
  QString fixedTitle;
  qreal width = 100;
  bool fixed = false;
  bool sortable = true;
  CellKind kind = CellKind::text;
  // Price, change and change rate follow the row's change rate.
  bool colourBySign = false;

  [[nodiscard]] QString title() const;
};

using WarrantColumns = std::vector<const WarrantColumn*>;

// The set for a type code ("DC", "DP", "BU", "BE", "IL"; anything else: all
// 24); the same object for the same code.
[[nodiscard]] const WarrantColumns& getColumns(const QString& type);

// The big table's columns of a set, titled in the current language.
[[nodiscard]] std::vector<big_table::TableColumn> tableColumns(const WarrantColumns& columns);

// What a cell of the column shows for a row's value.
[[nodiscard]] QString cellText(const WarrantColumn& column, const QVariant& value);
// Its colour: the row's change rate decides for price, change and change
// rate, flat for the rest (the user's reversal applied).
[[nodiscard]] QColor cellColour(const WarrantColumn& column, const QVariantMap& row);

}  // namespace qorvi::module::quotes::warrants
