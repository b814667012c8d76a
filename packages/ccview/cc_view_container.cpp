#include "ccview/cc_view_container.h"

#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "frame/first_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qorvi::ccview {

namespace {

// The content's area: the content's keyboard scope, and over it, while the
// card is not the front card, a transparent layer that takes every press and
// only brings the card to the front.
class ContentArea final : public QWidget {
public:
  ContentArea(QWidget* scope, QWidget* layer, QWidget* parent) : QWidget(parent), _scope(scope), _layer(layer) {
    scope->setParent(this);
    layer->setParent(this);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    _scope->setGeometry(rect());
    _layer->setGeometry(rect());
    QWidget::resizeEvent(event);
  }

private:
  QWidget* _scope;
  QWidget* _layer;
};

class FocusLayer final : public QWidget {
public:
  FocusLayer(CCViewContainer& frame, QWidget* parent) : QWidget(parent), _frame(frame) {}

protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton) _frame.onFocused();
  }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
  CCViewContainer& _frame;
};

// The content's keyboard scope: reached by requestFocus only, never by Tab or a click.
QWidget* makeFocusScope(QWidget* parent) {
  auto* scope = new QWidget(parent);
  scope->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(scope);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return scope;
}

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

}  // namespace

CCViewContainer::CCViewContainer(CCLayout& canvas, std::shared_ptr<CCCard> card)
    : QWidget(&canvas), _canvas(&canvas), _card(std::move(card)), _config(_card->config()) {
  setObjectName(QStringLiteral("CCViewContainer"));
  build();
  applyGeometry();
  refreshFocus();
  QPointer<CCViewContainer> self = this;
  frame::afterFirstFrame(this, [self] {
    if (self) self->initCard();
  });
}

CCViewContainer::~CCViewContainer() {
  // The card's widgets go before the card: they may watch its view model.
  delete _container;
  _container = nullptr;
  _card->dispose();
  disposeListener();
  if (_canvas) _canvas->frameDestroyed(this);
}

void CCViewContainer::build() {
  _container = _card->buildContainer(this, [this](QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* drag = new CCViewDrag(*this, column);
    drag->setChild(_card->buildTitleBar(drag));
    layout->addWidget(drag);
    _focusScope = makeFocusScope(nullptr);
    _focusLayer = new FocusLayer(*this, nullptr);
    auto* area = new ContentArea(_focusScope, _focusLayer, column);
    if (QWidget* content = _card->buildContent(_focusScope)) _focusScope->layout()->addWidget(content);
    _focusLayer->raise();
    layout->addWidget(area, 1);
    return column;
  });
  if (_container) _container->setParent(this);
  for (std::size_t i = 0; i < kResizeTypes.size(); ++i) {
    _handles[i] = new CCViewResize(*this, kResizeTypes[i], this);
  }
  layoutChildren();
}

void CCViewContainer::initCard() {
  if (_initialised || !_card) return;
  _initialised = true;
  _card->init(this);
  const int group = linkGroup();
  if (group > 0) register_(this, group);
}

CCViewContainer* CCViewContainer::of(const QWidget* context) {
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<CCViewContainer*>(const_cast<QWidget*>(w))) return frame;
  }
  return nullptr;
}

bool CCViewContainer::isFocused(const QWidget* context) {
  const CCViewContainer* frame = of(context);
  return frame && frame->focused();
}

std::shared_ptr<CCCardController> CCViewContainer::controller() const {
  return _canvas ? _canvas->controller() : nullptr;
}

int CCViewContainer::maxZIndex() const {
  const auto ctr = controller();
  return ctr ? ctr->maxZIndex() : 0;
}

bool CCViewContainer::focused() const { return _config.zIndex == maxZIndex(); }

QSizeF CCViewContainer::minSize() const { return {_config.minWidth, _config.minHeight}; }

QSizeF CCViewContainer::maxSize() const {
  return {_config.hasMaxWidth() ? *_config.maxWidth : kUnlimited,
          _config.hasMaxHeight() ? *_config.maxHeight : kUnlimited};
}

int CCViewContainer::linkGroup() const { return _card ? _card->linkGroup() : 0; }

void CCViewContainer::onEvent(const CCLinkEvent& event) {
  // Held across the call: a card may close itself while it handles the event.
  const std::shared_ptr<CCCard> card = _card;
  if (card) card->onEvent(event);
}

void CCViewContainer::disposeListener() {
  linkRemover = nullptr;
  if (_canvas) _canvas->linkManager().forget(*this);
}

void CCViewContainer::requestContentFocus() {
  if (!_focusScope) return;
  const QWidget* focusedWidget = QApplication::focusWidget();
  if (focusedWidget && (focusedWidget == _focusScope || _focusScope->isAncestorOf(focusedWidget))) return;
  _focusScope->setFocus(Qt::OtherFocusReason);
}

void CCViewContainer::onFocused() {
  const auto ctr = controller();
  if (!ctr || _config.zIndex == ctr->maxZIndex()) return;
  requestContentFocus();
  _onConfigUpdate(_config.resize({.zIndex = nextZIndex(ctr->maxZIndex())}), true);
}

void CCViewContainer::_onConfigUpdate(CCCardConfig config, bool refreshZIndex) {
  // The card's own changes (its data, its link group) ride along: a move must
  // not write back what the card held before it changed them.
  const CCCardConfig& live = _card->liveConfig();
  config.groupId = live.groupId;
  config.data = live.data;
  const bool zChanged = config.zIndex != _config.zIndex;
  if (_canvas) _canvas->_updateConfig(config, refreshZIndex);
  _config = std::move(config);
  _card->onConfigChanged(_config);
  applyGeometry();
  if (zChanged && _canvas) _canvas->resort();
  refreshFocus();
}

