// The promotion banners over the IPO centre's tabs (the remote
// configuration's IPO banners): one page per banner at 2 : 1, as wide as the
// strip, playing by itself every 3 s with wrap-around and page bars when
// there is more than one. A page shows the light or dark picture by the
// theme; while it loads a plain area, after a failure the image-failure view.
// A tap opens the banner in view as an in-app web page, only for an https
// address with a host.
#pragma once

#include "app/providers/dynamic_config/app_config_records.h"
#include "state/watch.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qorvi::image {
class BaseIcon;
}

namespace qorvi::ui {
class Carousel;
}

namespace qorvi::module::ipo {

// A banner's picture in its page: loading, shown, or failed.
class IpoBannerPage final : public QWidget {
  Q_OBJECT

public:
  enum class State { loading, ready, failed };

  explicit IpoBannerPage(providers::IpoBannaerItem banner, QWidget* parent = nullptr);

  [[nodiscard]] const providers::IpoBannaerItem& banner() const { return _banner; }
  [[nodiscard]] State state() const { return _state; }
  // The address shown for the theme now: img for the light themes, imgDark else.
  [[nodiscard]] QString source() const;

Q_SIGNALS:
  void tapped();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void load();
  void settle(image::BaseIcon* icon, bool ready);

  providers::IpoBannaerItem _banner;
  State _state = State::loading;
  QPointer<image::BaseIcon> _icon;
  QPointer<image::BaseIcon> _loading;
  QSize _loadingSize;
  QSize _shownSize;
  QWidget* _failure = nullptr;
  bool _pressed = false;
  state::WatchHandle _themeWatch;
};

class IpoBannerStrip final : public QWidget {
  Q_OBJECT

public:
  explicit IpoBannerStrip(QWidget* parent = nullptr);

  // Only https addresses with a host open.
  [[nodiscard]] static bool isBannerAddress(const QString& address);

  [[nodiscard]] const QList<providers::IpoBannaerItem>& banners() const { return _banners; }
  [[nodiscard]] bool isEmpty() const { return _banners.isEmpty(); }
  [[nodiscard]] ui::Carousel* carousel() const { return _carousel; }
  // The banner in view.
  [[nodiscard]] int bannerIndex() const { return _index; }
  [[nodiscard]] IpoBannerPage* page(int index) const;
  // Opens banner `index` (a tap on the strip).
  void openBanner(int index);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  // The banners changed; `any` when there are some.
  void bannersChanged(bool any);
  // A banner's web page is being opened.
  void bannerOpened(const QString& url, const QString& title);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();

  QList<providers::IpoBannaerItem> _banners;
  ui::Carousel* _carousel;
  int _index = 0;
};

}  // namespace qorvi::module::ipo
