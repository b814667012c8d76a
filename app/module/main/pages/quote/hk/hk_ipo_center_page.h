// The IPO centre block: a bordered "新股中心" panel (refresh on hover, the
// "查看全部" link to the IPO ranking sub-tab) over the IPO mark and the three
// counts. A click on a count opens the IPO centre window on its tab.
#pragma once

#include "app/module/main/pages/quote/hk/hk_ipo_center_view_model.h"

#include <QRectF>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

// The painted row of the IPO mark and the three counts; it lays the parts
// out, paints them and answers which part lies under a point.
class HKIpoCountsRow final : public QWidget {
  Q_OBJECT

public:
  explicit HKIpoCountsRow(HKIpoCenterViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QRectF iconRect() const;
  [[nodiscard]] QRectF partRect(HKIpoPart part) const;
  [[nodiscard]] std::optional<HKIpoPart> partAt(QPointF point) const;
  [[nodiscard]] QString countText(HKIpoPart part) const;
  [[nodiscard]] QString labelText(HKIpoPart part) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  HKIpoCenterViewModel& _model;
  std::optional<HKIpoPart> _pressed;
};

class HKIpoCenterPage final : public QWidget {
  Q_OBJECT

public:
  explicit HKIpoCenterPage(HKIpoCenterViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] HKIpoCountsRow* counts() const { return _counts; }

  // The parts' click: the IPO centre window on the part's tab, then the report.
  static void openPart(HKIpoPart part);
  // "查看全部": the IPO ranking sub-tab of the Hong Kong tab above `context`.
  static void showAll(const QWidget* context);

private:
  ui::TitlePanel* _panel;
  HKIpoCountsRow* _counts;
};

}  // namespace qorvi::module::main
