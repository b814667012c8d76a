#include "app/module/_main/pages/landing/landing_page.h"

#include "app/core/cache/global_cache.h"
#include "app/widgets/carousel/carousel.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>

namespace qorvi::module::main2 {

namespace {

// One guide picture, stretched over the whole page.
class GuidePicture final : public QWidget {
public:
  GuidePicture(QString path, QWidget* parent) : QWidget(parent), _path(std::move(path)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPixmap picture;
    if (!QPixmapCache::find(_path, &picture)) {
      picture.load(_path);
      QPixmapCache::insert(_path, picture);
    }
    if (picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture);
  }

private:
  QString _path;
};

}  // namespace

// The bottom strip: the indicator bars, or on the last page the start button,
// which is the only part that takes the pointer.
class LandingPage::Strip final : public QWidget {
public:
  explicit Strip(LandingPage* page) : QWidget(page), _page(page) {}

  [[nodiscard]] bool onLastPage() const { return _page->index() == kPageCount - 1; }

  [[nodiscard]] QRectF button() const {
    const theme::LandingPageStyle& s = _page->_style;
    return {(width() - s.buttonWidth) / 2, 0, s.buttonWidth, s.buttonHeight};
  }

  [[nodiscard]] std::vector<QRectF> bars() const {
    const theme::LandingPageStyle& s = _page->_style;
    const qreal slot = s.barWidth + 2 * s.barMargin;
    const qreal left = (width() - kPageCount * slot) / 2;
    const qreal top = (height() - s.barHeight) / 2;
    std::vector<QRectF> out;
    for (int i = 0; i < kPageCount; ++i) out.emplace_back(left + i * slot + s.barMargin, top, s.barWidth, s.barHeight);
    return out;
  }

  // Keyed "landing_skip" while it is the start button.
  void follow() {
    setObjectName(onLastPage() ? QStringLiteral("landing_skip") : QStringLiteral("landing_indicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents, !onLastPage());
    setCursor(onLastPage() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::LandingPageStyle& s = _page->_style;
    QPainter p(this);
    if (!onLastPage()) {
      // Crisp: at 1.6 high a blended bar would lose its colour.
      const std::vector<QRectF> all = bars();
      for (int i = 0; i < int(all.size()); ++i) p.fillRect(all[i], i == _page->index() ? s.barCurrent : s.barOther);
      return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = s.buttonBorder / 2;
    const QRectF pill = button().adjusted(half, half, -half, -half);
    const qreal radius = std::min(s.buttonRadius, pill.height() / 2);
    p.setPen(QPen(s.buttonColor, s.buttonBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill, radius, radius);
    QFont f = font();
    f.setPixelSize(s.buttonPixelSize);
    p.setFont(f);
    p.drawText(button(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("立即体验"));
  }
  void mousePressEvent(QMouseEvent* event) override {
    _pressed = onLastPage() && button().contains(event->position());
    event->setAccepted(_pressed);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool hit = _pressed && onLastPage() && button().contains(event->position());
    _pressed = false;
    if (hit) _page->onStart();
  }

private:
  LandingPage* _page;
  bool _pressed = false;
};

LandingPage::LandingPage(bool popWhenDone, std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent), _popWhenDone(popWhenDone), _onFinish(std::move(onFinish)) {
  setObjectName(QStringLiteral("landing_page"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, _style.background);
  setPalette(palette);
  _carousel = new ui::Carousel(1, this);
  _carousel->setObjectName(QStringLiteral("carousel_slider"));
  std::vector<QWidget*> pages;
  for (int n = 1; n <= kPageCount; ++n) pages.push_back(new GuidePicture(picturePath(n), _carousel));
  _carousel->setPages(std::move(pages));
  connect(_carousel, &ui::Carousel::pageChanged, this, [this](int page, bool) { onPageChanged(page); });
  _strip = new Strip(this);
  _strip->follow();
}

bool LandingPage::hasLanding() {
  const cache::CacheResult<bool> seen = cache::GlobalCache::instance().getBool(kCacheKey);
  return seen.ok() && *seen;
}

QCoro::Task<void> LandingPage::setLanding() {
  QCoro::Task<cache::CacheStatus> writing = cache::GlobalCache::instance().setBool(kCacheKey, true);
  const cache::CacheStatus status = co_await std::move(writing);
  if (!status) app_core::QORVLog::warning(QStringLiteral("landing: ") + status.error().toString());
}

QCoro::Task<void> LandingPage::removeLanding() {
  QCoro::Task<cache::CacheStatus> removing = cache::GlobalCache::instance().remove(kCacheKey);
  const cache::CacheStatus status = co_await std::move(removing);
  if (!status) app_core::QORVLog::debug(QStringLiteral("更新缓存失败"), status.error().toString());
}

QString LandingPage::picturePath(int n) { return QStringLiteral(":/assets/images/init_guide_%1.png").arg(n); }

QRectF LandingPage::startButtonRect() const {
  if (_index != kPageCount - 1) return {};
  return _strip->button().translated(_strip->pos());
}

std::vector<QRectF> LandingPage::indicatorBars() const {
  if (_index == kPageCount - 1) return {};
  std::vector<QRectF> bars = _strip->bars();
  for (QRectF& bar : bars) bar.translate(_strip->pos());
  return bars;
}

void LandingPage::onStart() {
  async::spawn(setLanding());
  QPointer<LandingPage> self(this);
  if (_onFinish) _onFinish();
  if (!self || !_popWhenDone) return;
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
}

void LandingPage::onPageChanged(int page) {
  if (page == _index) return;
  _index = page;
  _strip->follow();
}

void LandingPage::resizeEvent(QResizeEvent*) {
  _carousel->setAspectRatio(height() > 0 ? qreal(width()) / height() : 1);
  _carousel->setGeometry(rect());
  const int stripHeight = int(std::ceil(_style.buttonHeight));
  _strip->setGeometry(0, height() - int(_style.stripBottom) - stripHeight, width(), stripHeight);
}

}  // namespace qorvi::module::main2
