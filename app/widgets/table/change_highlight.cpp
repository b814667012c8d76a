#include "app/widgets/table/change_highlight.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QPainter>
#include <QStackedLayout>

namespace qorvi::table {

namespace {

constexpr char kTickerProperty[] = "qorviFlashTicker";

void hostChild(QWidget* host, QWidget* child) {
  auto* layout = new QStackedLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  if (child) layout->addWidget(child);
}

}  // namespace

FlashTicker::FlashTicker(QWidget* window) : QObject(window) {
  _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(window), [this](std::chrono::milliseconds) { tick(); });
}

FlashTicker& FlashTicker::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* t = window->property(kTickerProperty).value<FlashTicker*>()) return *t;
  auto* t = new FlashTicker(window);
  window->setProperty(kTickerProperty, QVariant::fromValue(t));
  return *t;
}

void FlashTicker::add(QWidget* widget, std::function<bool()> alive) {
  for (const auto& e : _widgets) {
    if (e.widget == widget) return;
  }
  _widgets.push_back(Entry{widget, std::move(alive)});
  if (!_ticker->isActive()) _ticker->start();
}

void FlashTicker::tick() {
  for (auto it = _widgets.begin(); it != _widgets.end();) {
    if (!it->widget) {
      it = _widgets.erase(it);
      continue;
    }
    it->widget->update();
    // The last repaint shows it idle; then it leaves.
    if (!it->alive()) {
      it = _widgets.erase(it);
      continue;
    }
    ++it;
  }
  if (_widgets.empty()) _ticker->stop();
}

HighLightContainer::HighLightContainer(QWidget* child, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _clock(clock) {
  hostChild(this, child);
}

HighLightContainer::~HighLightContainer() = default;

void HighLightContainer::setValue(std::optional<double> value, const QString& identity) {
  if (_hasIdentity && identity != _identity) _flash.clear();
  _identity = identity;
  _hasIdentity = true;
  const auto& palette = theme::AppTheme::of(this).color();
  FlashLook look;
  look.kind = FlashLook::Kind::highlight;
  look.rise = palette.raiseFall(1.0);
  look.fall = palette.raiseFall(-1.0);
  const auto& style = theme::AppTheme::of(this).styles().flash;
  if (_flash.note(identity, 0, value, look, style, _clock.monotonicMs())) {
    FlashTicker::of(this).add(this, [this] { return isFlashing(); });
  }
}

bool HighLightContainer::isFlashing() const {
  return const_cast<FlashSet&>(_flash).prune(_clock.monotonicMs());
}

void HighLightContainer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  _flash.paint(p, QRectF(rect()), _identity, 0, theme::AppTheme::of(this).styles().flash, _clock.monotonicMs());
}

RippleWell::RippleWell(QWidget* child, Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _clock(clock), _options(std::move(options)) {
  hostChild(this, child);
}

RippleWell::~RippleWell() = default;

void RippleWell::setOptions(Options options) {
  _options = std::move(options);
  update();
}

FlashLook RippleWell::look() const {
  FlashLook look;
  look.kind = FlashLook::Kind::ripple;
  look.rise = _options.riseColor.value_or(QColor());
  look.fall = _options.fallColor.value_or(QColor());
  look.gradient = _options.gradient;
  look.fillOpacity = _options.fillOpacity;
  look.borderOpacity = _options.borderOpacity;
  look.fullBorder = _options.fullBorder;
  look.rightBorder = _options.rightBorder;
  return look;
}

void RippleWell::setValue(std::optional<double> value, const QVariant& identity) {
  if (_started && identity != _identity) {
    // Another security now: its first value, not a change. A running flash
    // ends on its own.
    _identity = identity;
    _flash.note({}, 1, std::nullopt, look(), theme::AppTheme::of(this).styles().flash, _clock.monotonicMs());
    _flash.note({}, 1, value, look(), theme::AppTheme::of(this).styles().flash, _clock.monotonicMs());
    return;
  }
  _started = true;
  _identity = identity;
  if (_flash.note({}, 1, value, look(), theme::AppTheme::of(this).styles().flash, _clock.monotonicMs())) {
    FlashTicker::of(this).add(this, [this] { return isFlashing(); });
    update();
  }
}

bool RippleWell::isFlashing() const { return const_cast<FlashSet&>(_flash).prune(_clock.monotonicMs()); }

QColor RippleWell::flashColor() const {
  const auto s = _flash.sample({}, 1, _clock.monotonicMs());
  return s ? s->color : QColor();
}

void RippleWell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (_options.backgroundColor) p.fillRect(rect(), *_options.backgroundColor);
  _flash.paint(p, QRectF(rect()), {}, 1, theme::AppTheme::of(this).styles().flash, _clock.monotonicMs());
}

}  // namespace qorvi::table
