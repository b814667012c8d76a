// The tables of the company profile. The tab's small tables (at most five
// rows) are painted by ProfileTable from header and body cells made by
// tableHeader and tableCell; the full-list pages use the big table with
// columns from buildProfileTableColumn.
#pragma once

#include "app/widgets/big_table/big_table_column.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::profiles {

// One cell of a small table. No colour: the theme's header or cell colour.
struct ProfileCell {
  QString text;
  std::optional<QColor> color;
  bool alignLeft = false;
  int maxLines = 1;
  bool header = false;
};

// A header cell: one line, cut with an ellipsis.
[[nodiscard]] ProfileCell tableHeader(std::optional<QColor> color, const QString& text, bool alignLeft = false);
// A body cell: every "<br>" removed, at most three lines, cut with an ellipsis.
[[nodiscard]] ProfileCell tableCell(std::optional<QColor> color, const QString& text, bool alignLeft = false);

class ProfileTable final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Relative column widths.
    std::vector<qreal> flex;
    std::vector<ProfileCell> header;
    std::vector<std::vector<ProfileCell>> rows;
    // Qt::AlignVCenter or Qt::AlignTop.
    Qt::Alignment cellAlignment = Qt::AlignVCenter;
  };

  explicit ProfileTable(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _o; }
  [[nodiscard]] int rowCount() const { return static_cast<int>(_o.rows.size()); }
  [[nodiscard]] int columnCount() const { return static_cast<int>(_o.flex.size()); }
  // The lines body cell (row, column) shows at the current width, the last
  // one elided when the text is cut.
  [[nodiscard]] QStringList shownLines(int row, int column) const;
  [[nodiscard]] QRectF cellRect(int row, int column) const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] std::vector<qreal> columnWidths(qreal width) const;
  [[nodiscard]] QStringList linesOf(const ProfileCell& cell, qreal width) const;
  [[nodiscard]] qreal rowHeight(int row, const std::vector<qreal>& widths) const;
  [[nodiscard]] QFont cellFont(bool header) const;

  Options _o;
};

// A column of the detail tables: the record key it shows, its title and
// width, centred unless told, optionally pinned, with an optional formatter
// applied to the raw value first. The cell shows the value as text, "--"
// when it is null, with more room at the sides of a pinned column.
[[nodiscard]] big_table::TableColumn buildProfileTableColumn(
    const QString& key, const QString& title, qreal width, Qt::Alignment alignment = Qt::AlignCenter, bool fixed = false,
    std::function<QVariant(const QVariant& value, const QVariantMap& row, const QString& key)> formatter = {});

}  // namespace qorvi::module::profiles
