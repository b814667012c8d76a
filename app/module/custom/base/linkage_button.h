// The link-group button of a card's title bar and the chooser it opens.
// The button shows the card's group: the grey link icon for none, else a
// badge in the group's colour with its number. A click opens the chooser
// (156 × 142, kept inside the window) with the ten groups; picking one shows
// it on the button and runs the button's change with (shown before, picked).
// Picking the group already shown runs the change too (leave, then rejoin).
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/overlay/overlay_entry.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <functional>
#include <vector>

namespace qorvi::theme {
struct LinkageStyle;
}

namespace qorvi::module::custom {

// A group outside 0–9 shows as no group.
[[nodiscard]] int shownGroupOf(int group);

// One cell of the chooser: its group, colour and place; it paints itself and
// says whether a point hits it.
struct LinkageItem {
  int group = 0;
  QColor color;
  QRectF rect;

  void paint(QPainter& painter, const theme::LinkageStyle& style) const;
  [[nodiscard]] bool hit(QPointF point) const { return rect.contains(point); }
};

// The chooser's panel: title, divider, label and the grid of ten cells.
class LinkageChooser final : public QWidget {
  Q_OBJECT

public:
  using OnPicked = std::function<void(int group)>;

  LinkageChooser(OnPicked onPicked, QWidget* parent = nullptr);

  // The panel within the widget (the rest is its shadow).
  [[nodiscard]] QRectF panelRect() const;
  [[nodiscard]] const std::vector<LinkageItem>& items() const { return _items; }
  // The room the shadow takes around the panel.
  [[nodiscard]] static qreal shadowMargin(const theme::LinkageStyle& style);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] const LinkageItem* itemAt(QPointF point) const;

  OnPicked _onPicked;
  std::vector<LinkageItem> _items;
  int _pressed = -1;
};

// The tap target around the button's face: remembers the window's size and
// the press position, and on a tap opens the chooser next to the face.
class CustomGroupLinkageContainer final : public ui::MouseRegion {
  Q_OBJECT

public:
  CustomGroupLinkageContainer(QWidget* face, LinkageChooser::OnPicked onPicked, QWidget* parent = nullptr);

  // Opens the chooser: below the face at its left edge; at the window's
  // right edge less 156 + 2 when the press was too far right, above the face
  // (142 + 12) when it was too low. Without animation; a click outside closes it.
  void _showLinkageInfo();
  // Where the chooser's panel goes for the recorded press, in the window overlay's coordinates.
  [[nodiscard]] QPointF chooserOrigin() const;
  [[nodiscard]] const overlay::OverlayEntryPtr& chooserEntry() const { return _entry; }
  [[nodiscard]] LinkageChooser* chooser() const;

protected:
  void tapDown(QPointF local) override;
  void tap() override;

private:
  LinkageChooser::OnPicked _onPicked;
  QSizeF _screen;
  QPointF _lastPress;
  overlay::OverlayEntryPtr _entry;
};

class LinkageButton final : public QWidget {
  Q_OBJECT

public:
  // (group shown before, picked group)
  using OnGroupChanged = std::function<void(int previous, int next)>;

  LinkageButton(int groupId, OnGroupChanged onGroupChanged, QWidget* parent = nullptr);

  [[nodiscard]] int shownGroup() const { return _shown; }
  [[nodiscard]] CustomGroupLinkageContainer* container() const { return _container; }
  // What picking `group` in the chooser does.
  void pick(int group);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  int _shown;
  OnGroupChanged _onGroupChanged;
  CustomGroupLinkageContainer* _container = nullptr;
};

}  // namespace qorvi::module::custom
