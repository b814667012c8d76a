// One group row of the group-manager window, painted (36 high): the name and
// "(count)", and while hovered the edit and delete icons (custom groups) and
// the drag handle (every row but the new-group row), 16 × 16 with 16 px gaps.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace qorvi::module::watchlist {

class WatchlistGroupListTile final {
public:
  WatchlistGroupListTile() = delete;

  static constexpr int kHeight = 36;
  static constexpr int kIcon = 16;
  static constexpr int kGap = 16;
  static constexpr int kEnd = 8;

  enum class Part { row, edit, remove, drag };

  struct Data {
    QString name;
    int count = 0;
    bool isCustom = false;
    int index = 0;
    bool isPlaceholder = false;
    bool isEditing = false;
    bool isSelected = false;
    bool hovered = false;
  };

  static void paint(QPainter& painter, const QRectF& rect, const Data& data, const QWidget* context);
  [[nodiscard]] static Part partAt(QPointF local, qreal width, const Data& data);
  // Where a control of a custom row sits (row coordinates); `row` gives none.
  [[nodiscard]] static QRectF iconBox(Part part, qreal width);
  // Where the input sits in a row being named.
  [[nodiscard]] static QRectF inputBox(qreal width);
};

}  // namespace qorvi::module::watchlist
