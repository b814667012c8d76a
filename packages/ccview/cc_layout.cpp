#include "ccview/cc_layout.h"

#include "app_core/log/qorv_log.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_view_container.h"
#include "frame/frame_phase.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <algorithm>
#include <exception>

namespace qorvi::ccview {

namespace {

// A press and release closer than this is a tap on the empty canvas.
constexpr qreal kTapSlop = 18;

}  // namespace

CCLayout::CCLayout(std::shared_ptr<CCCardController> controller, QColor borderColor, QColor focusBorderColor,
                   QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _borderColor(std::move(borderColor)),
      _focusBorderColor(std::move(focusBorderColor)) {
  setObjectName(QStringLiteral("CCLayout"));
  _content = canvasRect();
  if (controller) controller->attach(this);
  rebuild();
}

CCLayout::~CCLayout() {
  if (const auto ctr = _controller.lock()) ctr->detach(this);
  // Frames leave the hub and dispose their cards while the hub still exists.
  const auto frames = _frames;
  _frames.clear();
  qDeleteAll(frames);
  _cards.clear();
}

CCLayout* CCLayout::of(const QWidget* context) {
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (auto* canvas = qobject_cast<CCLayout*>(const_cast<QWidget*>(w))) return canvas;
  }
  return nullptr;
}

std::shared_ptr<CCCardController> CCLayout::ctr(const QWidget* context) {
  const CCLayout* canvas = of(context);
  return canvas ? canvas->controller() : nullptr;
}

void CCLayout::setBorderColors(QColor borderColor, QColor focusBorderColor) {
  _borderColor = std::move(borderColor);
  _focusBorderColor = std::move(focusBorderColor);
  for (CCViewContainer* frame : std::as_const(_frames)) frame->update();
}

void CCLayout::setGridConfig(const CCGridConfig& grid) {
  if (grid == _grid) return;
  _grid = grid;
  update();
}

void CCLayout::updateChildren() {
  if (_rebuildPending) return;
  _rebuildPending = true;
  QPointer<CCLayout> self = this;
  frame::addPostFrameCallback([self] {
    if (!self || !self->_rebuildPending) return;
    self->rebuild();
  });
}

void CCLayout::_updateCards() {
  const auto ctr = _controller.lock();
  std::vector<const CCCardConfig*> fresh;
  if (ctr) {
    for (const CCCardConfig& config : ctr->configs()) {
      if (ctr->isShown(config.id)) fresh.push_back(&config);
    }
  }
  std::vector<std::shared_ptr<CCCard>> next;
  next.reserve(fresh.size());
  for (const std::shared_ptr<CCCard>& card : _cards) {
    const auto it = std::find_if(fresh.begin(), fresh.end(),
                                 [&](const CCCardConfig* c) { return c && c->id == card->config().id; });
    if (it == fresh.end()) continue;
    card->takeCanvasConfig(**it);
    *it = nullptr;
    next.push_back(card);
  }
  const CCCardManager& registry = CCCardManager::shared();
  for (const CCCardConfig* config : fresh) {
    if (!config) continue;
    const CCCardInfo::CardBuilder builder = registry.cardBuilder(config->type);
    if (!builder) continue;
    try {
      if (std::shared_ptr<CCCard> card = builder(*config)) next.push_back(std::move(card));
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("CCLayout: card %1 could not be built: %2")
                                   .arg(config->id, QString::fromUtf8(e.what())));
    }
  }
  _cards = std::move(next);
}

void CCLayout::rebuild() {
  _rebuildPending = false;
  _changedRect = false;
  ++_rebuilds;
  _updateCards();
  QHash<QString, CCViewContainer*> frames;
  bool added = false;
  for (const std::shared_ptr<CCCard>& card : _cards) {
    const QString& id = card->config().id;
    CCViewContainer* frame = _frames.take(id);
    if (frame) {
      frame->didUpdate(card);
    } else {
      frame = new CCViewContainer(*this, card);
      frame->show();
      added = true;
    }
    frames.insert(id, frame);
  }
  // What is left belongs to cards that are gone.
  const auto gone = std::exchange(_frames, frames);
  qDeleteAll(gone);
  if (added || !gone.isEmpty()) resort();
  for (CCViewContainer* frame : std::as_const(_frames)) frame->refreshFocus();
}

