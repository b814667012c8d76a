// The quantity sheet of the subscription form: "选择认购数量", the tabs
// "甲组"/"乙组" and one radio row per allowed quantity of the tab's group,
// painted as one list (only the visible rows). What it shows is read once,
// when it opens. A row not selectable for the way is muted and inert; picking
// a selectable row hands it over and closes the sheet.
#pragma once

#include "app/module/ipo/models/offer_type.h"
#include "app/module/ipo/models/share_bounds_item.h"

#include <QAbstractScrollArea>
#include <QCoro/QCoroTask>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::ui {
class StatusPlaceholder;
}

namespace qorvi::module::ipo {

class IpoOfferViewModel;

// One tab page: the rows of one group.
class QuantityList final : public QAbstractScrollArea {
  Q_OBJECT

public:
  QuantityList(std::vector<ShareBoundsItem> items, OfferType way, std::optional<ShareBoundsItem> selected,
               std::function<void(const ShareBoundsItem&)> onSelected, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<ShareBoundsItem>& items() const { return _items; }
  // "1手1,000股(3,535.30 HKD)".
  [[nodiscard]] QString rowText(int index) const;
  [[nodiscard]] bool isSelectable(int index) const;
  [[nodiscard]] bool isChosen(int index) const;
  // In viewport coordinates; -1 outside every row.
  [[nodiscard]] int rowAt(QPointF at) const;
  [[nodiscard]] QRectF rowRect(int index) const;
  // Picks the row as a click does.
  void choose(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void updateRange();

  std::vector<ShareBoundsItem> _items;
  std::vector<QString> _texts;
  OfferType _way;
  std::optional<ShareBoundsItem> _selected;
  std::function<void(const ShareBoundsItem&)> _onSelected;
};

class QuantitySheet final : public QWidget {
  Q_OBJECT

public:
  // `onSelected` runs for a selectable row, before the sheet closes.
  QuantitySheet(const IpoOfferViewModel& vm, std::function<void(const ShareBoundsItem&)> onSelected,
                QWidget* parent = nullptr);

  [[nodiscard]] int currentTab() const { return _tab; }
  void setCurrentTab(int tab);
  [[nodiscard]] QuantityList* list(int tab) const { return _lists[tab]; }
  // Null while the tab has rows.
  [[nodiscard]] ui::StatusPlaceholder* placeholder(int tab) const { return _placeholders[tab]; }
  [[nodiscard]] QRectF tabRect(int tab) const;

  [[nodiscard]] QSize sizeHint() const override;

  // Opens the sheet over the navigator of `context`; completes when it closed.
  static QCoro::Task<void> open(QWidget* context, IpoOfferViewModel& vm);

Q_SIGNALS:
  void picked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void place();
  [[nodiscard]] qreal pageTop() const;

  int _tab = 0;
  QuantityList* _lists[2] = {nullptr, nullptr};
  ui::StatusPlaceholder* _placeholders[2] = {nullptr, nullptr};
};

}  // namespace qorvi::module::ipo
