#include "app/module/utils/handicap/handicap_permission_guide.h"

#include "app/module/utils/quotes/permission_window.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qorvi::module::handicap {

namespace {

inline const QString kLogo = QStringLiteral(":/assets/images/highLevel.svg");

// The call to upgrade, painted: any of picture, text and button, stacked and
// centred, placed at the top, middle or bottom of the overlay.
class GuideContent final : public QWidget {
public:
  GuideContent(bool logo, bool text, bool button, Qt::Alignment vertical, core::MarketType market, QWidget* parent)
      : QWidget(parent), _logo(logo), _text(text), _button(button), _vertical(vertical), _market(market) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(button);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& t = theme::AppTheme::of(this);
    const auto& s = t.styles().handicapGuide;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const l10n::L10n& texts = l10n::L10n::of(this);
    QFont textFont = font();
    textFont.setPixelSize(s.textPixelSize);
    const qreal textH = QFontMetricsF(textFont).height();
    qreal y = top(textH);
    if (_logo) {
      QSvgRenderer(kLogo).render(&p, QRectF((width() - s.logoSize) / 2, y, s.logoSize, s.logoSize));
      y += s.logoSize + s.columnSpacing;
    }
    if (_text) {
      p.setFont(textFont);
      p.setPen(s.textFg);
      p.drawText(QRectF(0, y, width(), textH), Qt::AlignCenter, texts.tradeTab_handicap_open_high_level());
      y += textH + s.columnSpacing;
    }
    if (_button) {
      const QRectF box = buttonRect(y);
      if (_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.buttonHoverBg);
        p.drawRoundedRect(box, s.buttonRadius, s.buttonRadius);
      }
      p.setPen(QPen(s.buttonBorderColor, s.buttonBorder));
      p.setBrush(Qt::NoBrush);
      const qreal half = s.buttonBorder / 2;
      p.drawRoundedRect(box.adjusted(half, half, -half, -half), s.buttonRadius, s.buttonRadius);
      QFont f = font();
      f.setPixelSize(s.buttonTextPixelSize);
      p.setFont(f);
      p.setPen(s.buttonFg);
      p.drawText(box, Qt::AlignCenter, texts.tradeTab_handicap_guide_note());
      _lastButton = box;
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const bool over = _button && _lastButton.contains(event->position());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (over != _hovered) {
      _hovered = over;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    if (!_hovered) return;
    _hovered = false;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!_button || !_lastButton.contains(event->position())) return;
    async::spawn(quotes::PermissionWindow::show(this, _market));
  }

private:
  [[nodiscard]] qreal top(qreal textH) const {
    const auto& s = theme::AppTheme::of(this).styles().handicapGuide;
    qreal h = 0;
    int parts = 0;
    if (_logo) h += s.logoSize, ++parts;
    if (_text) h += textH, ++parts;
    if (_button) h += s.buttonHeight, ++parts;
    if (parts > 1) h += (parts - 1) * s.columnSpacing;
    if (_vertical & Qt::AlignTop) return 0;
    if (_vertical & Qt::AlignBottom) return height() - h;
    return (height() - h) / 2;
  }
  [[nodiscard]] QRectF buttonRect(qreal y) const {
    const auto& s = theme::AppTheme::of(this).styles().handicapGuide;
    return QRectF((width() - s.buttonWidth) / 2, y, s.buttonWidth, s.buttonHeight);
  }

  bool _logo, _text, _button;
  Qt::Alignment _vertical;
  core::MarketType _market;
  bool _hovered = false;
  QRectF _lastButton;
};

// One pass of a box blur of `radius` along rows (horizontal) or columns.
void boxPass(std::vector<QRgb>& src, std::vector<QRgb>& dst, int w, int h, int radius, bool horizontal) {
  const int lines = horizontal ? h : w;
  const int len = horizontal ? w : h;
  const int step = horizontal ? 1 : w;
  const int window = 2 * radius + 1;
  for (int line = 0; line < lines; ++line) {
    const int base = horizontal ? line * w : line;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
      const QRgb c = src[static_cast<std::size_t>(base + std::clamp(i, 0, len - 1) * step)];
      sum[0] += sign * qAlpha(c);
      sum[1] += sign * qRed(c);
      sum[2] += sign * qGreen(c);
      sum[3] += sign * qBlue(c);
    };
    for (int i = -radius; i <= radius; ++i) add(i, 1);
    for (int i = 0; i < len; ++i) {
      dst[static_cast<std::size_t>(base + i * step)] =
          qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
      add(i + radius + 1, 1);
      add(i - radius, -1);
    }
  }
}

// Three box passes approximate a Gaussian of `sigma`.
int boxRadius(double sigma) {
  if (sigma <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0 - 0.5)));
}

}  // namespace

