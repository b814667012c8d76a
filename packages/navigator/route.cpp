#include "navigator/route.h"

#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "navigator/navigator_p.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::navigator {

namespace {

std::function<QString()>& failedPageTextSource() {
  static std::function<QString()> source;
  return source;
}

}  // namespace

void setFailedPageText(std::function<QString()> text) { failedPageTextSource() = std::move(text); }

QString failedPageText() {
  const std::function<QString()>& source = failedPageTextSource();
  QString text = source ? source() : QString();
  return text.isEmpty() ? QStringLiteral("The page could not be built") : text;
}

namespace detail {

namespace {
// How much of the shadow colour the barrier lays over the pages.
constexpr int kBarrierAlpha = 138;
}  // namespace

ModalBarrier::ModalBarrier(std::weak_ptr<Route> route, bool dismissible, QWidget* parent,
                           std::optional<QColor> color)
    : QWidget(parent), _route(std::move(route)), _dismissible(dismissible), _color(std::move(color)) {
  setObjectName(QStringLiteral("modalBarrier"));
  setAttribute(Qt::WA_NoSystemBackground);
}

void ModalBarrier::setContent(QWidget* content) {
  _content = content;
  placeContent();
}

void ModalBarrier::placeContent() {
  if (!_content) {
    return;
  }
  QSize size = _content->sizeHint().isValid() ? _content->sizeHint() : _content->size();
  size = size.expandedTo(_content->minimumSize()).boundedTo(_content->maximumSize()).boundedTo(this->size());
  QRect area(QPoint(0, 0), size);
  area.moveCenter(rect().center());
  _content->setGeometry(area);
}

QColor ModalBarrier::shade() const {
  if (_color) {
    return *_color;
  }
  QColor shade = palette().color(QPalette::Shadow);
  shade.setAlpha(kBarrierAlpha);
  return shade;
}

void ModalBarrier::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), shade()); }

void ModalBarrier::resizeEvent(QResizeEvent*) { placeContent(); }

void ModalBarrier::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the pages below never see it
  if (!_dismissible || (_content && _content->geometry().contains(event->position().toPoint()))) {
    return;
  }
  if (auto route = _route.lock(); route && route->isCurrent()) {
    route->navigator()->pop();
  }
}

QWidget* makeErrorPage(const QString& message, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("routeErrorPage"));
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(message, page);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  return page;
}

}  // namespace detail

Route::Route(RouteKind kind, RouteSettings settings, RouteBuilder builder)
    : _kind(kind), _settings(std::move(settings)), _builder(std::move(builder)) {}

Route::~Route() = default;

RoutePtr Route::page(RouteSettings settings, RouteBuilder builder, TransitionType transition,
                     TransitionBuilder transitionBuilder, std::chrono::milliseconds duration) {
  RoutePtr route(new Route(RouteKind::page, std::move(settings), std::move(builder)));
  route->_transition = transition;
  route->_transitionBuilder = std::move(transitionBuilder);
  route->_duration = duration;
  return route;
}

RoutePtr Route::dialog(RouteSettings settings, RouteBuilder builder, DialogOptions options) {
  RoutePtr route(new Route(RouteKind::dialog, std::move(settings), std::move(builder)));
  route->_dialog = options;
  return route;
}

bool Route::isCurrent() const { return _navigator != nullptr && _navigator->topRoute().get() == this; }

void Route::install(Navigator* navigator, QWidget* host) {
  _navigator = navigator;
  detail::ModalBarrier* barrier = nullptr;
  QWidget* parent = host;
  if (_kind == RouteKind::dialog) {
    // The navigator's stack owns the route; the barrier only looks at it.
    barrier = new detail::ModalBarrier(weak_from_this(), _dialog.barrierDismissible, host, _dialog.barrierColor);
    parent = barrier;
  }
  QWidget* content = nullptr;
  try {
    content = _builder ? _builder(parent, _settings) : nullptr;
  } catch (const std::exception& e) {
    ErrorGuard::instance().reportCurrent();
    logFailure(QString::fromUtf8(e.what()));
    content = detail::makeErrorPage(failedPageText(), parent);
    _failed = true;
  } catch (...) {
    ErrorGuard::instance().reportCurrent();
    logFailure(QStringLiteral("unknown exception"));
    content = detail::makeErrorPage(failedPageText(), parent);
    _failed = true;
  }
  if (content == nullptr) {
    content = new QWidget(parent);
  } else if (content->parentWidget() != parent) {
    content->setParent(parent);
  }
  _content = content;
  if (barrier != nullptr) {
    barrier->setContent(content);
    _frame = barrier;
  } else {
    _frame = content;
  }
}

void Route::logFailure(const QString& detail) const {
  app_core::QORVLog::log(QStringLiteral("route \"%1\" could not be built").arg(_settings.name),
                         app_core::LogLevel::error, detail);
}

void Route::complete(const QVariant& value) {
  _navigator = nullptr;
  _result.complete(value);
}

Route* Route::of(const QWidget* widget) {
  for (Navigator* navigator = Navigator::of(widget); navigator; navigator = Navigator::of(navigator)) {
    for (const RoutePtr& route : navigator->routes()) {
      const QWidget* page = route->widget();
      if (page && (page == widget || page->isAncestorOf(widget))) return route.get();
    }
  }
  return nullptr;
}

}  // namespace qorvi::navigator
