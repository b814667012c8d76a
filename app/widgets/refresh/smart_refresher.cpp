#include "app/widgets/refresh/smart_refresher.h"

#include "app/widgets/refresh/smart_refresh_header.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

SmartRefresher::SmartRefresher(QAbstractScrollArea* content, SmartRefreshCommonHeader* header,
                               std::function<void()> onRefresh, clock::Clock& clock, QWidget* parent)
    : SmartRefresher(
          content, header, [header](RefreshStatus s) { header->setStatus(s); },
          SmartRefreshCommonHeader::completedDuration(), std::move(onRefresh), clock, parent) {}

SmartRefresher::SmartRefresher(QAbstractScrollArea* content, QORVHeader* header, std::function<void()> onRefresh,
                               clock::Clock& clock, QWidget* parent)
    : SmartRefresher(
          content, header, [header](RefreshStatus s) { header->setStatus(s); }, QORVHeader::completedDuration(),
          std::move(onRefresh), clock, parent) {}

SmartRefresher::SmartRefresher(QAbstractScrollArea* content, QWidget* header,
                               std::function<void(RefreshStatus)> setHeader, std::chrono::milliseconds headerHold,
                               std::function<void()> onRefresh, clock::Clock& clock, QWidget* parent)
    : QWidget(parent),
      _content(content),
      _header(header),
      _setHeader(std::move(setHeader)),
      _headerHold(headerHold),
      _onRefresh(std::move(onRefresh)),
      _clock(clock) {
  setAttribute(Qt::WA_NoMousePropagation);
  content->setParent(this);
  header->setParent(this);
  content->viewport()->installEventFilter(this);
  connect(content->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { onScrolled(v); });
  place();
}

SmartRefresher::~SmartRefresher() = default;

void SmartRefresher::setFooter(QORVFooter* footer, std::function<void()> onLoading) {
  _footer = footer;
  _onLoading = std::move(onLoading);
  if (footer) {
    footer->setParent(this);
    footer->show();
  }
  place();
}

int SmartRefresher::headerExtent() const { return _header ? _header->height() : 0; }

bool SmartRefresher::atTop() const {
  return _content && _content->verticalScrollBar()->value() <= _content->verticalScrollBar()->minimum();
}

void SmartRefresher::setStatus(RefreshStatus status) {
  _status = status;
  if (_setHeader) _setHeader(status);
}

void SmartRefresher::setLoadStatus(LoadStatus status) {
  _loadStatus = status;
  if (_footer) _footer->setStatus(status);
}

void SmartRefresher::setPullEnabled(bool enabled) {
  _pullEnabled = enabled;
  if (!enabled && _status != RefreshStatus::refreshing) pull(0);
}

void SmartRefresher::pull(qreal distance) {
  if (!_pullEnabled && distance > 0) return;
  if (_status == RefreshStatus::refreshing || _status == RefreshStatus::completed || _status == RefreshStatus::failed) {
    return;
  }
  _pull = std::max<qreal>(0, distance);
  setStatus(_pull >= headerExtent() ? RefreshStatus::canRefresh : RefreshStatus::idle);
  place();
}

void SmartRefresher::release() {
  if (_status == RefreshStatus::canRefresh) {
    _pull = headerExtent();
    setStatus(RefreshStatus::refreshing);
    place();
    if (_onRefresh) _onRefresh();
    return;
  }
  if (_status == RefreshStatus::idle) {
    _pull = 0;
    place();
  }
}

void SmartRefresher::refreshCompleted() { finishRefresh(RefreshStatus::completed); }
void SmartRefresher::refreshFailed() { finishRefresh(RefreshStatus::failed); }

void SmartRefresher::refreshToIdle() {
  if (_status != RefreshStatus::refreshing) return;
  _pull = 0;
  setStatus(RefreshStatus::idle);
  place();
}

void SmartRefresher::finishRefresh(RefreshStatus shown) {
  if (_status != RefreshStatus::refreshing) return;
  setStatus(shown);
  _hold = _clock.singleShot(_headerHold, [this] {
    _pull = 0;
    setStatus(RefreshStatus::idle);
    place();
  });
}

void SmartRefresher::loadComplete() {
  if (_loadStatus != LoadStatus::loading) return;
  _footerHold = _clock.singleShot(QORVFooter::completedDuration(), [this] { setLoadStatus(LoadStatus::idle); });
}