QPointF CCViewContainer::pointerDelta(QPointF start, QPointF global) const {
  const QPointF shift = _canvas ? _canvas->boundedShift(global) : QPointF();
  return (global - start) - shift;
}

std::optional<QPointF> CCViewContainer::magnet(CCMagnetMatchType match, const QRectF& rect) const {
  return _canvas ? _canvas->magnet(_config.id, match, rect) : std::nullopt;
}

bool CCViewContainer::startGesture(QPointF globalPress, std::optional<QPointF>& details, std::optional<QRectF>& rect) {
  const auto ctr = controller();
  // A locked canvas only brings the card to the front (the lock check says so once).
  if (!(ctr && ctr->checkIsLocked())) {
    details = globalPress;
    rect = currentRect();
  }
  onFocused();
  return details.has_value();
}

void CCViewContainer::onDragStart(QPointF globalPress) {
  (void)startGesture(globalPress, _dragStartDetails, _dragStartRect);
}

void CCViewContainer::onDragUpdate(QPointF global) {
  if (!_dragStartDetails || !_dragStartRect) return;
  const QRectF rect = _dragStartRect->translated(pointerDelta(*_dragStartDetails, global));
  onRectChanged(onInterceptDrag(rect));
}

QRectF CCViewContainer::onInterceptDrag(QRectF rect) const {
  if (rect.top() < 0) rect.translate(0, -rect.top());
  if (const auto snap = magnet(CCMagnetMatchType::all, rect)) rect.translate(*snap);
  return rect;
}

void CCViewContainer::onDragEnd() {
  _dragStartDetails.reset();
  _dragStartRect.reset();
}

void CCViewContainer::onResizeStart(QPointF globalPress) {
  (void)startGesture(globalPress, _resizeStartDetails, _resizeStartRect);
}

void CCViewContainer::onResize(ResizeType type, QPointF global) {
  if (!_resizeStartDetails || !_resizeStartRect) return;
  QRectF rect = ResizeType2Cursors::resize(type, *_resizeStartRect, pointerDelta(*_resizeStartDetails, global));
  rect = onInterceptResize(type, rect);
  rect = ResizeType2Cursors::limit(type, rect, minSize(), maxSize());
  onRectChanged(rect);
}

QRectF CCViewContainer::onInterceptResize(ResizeType type, const QRectF& rect) const {
  if (const auto snap = magnet(ResizeType2Cursors::matchType(type), rect)) {
    return ResizeType2Cursors::resize(type, rect, *snap);
  }
  return rect;
}

void CCViewContainer::onResizeEnd() {
  _resizeStartDetails.reset();
  _resizeStartRect.reset();
}

void CCViewContainer::onRectChanged(const QRectF& rect) {
  _onConfigUpdate(_config.resize({.x = rect.left(), .y = rect.top(), .width = rect.width(), .height = rect.height()}));
}

void CCViewContainer::didUpdate(const std::shared_ptr<CCCard>& card) {
  const bool sameCard = card == _card;
  if (sameCard && _config == card->config()) {
    refreshFocus();
    return;
  }
  _card = card;
  const bool zChanged = card->config().zIndex != _config.zIndex;
  _config = card->config();
  _card->onConfigChanged(_config);
  applyGeometry();
  if (zChanged && _canvas) _canvas->resort();
  refreshFocus();
}

void CCViewContainer::refreshFocus() {
  const bool isFront = focused();
  if (_focusLayer) {
    _focusLayer->setVisible(!isFront);
    if (!isFront) _focusLayer->raise();
  }
  if (isFront != _shownFocused) {
    _shownFocused = isFront;
    update();
    Q_EMIT focusChanged(isFront);
  }
}

void CCViewContainer::applyGeometry() {
  // An edited file may hold any finite number: widget coordinates stop at
  // Qt's largest widget size rather than overflow an int.
  const auto pixels = [](double value, double low) {
    return int(std::lround(std::clamp(value, low, double(QWIDGETSIZE_MAX))));
  };
  const QRect target(pixels(_config.x, -QWIDGETSIZE_MAX), pixels(_config.y, -QWIDGETSIZE_MAX),
                     pixels(_config.width, 0), pixels(_config.height, 0));
  if (geometry() != target) {
    setGeometry(target);
    if (_canvas) _canvas->makeChangedRect();
  }
  if (_canvas) _canvas->growContent(_config.rect());
}

void CCViewContainer::layoutChildren() {
  const QRect inner = rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
  if (_container) _container->setGeometry(inner);
  for (CCViewResize* handle : _handles) {
    if (!handle) continue;
    handle->setGeometry(CCViewResize::placement(handle->type(), size()));
    handle->raise();
  }
}

void CCViewContainer::resizeEvent(QResizeEvent* event) {
  layoutChildren();
  QWidget::resizeEvent(event);
}

void CCViewContainer::paintEvent(QPaintEvent* /*event*/) {
  if (!_canvas) return;
  QPainter painter(this);
  QPen pen(_shownFocused ? _canvas->focusBorderColor() : _canvas->borderColor());
  pen.setWidth(kBorderWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Presses inside a card never reach the canvas (whose tap clears the focus).
void CCViewContainer::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CCViewContainer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Scrolling inside a card never scrolls what lies around the canvas.
void CCViewContainer::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace qorvi::ccview
