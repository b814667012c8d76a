#include "app/widgets/status/status_container.h"

#include "app/widgets/status/status_views.h"
#include "app/widgets/status/widget_status_controller.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QResizeEvent>

namespace qorvi::ui {

StatusContainer::StatusContainer(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  if (_options.controller) _options.controller->_container = this;
  rebuild();
  QPointer<StatusContainer> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) self->load(false);
  });
}

StatusContainer::~StatusContainer() {
  if (_options.controller && _options.controller->_container == this) _options.controller->_container = nullptr;
}

void StatusContainer::setStatus(WidgetStatusData data) {
  _data = std::move(data);
  if (_data.status == WidgetStatus::loading && _lastContent) {
    // Still busy: the content on screen stays as it is, state and all.
    return;
  }
  if (_data.status == WidgetStatus::content) {
    _lastContent = _data;
  } else if (_data.status != WidgetStatus::loading) {
    _lastContent.reset();
  }
  rebuild();
}

void StatusContainer::load(bool showLoading) {
  if (showLoading) setStatus(WidgetStatusData{WidgetStatus::initial, nullptr});
  async::spawn(runLoad(_loads.next()));
}

QCoro::Task<void> StatusContainer::runLoad(async::Generation::Ticket ticket) {
  WidgetStatusData result{WidgetStatus::content, nullptr};
  if (_options.onLoad) {
    try {
      result = co_await _options.onLoad(this);
    } catch (const std::exception& e) {
      result = {WidgetStatus::error, std::make_shared<ErrorStatusData>(std::current_exception(),
                                                                       QString::fromUtf8(e.what()))};
    } catch (...) {
      result = {WidgetStatus::error, std::make_shared<ErrorStatusData>(std::current_exception(), QString())};
    }
  }
  // A newer load, or the container gone, makes this answer stale.
  if (!ticket.isCurrent()) co_return;
  setStatus(std::move(result));
}

void StatusContainer::rebuild() {
  if (_view) {
    _view->hide();
    _view->deleteLater();
    _view = nullptr;
  }
  QWidget* view = nullptr;
  QPointer<StatusContainer> self(this);
  const auto build = [this](const Builder& builder, const StatusExtDataPtr& ext) -> QWidget* {
    return builder ? builder(this, ext) : nullptr;
  };
  switch (_data.status) {
    case WidgetStatus::initial:
      view = new StatusLoadingView(this);
      break;
    case WidgetStatus::content:
      view = build(_options.builder, _data.extData);
      break;
    case WidgetStatus::error:
      view = _options.errorBuilder ? build(_options.errorBuilder, _data.extData) : new StatusErrorView([self] {
        if (self) self->load(true);
      }, this);
      break;
    case WidgetStatus::empty:
      view = _options.emptyBuilder ? build(_options.emptyBuilder, _data.extData) : new StatusEmptyView(this);
      break;
    case WidgetStatus::loading:
      // Busy before any content: nothing to keep, so nothing shows.
      break;
  }
  if (view) {
    if (view->parentWidget() != this) view->setParent(this);
    view->setGeometry(rect());
    view->show();
  }
  _view = view;
  updateGeometry();
}

QSize StatusContainer::sizeHint() const { return _view ? _view->sizeHint() : QSize(0, 0); }

QSize StatusContainer::minimumSizeHint() const { return _view ? _view->minimumSizeHint() : QSize(0, 0); }

void StatusContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_view) _view->setGeometry(rect());
}

}  // namespace qorvi::ui
