#include "app/module/ipo/pages/ipo_center/ipo_banner_strip.h"

#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/carousel/carousel.h"
#include "app/widgets/image_loader/image_icons.h"
#include "app/widgets/status/status_load_source_fail.h"
#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::ipo {

using providers::IpoBannaerItem;

IpoBannerPage::IpoBannerPage(IpoBannaerItem banner, QWidget* parent) : QWidget(parent), _banner(std::move(banner)) {
  setObjectName(QStringLiteral("ipoBannerPage"));
  setCursor(Qt::PointingHandCursor);
  _themeWatch = theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    if (isVisible()) load();
    update();
  });
}

QString IpoBannerPage::source() const {
  const std::optional<QString>& chosen = theme::AppTheme::of(this).isLight() ? _banner.img : _banner.imgDark;
  return chosen.value_or(QString());
}

void IpoBannerPage::load() {
  if (width() <= 0 || height() <= 0) return;
  const QString address = source();
  if (_icon && _icon->source() == address && _shownSize == size()) return;
  if (_loading && _loading->source() == address && _loadingSize == size()) return;
  delete _loading.data();
  _loadingSize = size();
  // The picture is decoded at the page's size: a banner without its own
  // width or length is fitted to the 2 : 1 box alike.
  auto* icon = new image::CommonImageIcon(address, width(), height(), this);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon->hide();
  _loading = icon;
  connect(icon, &image::BaseIcon::settled, this, [this, icon](bool ready) { settle(icon, ready); });
  if (!_icon) {
    _state = State::loading;
    update();
  }
  icon->show();
  icon->lower();
  if (icon->isSettled()) settle(icon, icon->isReady());
}

void IpoBannerPage::settle(image::BaseIcon* icon, bool ready) {
  if (icon != _loading) return;
  _loading.clear();
  if (!ready) {
    icon->deleteLater();
    delete _icon.data();
    _state = State::failed;
    if (!_failure) {
      _failure = new ui::StatusLoadSourceFail(ui::StatusLoadSourceFailType::loadImageFail,
                                              l10n::L10n().moduleMain_pagesHome_loadimage_fail(), this);
      _failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _failure->setGeometry(rect());
    _failure->show();
    update();
    return;
  }
  delete _icon.data();
  _icon = icon;
  _shownSize = _loadingSize;
  _icon->setGeometry(rect());
  _icon->show();
  if (_failure) _failure->hide();
  _state = State::ready;
  update();
}

void IpoBannerPage::paintEvent(QPaintEvent*) {
  if (_state == State::ready) return;
  // The plain area of a picture still loading, or under the failure view.
  QPainter p(this);
  p.fillRect(rect(), centerStyle(this).placeholder);
}

void IpoBannerPage::resizeEvent(QResizeEvent*) {
  if (_failure) _failure->setGeometry(rect());
  if (_icon) _icon->setGeometry(rect());
  if (isVisible()) load();
}

void IpoBannerPage::showEvent(QShowEvent*) { load(); }

void IpoBannerPage::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void IpoBannerPage::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = std::exchange(_pressed, false) && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (tap) Q_EMIT tapped();
}

IpoBannerStrip::IpoBannerStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ipoBannerStrip"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  _carousel = new ui::Carousel(theme::IpoCenterStyle().bannerAspectRatio, this);
  _carousel->setObjectName(QStringLiteral("ipoBannerCarousel"));
  _carousel->setOptions({.autoPlay = true, .wrap = true, .indicator = true});
  connect(_carousel, &ui::Carousel::pageChanged, this, [this](int page, bool) { _index = page; });
  providers::DynamicConfigManager::shared().listen(this, [this] { follow(); });
  follow();
}

bool IpoBannerStrip::isBannerAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void IpoBannerStrip::follow() {
  QList<IpoBannaerItem> banners = providers::DynamicConfigManager::shared().ipoTopBanners();
  if (banners == _banners) return;
  _banners = std::move(banners);
  std::vector<QWidget*> pages;
  for (int i = 0; i < _banners.size(); ++i) {
    auto* page = new IpoBannerPage(_banners[i]);
    connect(page, &IpoBannerPage::tapped, this, [this] { openBanner(_index); });
    pages.push_back(page);
  }
  _carousel->setPages(std::move(pages));
  _index = _carousel->currentPage();
  updateGeometry();
  Q_EMIT bannersChanged(!_banners.isEmpty());
}

IpoBannerPage* IpoBannerStrip::page(int index) const { return qobject_cast<IpoBannerPage*>(_carousel->page(index)); }

void IpoBannerStrip::openBanner(int index) {
  if (index < 0 || index >= _banners.size()) return;
  const IpoBannaerItem& banner = _banners[index];
  // The address comes from remote configuration: only a secure web address opens.
  const QString url = banner.route.value_or(QString()).trimmed();
  if (!isBannerAddress(url)) return;
  const QString title = banner.title.value_or(QString());
  Q_EMIT bannerOpened(url, title);
  pushIpoRoute(QString::fromLatin1(kIpoBannerPath), {{QStringLiteral("webUrl"), url}, {QStringLiteral("webTitle"), title}});
}

int IpoBannerStrip::heightForWidth(int width) const {
  return int(std::lround(width / theme::IpoCenterStyle().bannerAspectRatio));
}

QSize IpoBannerStrip::sizeHint() const {
  const int w = width() > 0 ? width() : 380;
  return {w, heightForWidth(w)};
}

void IpoBannerStrip::resizeEvent(QResizeEvent*) { _carousel->setGeometry(rect()); }

}  // namespace qorvi::module::ipo