// Paints the blurred picture of the child and the veil over it.
class HandicapPermissionGuide::Veil final : public QWidget {
public:
  explicit Veil(HandicapPermissionGuide* guide) : QWidget(guide), _guide(guide) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    // A new picture blurs across the edges of what was repainted: the whole
    // veil follows once.
    if (_guide->refreshPicture() && !event->region().contains(rect())) update();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), _guide->_picture);
    QColor veil = theme::AppTheme::of(this).styles().handicapGuide.veil;
    veil.setAlphaF(std::clamp(_guide->_options.dimOpacity, 0.0, 1.0));
    p.fillRect(rect(), veil);
  }

private:
  HandicapPermissionGuide* _guide;
};

HandicapPermissionGuide::HandicapPermissionGuide(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), _child(child), _options(std::move(options)) {
  // The child sizes the guide; the veil lies over it by hand.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
  apply();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _stale = true;
    if (_veil) _veil->update();
  });
}

HandicapPermissionGuide::~HandicapPermissionGuide() = default;

void HandicapPermissionGuide::setShow(bool show) {
  if (show == _options.show) return;
  _options.show = show;
  apply();
}

void HandicapPermissionGuide::apply() {
  if (!_options.show) {
    delete _veil;
    delete _content;
    return;
  }
  if (!_veil) {
    _veil = new Veil(this);
    _veil->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (_options.content) {
      _content = _options.content(_veil);
    }
  }
  _stale = true;
  watchChild();
  _veil->setGeometry(rect());
  if (_content) _content->setGeometry(_veil->rect());
  _veil->raise();
  _veil->show();
  if (_content) _content->show();
}

void HandicapPermissionGuide::watchChild() {
  if (!_child) return;
  _child->installEventFilter(this);
  for (QWidget* w : _child->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool HandicapPermissionGuide::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !_rendering && _options.show && _veil) {
    // The child painted, for a change of its own or only because the veil over
    // it (see-through) or the window repainted: the veil, painted next in the
    // same pass, compares the child's picture and blurs only a new one. No
    // update from here: it would repaint the child under it again, for ever.
    _stale = true;
  } else if (event->type() == QEvent::ChildAdded && _options.show) {
    watchChild();
  }
  return QWidget::eventFilter(watched, event);
}

void HandicapPermissionGuide::resizeEvent(QResizeEvent*) {
  if (_veil) {
    _veil->setGeometry(rect());
    if (_content) _content->setGeometry(_veil->rect());
    _stale = true;
  }
}

bool HandicapPermissionGuide::refreshPicture() {
  if (!_stale || !_child) return false;
  _stale = false;
  const qreal dpr = devicePixelRatioF();
  QImage image(_child->size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  _rendering = true;
  _child->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  _rendering = false;
  // Same pixels (size included), same picture: the blur is the dear part.
  if (!_picture.isNull() && image == _seen) return false;
  _seen = image;
  blur(image, _options.sigmaX * dpr, _options.sigmaY * dpr);
  _picture = std::move(image);
  ++_blurs;
  return true;
}

void HandicapPermissionGuide::blur(QImage& image, double sigmaX, double sigmaY) {
  if (image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const int w = image.width();
  const int h = image.height();
  std::vector<QRgb> a(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::copy(line, line + w, a.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  std::vector<QRgb> b(a.size());
  const int rx = boxRadius(sigmaX);
  const int ry = boxRadius(sigmaY);
  for (int pass = 0; pass < 3; ++pass) {
    if (rx > 0) {
      boxPass(a, b, w, h, rx, true);
      std::swap(a, b);
    }
    if (ry > 0) {
      boxPass(a, b, w, h, ry, false);
      std::swap(a, b);
    }
  }
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::copy(a.begin() + static_cast<std::ptrdiff_t>(y) * w, a.begin() + static_cast<std::ptrdiff_t>(y + 1) * w, line);
  }
}

QWidget* HandicapPermissionGuide::indicatorLogo(QWidget* parent) {
  return new GuideContent(true, false, false, Qt::AlignBottom, core::MarketType::unknown, parent);
}

QWidget* HandicapPermissionGuide::highLevelText(QWidget* parent) {
  return new GuideContent(false, true, false, Qt::AlignVCenter, core::MarketType::unknown, parent);
}

QWidget* HandicapPermissionGuide::highLevelBtn(QWidget* parent, core::MarketType market) {
  return new GuideContent(false, false, true, Qt::AlignTop, market, parent);
}

QWidget* HandicapPermissionGuide::column(QWidget* parent, core::MarketType market) {
  return new GuideContent(true, true, true, Qt::AlignVCenter, market, parent);
}

}  // namespace qorvi::module::handicap