CCViewContainer* CCLayout::frameOf(const QString& id) const { return _frames.value(id); }

std::vector<CCViewContainer*> CCLayout::stackOrder() const {
  std::vector<CCViewContainer*> order;
  for (QObject* child : children()) {
    if (auto* frame = qobject_cast<CCViewContainer*>(child); frame && _frames.value(frame->config().id) == frame) {
      order.push_back(frame);
    }
  }
  return order;
}

void CCLayout::resort() {
  std::vector<CCViewContainer*> order;
  order.reserve(_cards.size());
  for (const std::shared_ptr<CCCard>& card : _cards) {
    if (CCViewContainer* frame = _frames.value(card->config().id)) order.push_back(frame);
  }
  // Equal values keep the cards' order.
  std::stable_sort(order.begin(), order.end(), [](const CCViewContainer* a, const CCViewContainer* b) {
    return a->config().zIndex < b->config().zIndex;
  });
  if (order == stackOrder()) return;
  for (CCViewContainer* frame : order) frame->raise();
}

QPointF CCLayout::boundedShift(const QPointF& globalPointer) const {
  if (!isVisible()) return {};
  const QPointF topLeft = mapToGlobal(QPointF(0, 0));
  const QPointF bottomRight = mapToGlobal(QPointF(width(), height()));
  const auto axis = [](qreal p, qreal low, qreal high) {
    if (p - low < 0) return p - low;
    if (p - high > 0) return p - high;
    return qreal(0);
  };
  return {axis(globalPointer.x(), topLeft.x(), bottomRight.x()), axis(globalPointer.y(), topLeft.y(), bottomRight.y())};
}

void CCLayout::_updateConfig(const CCCardConfig& config, bool refreshZIndex) {
  if (const auto ctr = _controller.lock()) ctr->onConfigChange(config, false, refreshZIndex);
  if (refreshZIndex) updateChildren();
}

std::optional<QPointF> CCLayout::magnet(const QString& id, CCMagnetMatchType match, const QRectF& rect) const {
  const auto ctr = _controller.lock();
  return ctr ? ctr->inMagnet(id, match, rect, canvasRect()) : std::nullopt;
}

void CCLayout::growContent(const QRectF& cardRect) {
  if (_content.contains(cardRect)) return;
  _content = _content.united(cardRect);
  const QRectF canvas = canvasRect();
  _clips = _content.left() < 0 || _content.top() < 0 || _content.right() > canvas.right() ||
           _content.bottom() > canvas.bottom();
  if (_grid.show) update();
}

void CCLayout::frameDestroyed(const CCViewContainer* frame) {
  for (auto it = _frames.begin(); it != _frames.end(); ++it) {
    if (it.value() != frame) continue;
    const QString id = it.key();
    _frames.erase(it);
    // Its card goes with it; a rebuild brings the card back while the controller holds its record.
    std::erase_if(_cards, [&](const std::shared_ptr<CCCard>& card) { return card->config().id == id; });
    return;
  }
}

void CCLayout::resizeEvent(QResizeEvent* event) {
  growContent(canvasRect());
  QWidget::resizeEvent(event);
}

void CCLayout::paintEvent(QPaintEvent* event) {
  if (!_grid.show) return;
  QPainter painter(this);
  paintGrid(painter, _grid, _content, QRectF(event->rect()), _gridStrips);
}

void CCLayout::mousePressEvent(QMouseEvent* event) {
  event->accept();
  _tapStart = event->button() == Qt::LeftButton ? std::optional<QPointF>(event->position()) : std::nullopt;
}

void CCLayout::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const auto start = std::exchange(_tapStart, std::nullopt);
  if (!start || event->button() != Qt::LeftButton || QLineF(*start, event->position()).length() > kTapSlop) return;
  if (const auto ctr = _controller.lock()) ctr->loseFocusAnyone();
}

}  // namespace qorvi::ccview
