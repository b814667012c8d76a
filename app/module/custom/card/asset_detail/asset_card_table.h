// The two-column figure table of the asset summary card (the detail rows and
// each currency's money): the house table without a header, labels left and
// values right in rows of alternating colours, as high as its rows.
#pragma once

#include "app/module/custom/card/asset_detail/asset_card_figures.h"

#include <QWidget>
#include <vector>

namespace qorvi::table {
class QorvTable;
}

namespace qorvi::module::custom {

class AssetCardTable final : public QWidget {
  Q_OBJECT

public:
  // `bottomBorder`: a line under the last row (the money sections).
  explicit AssetCardTable(bool bottomBorder, QWidget* parent = nullptr);

  // Repaints only when the rows changed.
  void setRows(std::vector<AssetDetailRow> rows);
  [[nodiscard]] const std::vector<AssetDetailRow>& rows() const { return _rows; }
  [[nodiscard]] table::QorvTable* table() const { return _table; }

  // The height of `rows` rows.
  [[nodiscard]] static int heightFor(const QWidget* context, int rows, bool bottomBorder);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void apply();

  bool _bottomBorder;
  std::vector<AssetDetailRow> _rows;
  table::QorvTable* _table;
};

}  // namespace qorvi::module::custom
