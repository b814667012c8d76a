#include "app/module/custom/guide/custom_guide_manager.h"

#include "app/config/statistic/custom_event.h"
#include "app/core/cache/user_cache.h"
#include "app/core/engine_host.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window_frame.h"
#include "app/module/custom/guide/custom_guide_controller.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_theme/veil_style.h"
#include "ccview/cc_card_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::custom {

namespace {

using config::statistic::CustomEvent;
using providers::custom::CustomManager;

CustomGuideManager::ResizableSetter& resizableSetter() {
  static CustomGuideManager::ResizableSetter setter;
  return setter;
}

// The full-window black layer at 50 % under the step's card: it holds the
// keyboard focus and, pressed, tells the manager.
class GuideDimLayer final : public QWidget {
public:
  GuideDimLayer(std::function<void()> onPress, QWidget* parent) : QWidget(parent), _onPress(std::move(onPress)) {
    setObjectName(QStringLiteral("customGuideDim"));
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::veilStyle().guideDim);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (_onPress) _onPress();
  }
  // Keys stop here: nothing under the guide takes them while it runs.
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }

private:
  std::function<void()> _onPress;
};

}  // namespace

void CustomGuideManager::setResizableSetter(ResizableSetter setter) { resizableSetter() = std::move(setter); }

CustomGuideManager& CustomGuideManager::shared() {
  static QPointer<CustomGuideManager> manager;
  if (!manager) {
    manager = new CustomGuideManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

CustomGuideManager::CustomGuideManager() : _guideTypes(kGuideTypes.begin(), kGuideTypes.end()) {
  readNeedGuide();
  _userEvents = AppUtils::instance().eventBus().on<events::UserEvent>([this](const events::UserEvent& e) {
    // The flag is the signed-in user's: another user brings their own.
    if (dynamic_cast<const events::UserLoginEvent*>(&e)) {
      readNeedGuide();
    } else if (dynamic_cast<const events::UserLogoutEvent*>(&e)) {
      closeGuide(true);
    }
  });
}

void CustomGuideManager::readNeedGuide() {
  // Signed out nothing could remember a finished guide: it is not due then.
  cache::UserCache& cache = cache::UserCache::current();
  if (!cache.hasSession()) {
    _needGuide = false;
    return;
  }
  const auto stored = cache.getBool(kCacheKey, true);
  _needGuide = !stored.ok() || stored.value();
}

bool CustomGuideManager::isPageReady() const { return _guideControllers.size() == _guideTypes.size(); }

std::optional<GuideType> CustomGuideManager::currentGuideType() const {
  if (_stepIndex < 0 || _stepIndex >= static_cast<int>(_guideTypes.size())) return std::nullopt;
  return _guideTypes[static_cast<std::size_t>(_stepIndex)];
}

CustomGuideController* CustomGuideManager::currentPageController() const {
  const std::optional<GuideType> type = currentGuideType();
  if (!type) return nullptr;
  auto it = _guideControllers.find(*type);
  return it == _guideControllers.end() ? nullptr : it->second;
}

QWidget* CustomGuideManager::context() const {
  if (_context) return _context;
  for (const auto& [type, controller] : _guideControllers) {
    if (QWidget* w = controller->anchorWidget()) return w;
  }
  return nullptr;
}

void CustomGuideManager::tryGuide(QWidget* context) {
  if (!_needGuide) return;
  startGuide(context);
  (void)CustomEvent::guideStart(QStringLiteral("firstLoad")).report();
}

void CustomGuideManager::startGuide(QWidget* context) {
  if (isShowing() || _waitingForPage) return;
  // The link step points at the trade panel card's link button: without that
  // card type the guide could never show, so it does not open its tab.
  if (ccview::CCCardManager::shared().find(QString::fromLatin1(kLinkAnchorCardType)) == nullptr) {
    app_core::QORVLog::info(QStringLiteral("custom guide: the trade panel card is not registered, the guide waits"));
    return;
  }
  _context = context;
  const qint64 tab = CustomManager::shared().openTabWithTemplate(kGuideTemplateId);
  _guideTabId = tab < 0 ? std::nullopt : std::optional<qint64>(tab);
  _waitingForPage = true;
  if (isPageReady()) {
    queueShow();
    return;
  }
  _pageReady = std::make_unique<streams::PublishSubject<bool>>();
  _pageReadySubscription = _pageReady->stream().listen([this](bool) { queueShow(); });
}

void CustomGuideManager::queueShow() {
  if (_showQueued) return;
  _showQueued = true;
  // On a later turn: the anchors that just entered are laid out by then, and
  // this may run inside the ready stream's delivery.
  QMetaObject::invokeMethod(
      this,
      [this] {
        _showQueued = false;
        if (!_waitingForPage) return;
        _waitingForPage = false;
        _resetPageStream();
        _showGuide();
      },
      Qt::QueuedConnection);
}

void CustomGuideManager::_showGuide() {
  QWidget* where = context();
  if (!where || !overlay::OverlayHost::rootOf(where)) {
    app_core::QORVLog::warning(QStringLiteral("CustomGuideManager: no window to show the guide in"));
    _reset();
    return;
  }
  QPointer<CustomGuideManager> self(this);
  auto onPress = [self] {
    if (self && !self->currentPageController()) self->closeGuide();
  };
  _dimLayer = overlay::OverlayEntry::create([onPress](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
    auto* dim = new GuideDimLayer(onPress, parent);
    dim->setFocus(Qt::OtherFocusReason);
    return dim;
  });
  if (!overlay::PopoverOverlayUtil::showPopoverOverlay(where, _dimLayer, [self] {
        if (self) self->_handlePopoverDismiss();
      })) {
    _dimLayer.reset();
    _reset();
    return;
  }
  if (QWidget* dim = _dimLayer->widget()) dim->setFocus(Qt::OtherFocusReason);
  setResizable(false);
  showCurrent();
}

void CustomGuideManager::showCurrent() {
  if (CustomGuideController* controller = currentPageController()) {
    controller->showGuide(_stepIndex, static_cast<int>(_guideTypes.size()));
  }
}

void CustomGuideManager::moveTo(int index) {
  if (CustomGuideController* controller = currentPageController()) controller->closeGuide();
  _stepIndex = index;
  showCurrent();
  (void)CustomEvent::guideShowPage(QString(), _stepIndex).report();
}

void CustomGuideManager::nextStep() {
  if (!isShowing()) return;
  if (isLastPage()) {
    finishGuide();
    return;
  }
  moveTo(_stepIndex + 1);
}

void CustomGuideManager::previousStep() {
  if (!isShowing() || isFirstPage()) return;
  moveTo(_stepIndex - 1);
}

void CustomGuideManager::jumpToPage(int index) {
  if (!isShowing() || index == _stepIndex || index < 0 || index >= static_cast<int>(_guideTypes.size())) return;
  moveTo(index);
}

void CustomGuideManager::finishGuide() {
  _needGuide = false;
  async::spawn([]() -> QCoro::Task<void> {
    const cache::CacheStatus status = co_await cache::UserCache::current().setBool(kCacheKey, false);
    if (!status.ok()) {
      app_core::QORVLog::warning(QStringLiteral("CustomGuideManager: \"custom_guide\" was not written: ") +
                                 status.error().toString());
    }
  });
  _closeOpenedGuideTab();
  closeGuide();
  (void)CustomEvent::guideFinish().report();
}

void CustomGuideManager::closeGuide(bool closeOpenedTab) {
  if (_isClosing) return;
  // Nothing runs: nothing to close (the side bar calls this on every change).
  if (!isShowing() && !_waitingForPage) return;
  _isClosing = true;
  endGuide(closeOpenedTab, true);
  _isClosing = false;
}

void CustomGuideManager::_handlePopoverDismiss() {
  if (_isClosing || !_dimLayer) return;
  _isClosing = true;
  endGuide(true, false);
  _isClosing = false;
}

void CustomGuideManager::endGuide(bool closeOpenedTab, bool dismissPopover) {
  if (CustomGuideController* controller = currentPageController()) controller->closeGuide();
  if (closeOpenedTab) _closeOpenedGuideTab();
  // A tab the guide left open is the user's from now on.
  _guideTabId.reset();
  if (_dimLayer) {
    // Dismissing the window's popover runs its dismiss action, which does
    // nothing while closing.
    if (dismissPopover && overlay::PopoverOverlayUtil::currentEntry() == _dimLayer) {
      overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    }
    _dimLayer->remove();
    _dimLayer.reset();
  }
  setResizable(true);
  _reset();
  (void)CustomEvent::guideClose().report();
}

void CustomGuideManager::_closeOpenedGuideTab() {
  if (_guideTabId) CustomManager::shared().closeTab(*_guideTabId);
  _guideTabId.reset();
}

void CustomGuideManager::_reset() {
  _stepIndex = 0;
  _waitingForPage = false;
  _resetPageStream();
}

void CustomGuideManager::_resetPageStream() {
  _pageReadySubscription.cancel();
  _pageReady.reset();
}

void CustomGuideManager::setResizable(bool resizable) {
  if (!resizable == _frozen) return;
  _frozen = !resizable;
  if (resizableSetter()) {
    resizableSetter()(resizable);
    return;
  }
  static core::WindowFrame frame(core::EngineHost::instance().messenger());
  async::spawn([resizable]() -> QCoro::Task<void> {
    const core::FrameResult done = co_await frame.setResizable(resizable);
    if (!done.ok()) app_core::QORVLog::warning(QStringLiteral("CustomGuideManager: the window's resizability was not set"));
  });
}

void CustomGuideManager::bindGuideController(GuideType type, CustomGuideController* controller) {
  if (!controller) return;
  _guideControllers[type] = controller;
  // A step's control rebuilt while its card shows: the card moves to the new one.
  if (isShowing() && !_isClosing && currentGuideType() == type) {
    QMetaObject::invokeMethod(
        this,
        [this, type] {
          if (isShowing() && currentGuideType() == type) showCurrent();
        },
        Qt::QueuedConnection);
  }
  if (isPageReady() && _pageReady) _pageReady->add(true);
}

void CustomGuideManager::unbindGuideController(GuideType type, CustomGuideController* controller) {
  auto it = _guideControllers.find(type);
  if (it != _guideControllers.end() && it->second == controller) _guideControllers.erase(it);
}

}  // namespace qorvi::module::custom
