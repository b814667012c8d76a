// The frame of one card on a canvas: placed at its record's rectangle and
// stacked by its zIndex, a 1-pixel border in the focus colour while it is the
// front card, the card's title bar as the drag handle above its content, and
// eight resize handles along the border. The first click on a card in the
// back only brings it to the front. Moves, resizes and focus changes become
// new records for the canvas, the controller and the card. The frame is also
// the card's link endpoint: it publishes and listens for its card.
#pragma once

#include "ccview/cc_card.h"
#include "ccview/cc_card_config.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_view_resize.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

namespace qorvi::ccview {

class CCCardController;
class CCLayout;

class CCViewContainer final : public QWidget, public CCLinker {
  Q_OBJECT

public:
  static constexpr int kBorderWidth = 1;

  CCViewContainer(CCLayout& canvas, std::shared_ptr<CCCard> card);
  ~CCViewContainer() override;

  // The nearest frame at or above `context`, or null.
  [[nodiscard]] static CCViewContainer* of(const QWidget* context);
  // Whether the card around `context` is the front card.
  [[nodiscard]] static bool isFocused(const QWidget* context);

  [[nodiscard]] const CCCardConfig& config() const { return _config; }
  [[nodiscard]] CCCard& card() const { return *_card; }
  [[nodiscard]] const std::shared_ptr<CCCard>& cardPtr() const { return _card; }
  [[nodiscard]] std::shared_ptr<CCCardController> controller() const;
  [[nodiscard]] int maxZIndex() const;
  [[nodiscard]] bool focused() const;
  [[nodiscard]] QRectF currentRect() const { return _config.rect(); }
  [[nodiscard]] QSizeF minSize() const;
  // An unlimited side is infinite.
  [[nodiscard]] QSizeF maxSize() const;
  // The keyboard scope of the card's content.
  [[nodiscard]] QWidget* focusScope() const { return _focusScope; }
  [[nodiscard]] bool initialised() const { return _initialised; }

  // Brings the card to the front unless it is there already.
  void onFocused();
  // Hands `config` to the canvas (which stores it), makes it the frame's and
  // tells the card.
  void _onConfigUpdate(CCCardConfig config, bool refreshZIndex = false);

  void onDragStart(QPointF globalPress);
  void onDragUpdate(QPointF global);
  void onDragEnd();
  [[nodiscard]] QRectF onInterceptDrag(QRectF rect) const;

  void onResizeStart(QPointF globalPress);
  void onResize(ResizeType type, QPointF global);
  void onResizeEnd();
  [[nodiscard]] QRectF onInterceptResize(ResizeType type, const QRectF& rect) const;

  void onRectChanged(const QRectF& rect);

  // The canvas rebuilt: the card's fresh record (or another card) arrives.
  void didUpdate(const std::shared_ptr<CCCard>& card);
  // Border and focus layer follow the controller's front-most value.
  void refreshFocus();

  // CCLinker
  [[nodiscard]] int linkGroup() const override;
  [[nodiscard]] CCLinkTypes listenTypes() const override { return _card->listenTypes(); }
  [[nodiscard]] CCLinkTypes publishTypes() const override { return _card->publishTypes(); }
  [[nodiscard]] std::shared_ptr<const CCLinkEvent> currentEvent(CCLinkEventType type) const override {
    return _card->currentEvent(type);
  }
  void onEvent(const CCLinkEvent& event) override;
  [[nodiscard]] QObject* linkLifetime() const override { return const_cast<CCViewContainer*>(this); }
  // Leaves every group of the canvas: whatever group the card moved to since
  // it registered, no event reaches it after this.
  void disposeListener() override;

Q_SIGNALS:
  // The card came to the front or left it (what card-level hot keys follow).
  void focusChanged(bool focused);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void build();
  void initCard();
  void applyGeometry();
  void layoutChildren();
  void requestContentFocus();
  [[nodiscard]] std::optional<QPointF> magnet(CCMagnetMatchType match, const QRectF& rect) const;
  [[nodiscard]] QPointF pointerDelta(QPointF start, QPointF global) const;
  // Records the start of a drag or resize unless the canvas is locked; brings the card to the front.
  bool startGesture(QPointF globalPress, std::optional<QPointF>& details, std::optional<QRectF>& rect);

  QPointer<CCLayout> _canvas;
  std::shared_ptr<CCCard> _card;
  CCCardConfig _config;

  std::optional<QPointF> _dragStartDetails;
  std::optional<QRectF> _dragStartRect;
  std::optional<QPointF> _resizeStartDetails;
  std::optional<QRectF> _resizeStartRect;

  QWidget* _container = nullptr;
  QWidget* _focusScope = nullptr;
  QWidget* _focusLayer = nullptr;
  std::array<CCViewResize*, 8> _handles{};
  bool _initialised = false;
  bool _shownFocused = false;
};

}  // namespace qorvi::ccview
