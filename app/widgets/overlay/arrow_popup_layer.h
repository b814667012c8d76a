// The layer of an arrow popup: a barrier over the window and, above it, a
// panel with an optional diamond arrow pointing at an anchor point, placed by
// placeArrowPopup. Only the arrow and panel fade (and, for the bubble
// presenter, grow); a tap or drag on the barrier or on a bare part of the
// panel is an outside gesture.
#pragma once

#include "app/widgets/overlay/arrow_popup_placement.h"
#include "app/widgets/overlay/overlay_surface.h"
#include "app/widgets/painting/box_shadow.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

namespace qorvi::overlay {

struct ArrowPopupStyle {
  // The panel's (and arrow's) colour; else the decoration's; else the
  // palette's contentBackground at paint time.
  std::optional<QColor> backgroundColor;
  std::optional<painting::BoxDecoration> decoration;
  // Corner radius on all corners; else the decoration's.
  std::optional<qreal> radius;
  // 0: no arrow.
  qreal arrowSize = 0;
  qreal verticalMargin = 0;
};

class ArrowPanelFrame;

class ArrowPopupLayer final : public OverlaySurface {
  Q_OBJECT

public:
  // Builds the panel's content as a child of `parent`.
  using ContentFactory = std::function<QWidget*(QWidget* parent)>;

  ArrowPopupLayer(QPointF anchor, ArrowPopupStyle style, const QColor& barrierColor, const ContentFactory& content,
                  QWidget* parent);
  ~ArrowPopupLayer() override;

  // The arrow and panel at `opacity`, grown by `scale` about the panel's edge
  // that faces the anchor.
  void setProgress(qreal opacity, qreal scale = 1.0);

  [[nodiscard]] const ArrowPopupPlacement& placement() const { return _placement; }
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] QWidget* frame() const;
  // The panel's colour as it is painted now.
  [[nodiscard]] QColor panelColor() const;
  [[nodiscard]] QColor arrowColor() const { return panelColor(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class ArrowPanelFrame;
  void layoutPanel();

  QPointF _anchor;
  ArrowPopupStyle _style;
  ArrowPanelFrame* _frame = nullptr;
  QPointer<QWidget> _content;
  ArrowPopupPlacement _placement;
  qreal _opacity = 1.0;
  qreal _scale = 1.0;
};

}  // namespace qorvi::overlay
