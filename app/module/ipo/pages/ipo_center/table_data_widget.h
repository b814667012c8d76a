// Tab 0 of the IPO centre, the filed listing applications: a header pinned
// under the tab bar ("公司名称" 3 shares, "申请状态" 1, "申请时间" 2) over one
// painted row per application (the half-width company name on at most two
// lines, the hearing status, the date). Rows take no taps. An empty list
// shows only the no-data placeholder.
#pragma once

#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/quote/ipo/ipo_rank.h"

#include <QPointer>
#include <vector>

namespace qorvi::ui {
class SliverPinnedHeader;
}

namespace qorvi::module::ipo {

class IPOCenterViewModel;
class PaintedRowsSection;

class TableDataWidget final : public IpoCenterTab {
  Q_OBJECT

public:
  // `context` gives the theme and fonts.
  TableDataWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent = nullptr);
  ~TableDataWidget() override;

  [[nodiscard]] std::vector<ui::SliverSection*> sections() const override;
  void refresh() override;

  [[nodiscard]] const std::vector<quote::ipo::TableItem>& items() const { return _items; }
  [[nodiscard]] PaintedRowsSection* rows() const { return _rows; }
  [[nodiscard]] QWidget* header() const;

private:
  void paintRow(QPainter& p, const QRectF& box, int row) const;

  IPOCenterViewModel& _model;
  QPointer<QWidget> _context;
  std::vector<quote::ipo::TableItem> _items;
  QPointer<ui::SliverPinnedHeader> _header;
  QPointer<PaintedRowsSection> _rows;
};

}  // namespace qorvi::module::ipo
