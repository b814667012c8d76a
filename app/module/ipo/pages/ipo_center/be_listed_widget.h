// Tab 2 of the IPO centre, the IPOs waiting for listing: one painted card per
// stock (name, market badge and code, the allotment-result date, the
// subscription multiple, the one-lot success rate and the listing date). A
// card shows the stock on the home tab. Made, it asks the grey-market
// provider for the day's list, not awaited.
#pragma once

#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/quote/ipo/be_listed_item.h"

#include <QPointer>
#include <vector>

namespace qorvi::module::ipo {

class IPOCenterViewModel;
class PaintedRowsSection;

class BeListedWidget final : public IpoCenterTab {
  Q_OBJECT

public:
  BeListedWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent = nullptr);
  ~BeListedWidget() override;

  [[nodiscard]] std::vector<ui::SliverSection*> sections() const override;
  void refresh() override;

  [[nodiscard]] const std::vector<quote::ipo::BeListedItem>& items() const { return _items; }
  [[nodiscard]] PaintedRowsSection* rows() const { return _rows; }
  void tapCard(int row);

private:
  [[nodiscard]] qreal cardHeight(int row, qreal width) const;
  void paintCard(QPainter& p, const QRectF& box, int row, bool hovered) const;

  IPOCenterViewModel& _model;
  QPointer<QWidget> _context;
  std::vector<quote::ipo::BeListedItem> _items;
  QPointer<PaintedRowsSection> _rows;
};

}  // namespace qorvi::module::ipo