void SmartRefresher::loadNoData() { setLoadStatus(LoadStatus::noMore); }
void SmartRefresher::loadFailed() { setLoadStatus(LoadStatus::failed); }

void SmartRefresher::loadReset() {
  _footerHold.stop();
  setLoadStatus(LoadStatus::idle);
}

void SmartRefresher::onScrolled(int value) {
  // A failed load is tried again when the end is reached again.
  if (!_footer || !_onLoading || (_loadStatus != LoadStatus::idle && _loadStatus != LoadStatus::failed)) return;
  QScrollBar* bar = _content->verticalScrollBar();
  if (bar->maximum() > bar->minimum() && value >= bar->maximum()) {
    setLoadStatus(LoadStatus::loading);
    _onLoading();
  }
}

void SmartRefresher::place() {
  if (!_content || !_header) return;
  const int footer = _footer ? _footer->sizeHint().height() : 0;
  const int pulled = int(std::lround(_pull));
  // The header follows the content down.
  _header->setGeometry(0, pulled - headerExtent(), width(), headerExtent());
  _header->setVisible(pulled > 0);
  _content->setGeometry(0, pulled, width(), std::max(0, height() - pulled - footer));
  if (_footer) _footer->setGeometry(0, height() - footer, width(), footer);
}

void SmartRefresher::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

bool SmartRefresher::eventFilter(QObject* watched, QEvent* event) {
  if (!_content || watched != _content->viewport()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* e = static_cast<QMouseEvent*>(event);
      // Screen rows: the content follows the pull, so its own rows move
      // under the pointer.
      if (e->button() == Qt::LeftButton && _pullEnabled && atTop()) _pressY = e->globalPosition().y();
      break;
    }
    case QEvent::ScrollPrepare:
    case QEvent::Scroll:
      return scrollerEvent(event);
    case QEvent::MouseMove: {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (_pressY && (e->buttons() & Qt::LeftButton)) {
        const qreal distance = e->globalPosition().y() - *_pressY;
        if (distance > 0 || _pull > 0) {
          pull(distance);
          return true;
        }
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (_pressY) {
        _pressY.reset();
        if (_pull > 0) {
          release();
          return true;
        }
      }
      break;
    default:
      break;
  }
  return false;
}

void SmartRefresher::followScroller() {
  QWidget* viewport = _content ? _content->viewport() : nullptr;
  if (!viewport || !QScroller::hasScroller(viewport)) return;
  QScroller* scroller = QScroller::scroller(viewport);
  if (scroller == _scroller) return;
  _scroller = scroller;
  _scrollerProperties.reset();
  connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State s) { scrollerStateChanged(s); });
}

bool SmartRefresher::scrollerEvent(QEvent* event) {
  if (event->type() == QEvent::ScrollPrepare) {
    followScroller();
    if (!_scroller) return false;
    // A gesture from the top may run past it, one to one with the pointer;
    // anywhere else the shell's own settings hold.
    if (!_scrollerProperties) _scrollerProperties = _scroller->scrollerProperties();
    const bool pulling = _pullEnabled && atTop() && _status == RefreshStatus::idle;
    QScrollerProperties p = *_scrollerProperties;
    if (pulling) {
      p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
      p.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 1.0);
      p.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 1.0);
    }
    _scroller->setScrollerProperties(p);
    _scrollerPull = pulling;
    return false;  // the area answers it
  }
  if (!_scrollerPull || !_scroller) return false;
  const auto* e = static_cast<QScrollEvent*>(event);
  const qreal past = -e->overshootDistance().y();
  if (past <= 0) {
    if (_pull > 0 && _scroller->state() == QScroller::Dragging) pull(0);
    return false;  // an ordinary scroll
  }
  // Past the top the header comes out; the area itself does not move, and
  // the scroller's way back after the release is the header's to make.
  if (_scroller->state() == QScroller::Dragging) pull(past);
  return true;
}

void SmartRefresher::scrollerStateChanged(QScroller::State state) {
  if (!_scrollerPull) return;
  if (state != QScroller::Dragging && state != QScroller::Pressed && _pull > 0) release();
  if (state == QScroller::Inactive) {
    _scrollerPull = false;
    if (_scroller && _scrollerProperties) _scroller->setScrollerProperties(*_scrollerProperties);
  }
}

}  // namespace qorvi::ui
