#include "app/widgets/overlay/overlay_menu.h"

#include "animation/animation_controller.h"
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

namespace qorvi::overlay {

QPointF overlayMenuOffset(const QRectF& anchor, qreal windowWidth, qreal topSafeInset, const LayoutInfo& size,
                          const theme::PopoverStyle& style) {
  const qreal edge = style.screenEdge;
  const qreal gap = style.menuGap;
  qreal x = anchor.center().x() - size.width / 2;
  if (x < edge) x = edge;
  if (x + size.width > windowWidth && x > edge) {
    const qreal shifted = windowWidth - size.width - edge;
    if (shifted > edge) x = shifted;
  }
  const qreal y = anchor.top() - size.height > topSafeInset + edge ? anchor.top() - size.height - gap
                                                                   : anchor.bottom() + gap;
  return QPointF(x, y);
}

OverlayMenuContent::OverlayMenuContent(const MenuContentBuilder& builder, CloseCallback closing, LayoutInfo layout,
                                       QWidget* parent)
    : OverlaySurface(parent), _closing(std::move(closing)), _layout(layout) {
  setOnOutsideGesture([this] { runClosingSequence(); });
  QPointer<OverlayMenuContent> self = this;
  if (builder) _content = builder(this, [self] {
    if (self) self->runClosingSequence();
  });
  if (_content) {
    _content->setParent(this);
    _content->move(_layout.offset.toPoint());
    _content->show();
  }
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kOverlayMenuDuration);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this,
          [this](double t) { applyProgress(t); });
  applyProgress(0.0);
  _controller->forward();
}

OverlayMenuContent::~OverlayMenuContent() = default;

void OverlayMenuContent::runClosingSequence() {
  if (_closingRun) return;
  _closingRun = true;
  QPointer<OverlayMenuContent> self = this;
  _controller->reverse([self] {
    if (self && self->_closing) self->_closing();
  });
}

void OverlayMenuContent::applyProgress(double t) {
  if (!_content) return;
  applyFadeScale(_content, t, growScale(t), QPointF(_content->width() / 2.0, 0.0));
}

QRectF OverlayMenu::getWidgetGlobalRect(const QWidget* widget) {
  const OverlayHost* host = OverlayHost::rootOf(widget);
  if (!host) return QRectF(widget->mapTo(widget->window(), QPointF(0, 0)), QSizeF(widget->size()));
  return host->rectOf(widget);
}

OverlayEntryPtr OverlayMenu::show(QWidget* context, MenuContentBuilder builder, const QWidget* anchor,
                                  std::function<void()> dismiss) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) host = OverlayHost::rootOf(context);
  if (!host || !anchor) return nullptr;
  LayoutInfo layout;
  layout.offset = overlayMenuOffset(getWidgetGlobalRect(anchor), host->width(), 0, {},
                                    theme::AppTheme::of(host).styles().popover);
  auto weak = std::make_shared<std::weak_ptr<OverlayEntry>>();
  CloseCallback closing = [weak, dismiss = std::move(dismiss)] {
    if (const OverlayEntryPtr entry = weak->lock(); entry && entry->mounted()) entry->remove();
    if (dismiss) dismiss();
  };
  OverlayEntryPtr entry =
      OverlayEntry::create([builder = std::move(builder), closing, layout](OverlayEntry&, QWidget* parent) {
        return new OverlayMenuContent(builder, closing, layout, parent);
      });
  *weak = entry;
  host->insert(entry, OverlayLayer::popover);
  return entry;
}

}  // namespace qorvi::overlay
