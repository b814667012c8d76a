// The canvas of one workspace tab: one widget whose children are the card
// frames, each at its record's rectangle and stacked by zIndex (the child
// order changes only when a zIndex or the number of cards does), over the
// optional background grid painted from the canvas origin. The canvas does not
// scroll: what lies beyond it is clipped. It owns the link hub of its cards.
//
// A rebuild (the controller changed its records) is coalesced: however many
// are asked for in one turn of the event loop, one runs, after the event being
// handled, and never once the canvas is gone.
#pragma once

#include "ccview/cc_card.h"
#include "ccview/cc_grid.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_magnet.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ccview {

class CCCardController;
class CCViewContainer;

class CCLayout final : public QWidget {
  Q_OBJECT

public:
  CCLayout(std::shared_ptr<CCCardController> controller, QColor borderColor, QColor focusBorderColor,
           QWidget* parent = nullptr);
  ~CCLayout() override;

  // The nearest canvas at or above `context`, or null.
  [[nodiscard]] static CCLayout* of(const QWidget* context);
  // The controller of the nearest canvas, or null.
  [[nodiscard]] static std::shared_ptr<CCCardController> ctr(const QWidget* context);

  [[nodiscard]] std::shared_ptr<CCCardController> controller() const { return _controller.lock(); }
  [[nodiscard]] CCLinkManager& linkManager() { return _links; }

  [[nodiscard]] const QColor& borderColor() const { return _borderColor; }
  [[nodiscard]] const QColor& focusBorderColor() const { return _focusBorderColor; }
  void setBorderColors(QColor borderColor, QColor focusBorderColor);
  // The page's grid setting; repaints only when it changes.
  void setGridConfig(const CCGridConfig& grid);
  [[nodiscard]] const CCGridConfig& gridConfig() const { return _grid; }

  // Brings the cards and frames in line with the controller, once per turn.
  void updateChildren();
  [[nodiscard]] bool rebuildPending() const { return _rebuildPending; }
  // Rebuilds run so far.
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

  // The shown cards, in creation order.
  [[nodiscard]] const std::vector<std::shared_ptr<CCCard>>& cards() const { return _cards; }
  [[nodiscard]] CCViewContainer* frameOf(const QString& id) const;
  // The frames from back to front.
  [[nodiscard]] std::vector<CCViewContainer*> stackOrder() const;

  // (0, 0, width, height).
  [[nodiscard]] QRectF canvasRect() const { return QRectF(0, 0, width(), height()); }
  // The union of the canvas and every card so far: it only grows.
  [[nodiscard]] const QRectF& contentRect() const { return _content; }
  // The content reaches beyond the canvas, which clips it.
  [[nodiscard]] bool clipsContent() const { return _clips; }

  // How far a global pointer position lies outside the canvas, per axis
  // (negative left of and above it); (0, 0) inside it or while not shown.
  [[nodiscard]] QPointF boundedShift(const QPointF& globalPointer) const;

  // The frames' route to the controller: stores without rebuilding; with
  // `refreshZIndex` every frame then learns the new front card.
  void _updateConfig(const CCCardConfig& config, bool refreshZIndex);
  [[nodiscard]] std::optional<QPointF> magnet(const QString& id, CCMagnetMatchType match, const QRectF& rect) const;
  // Re-stacks the frames by zIndex.
  void resort();
  void growContent(const QRectF& cardRect);
  // A frame moved or changed size since the last rebuild. Nothing follows
  // from it yet: the canvas does not scroll.
  void makeChangedRect() { _changedRect = true; }
  [[nodiscard]] bool changedRect() const { return _changedRect; }
  // A frame is going (whoever deleted it).
  void frameDestroyed(const CCViewContainer* frame);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void rebuild();
  void _updateCards();

  std::weak_ptr<CCCardController> _controller;
  QColor _borderColor;
  QColor _focusBorderColor;
  CCGridConfig _grid;
  CCGridStrips _gridStrips;
  CCLinkManager _links;
  std::vector<std::shared_ptr<CCCard>> _cards;
  QHash<QString, CCViewContainer*> _frames;
  QRectF _content;
  bool _clips = false;
  bool _changedRect = false;
  bool _rebuildPending = false;
  int _rebuilds = 0;
  std::optional<QPointF> _tapStart;
};

}  // namespace qorvi::ccview
