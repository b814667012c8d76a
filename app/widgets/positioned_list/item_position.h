// Where an item of a positioned list sits: its top and bottom edges as
// fractions of the viewport's height (0 = top, 1 = bottom; outside 0..1 is
// outside the view), and who hears about them.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace qorvi::ui {

struct ItemPosition {
  int index = 0;
  double itemLeadingEdge = 0;
  double itemTrailingEdge = 0;

  friend bool operator==(const ItemPosition&, const ItemPosition&) = default;
  // "ItemPosition(index: 3, itemLeadingEdge: 0.1, itemTrailingEdge: 0.2)"
  [[nodiscard]] QString toString() const;
};

// The positions of the items in view, as last reported.
class ItemPositionsListener : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  [[nodiscard]] virtual const std::vector<ItemPosition>& itemPositions() const = 0;

  // A new notifier with no positions.
  [[nodiscard]] static std::unique_ptr<class ItemPositionsNotifier> create(QObject* parent = nullptr);

Q_SIGNALS:
  // A new value was set (it may equal the previous one).
  void itemPositionsChanged();
};

class ItemPositionsNotifier final : public ItemPositionsListener {
  Q_OBJECT

public:
  using ItemPositionsListener::ItemPositionsListener;
  [[nodiscard]] const std::vector<ItemPosition>& itemPositions() const override { return _positions; }
  void setItemPositions(std::vector<ItemPosition> positions);

private:
  std::vector<ItemPosition> _positions;
};

}  // namespace qorvi::ui
