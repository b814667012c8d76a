#include "app/widgets/positioned_list/item_position.h"

namespace qorvi::ui {

QString ItemPosition::toString() const {
  return QStringLiteral("ItemPosition(index: %1, itemLeadingEdge: %2, itemTrailingEdge: %3)")
      .arg(index)
      .arg(itemLeadingEdge)
      .arg(itemTrailingEdge);
}

std::unique_ptr<ItemPositionsNotifier> ItemPositionsListener::create(QObject* parent) {
  return std::make_unique<ItemPositionsNotifier>(parent);
}

void ItemPositionsNotifier::setItemPositions(std::vector<ItemPosition> positions) {
  _positions = std::move(positions);
  Q_EMIT itemPositionsChanged();
}

}  // namespace qorvi::ui
