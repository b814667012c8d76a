// One painted row of the desktop context menu, an entry of the main panel or
// a sub-entry: it lays its contents out in its rectangle (check box, image,
// title, arrow), paints them with the menu's style, and answers a hit test
// with its own DTMenuHit. Entries and sub-entries differ only by their row
// style. Rows are values the panel holds; they are no widgets.
#pragma once

#include "app/widgets/menu/dt_menu_hit.h"
#include "app/widgets/menu/dt_menu_item.h"

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace qorvi::theme {
struct MenuStyle;
struct MenuRowStyle;
}  // namespace qorvi::theme

namespace qorvi::menu {

class DTMenuElement final {
public:
  // Entry `index` of the main panel; its image is made for `devicePixelRatio`.
  [[nodiscard]] static DTMenuElement entry(int index, const DTMenuItem& item, const QRectF& rect,
                                           qreal devicePixelRatio);
  // Sub-entry `index` of entry `parent`.
  [[nodiscard]] static DTMenuElement subEntry(int parent, int index, const DTMenuSubItem& sub, const QRectF& rect);

  [[nodiscard]] const QRectF& rect() const { return _rect; }
  [[nodiscard]] const DTMenuHit& id() const { return _id; }
  // This row when `point` is on it, else no hit.
  [[nodiscard]] DTMenuHit hitTest(QPointF point) const;

  // `highlighted`: the row shows the hover highlight.
  void paint(QPainter& painter, const theme::MenuStyle& style, bool highlighted) const;

private:
  DTMenuElement(DTMenuHit id, const QRectF& rect, QString title, bool checkColumn, bool checked);
  [[nodiscard]] const theme::MenuRowStyle& rowStyle(const theme::MenuStyle& style) const;

  DTMenuHit _id;
  QRectF _rect;
  QString _title;
  bool _checkColumn = false;
  bool _checked = false;
  bool _arrow = false;
  // The image's slot width, when the entry has one (the image may be null).
  std::optional<qreal> _iconWidth;
  QPixmap _icon;
};

}  // namespace qorvi::menu
