// Tab 1 of the IPO centre, the IPOs open for subscription: one painted card
// per IPO (name on two lines, market and code, the financing-rate and
// leverage tags, offer price, minimum amount and closing time with the time
// left) with its pill at the top right: subscribe, the application, or closed.
// The pill opens the form or the application (after a trade login when none
// is signed in); the rest of the card shows the stock on the home tab.
#pragma once

#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/quote/ipo/available_item.h"

#include <QPointer>
#include <QVariantMap>
#include <vector>

namespace qorvi::module::ipo {

class IPOCenterViewModel;
class PaintedRowsSection;

class AvailableWidget final : public IpoCenterTab {
  Q_OBJECT

public:
  AvailableWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent = nullptr);
  ~AvailableWidget() override;

  [[nodiscard]] std::vector<ui::SliverSection*> sections() const override;
  void refresh() override;

  [[nodiscard]] const std::vector<quote::ipo::AvailableItem>& items() const { return _items; }
  [[nodiscard]] PaintedRowsSection* rows() const { return _rows; }
  // In the section's coordinates.
  [[nodiscard]] QRectF cardRect(int row) const;
  [[nodiscard]] QRectF pillRect(int row) const;

  // What a tap on the pill and on the rest of card `row` do.
  void tapPill(int row);
  void tapCard(int row);

Q_SIGNALS:
  // A page is about to be pushed for a pill (the form or the application).
  void routeRequested(const QString& path, const QVariantMap& arguments);

private:
  [[nodiscard]] qreal cardHeight(int row, qreal width) const;
  void paintCard(QPainter& p, const QRectF& box, int row, bool hovered) const;

  IPOCenterViewModel& _model;
  QPointer<QWidget> _context;
  std::vector<quote::ipo::AvailableItem> _items;
  QPointer<PaintedRowsSection> _rows;
};

}  // namespace qorvi::module::ipo
