// The side panel of the K-line switcher and the watchlist menu: the child in
// its padding, filling the height, and optionally a close row at the foot.
// The close row and the free area beside the panel pop the route.
#pragma once

#include "app/widgets/sheet/sliding_panel.h"

#include <QMargins>
#include <optional>

namespace qorvi::ui {

class QORVDrawer final : public SlidingPanel {
  Q_OBJECT

public:
  struct Options {
    bool showClose = true;
    // Qt::AlignLeft or Qt::AlignRight.
    Qt::Alignment alignment = Qt::AlignRight;
    std::optional<QMargins> padding;
    std::optional<int> width;
  };

  // The child becomes the drawer's.
  QORVDrawer(QWidget* child, Options options, QWidget* parent = nullptr);

  [[nodiscard]] int panelWidth() const;
  [[nodiscard]] QWidget* closeRow() const { return _close; }
  [[nodiscard]] QRect restingRect() const override;

private:
  Options _options;
  QWidget* _close = nullptr;
};

}  // namespace qorvi::ui
