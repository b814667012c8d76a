#include "app/module/utils/no_net_tip/no_net_tip_container.h"

#include "app/module/utils/base/connectivity_detector_via_socket.h"
#include "app/module/utils/no_net_tip/net_status_detector.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/no_net_tip_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "statistic/messages.h"
#include "statistic/statistics_manager.h"
#include "system_settings/system_settings.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module {

namespace {

QCoro::Task<void> openNetworkSettingTask() {
  QString failure;
  try {
    if (!co_await system_settings::SystemSettings::openNetworkSetting()) {
      failure = QStringLiteral("the system has no network settings pane");
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure.isEmpty()) co_return;
  const QString record =
      QString::fromUtf8(Json{{"openNetworkSettingException", failure.toStdString()}}.dump().c_str());
  statistic::StatisticsManager4Exception::reportException(statistic::StatisticsManager::current(), record, {});
}

}  // namespace

void openNetworkSettingReported() { async::spawn(openNetworkSettingTask()); }

NoNetTipContainer::NoNetTipContainer(bool inlineStyle, QWidget* parent)
    : NoNetTipContainer(inlineStyle,
                        new NetStatusDetector(ConnectivityDetectorViaSocket::instance().stream(), clock::defaultClock()),
                        parent) {}

NoNetTipContainer::NoNetTipContainer(bool inlineStyle, NetStatusDetector* detector, QWidget* parent)
    : QWidget(parent), _inline(inlineStyle), _detector(detector), _openNetworkSetting(&openNetworkSettingReported) {
  setObjectName(QStringLiteral("NoNetTipContainer"));
  _detector->setParent(this);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _detector->listen(this, [this] { follow(); });
  _detector->initState();
  follow();
}

NoNetTipContainer::~NoNetTipContainer() { _detector->dispose(); }

void NoNetTipContainer::follow() {
  // Online takes no space at all.
  setFixedHeight(_detector->online() ? 0 : theme::NoNetTipStyle{}.height);
  setVisible(!_detector->online());
  updateGeometry();
  update();
}

QSize NoNetTipContainer::sizeHint() const { return {0, _detector->online() ? 0 : theme::NoNetTipStyle{}.height}; }

QRectF NoNetTipContainer::linkRect() const {
  const theme::NoNetTipStyle s;
  const qreal textSize = _inline ? s.inlineTextSize : s.bannerTextSize;
  QFont font = this->font();
  font.setPixelSize(int(textSize));
  const QFontMetricsF metrics(font);
  const l10n::L10n l10n = l10n::L10n::of(this);
  qreal x = _inline ? 0 : s.bannerPadding + s.iconSize + s.iconGap;
  x += metrics.horizontalAdvance(l10n.no_net_tips() + QLatin1Char(' '));
  return {x, 0, metrics.horizontalAdvance(l10n.net_setting()), qreal(height())};
}

void NoNetTipContainer::paintEvent(QPaintEvent*) {
  if (_detector->online()) return;
  const theme::NoNetTipStyle s = theme::NoNetTipStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  if (_inline) {
    p.fillRect(rect(), s.inlineBg);
  } else {
    QColor tint = s.warningFg;
    tint.setAlphaF(s.bannerOpacity);
    p.fillRect(rect(), tint);
    p.fillRect(QRectF(0, height() - s.borderWidth, width(), s.borderWidth), s.bannerLine);
    theme::paintTintedSvg(p, QRectF(s.bannerPadding, (height() - s.iconSize) / 2, s.iconSize, s.iconSize),
                          QStringLiteral("assets/icons/icon_tips.svg"), QColor());
  }
  QFont font = p.font();
  font.setPixelSize(int(_inline ? s.inlineTextSize : s.bannerTextSize));
  p.setFont(font);
  const l10n::L10n l10n = l10n::L10n::of(this);
  const QRectF link = linkRect();
  const qreal textLeft = _inline ? 0 : s.bannerPadding + s.iconSize + s.iconGap;
  p.setPen(s.warningFg);
  p.drawText(QRectF(textLeft, 0, link.left() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
             l10n.no_net_tips() + QLatin1Char(' '));
  p.setPen(s.linkFg);
  p.drawText(link, Qt::AlignVCenter | Qt::AlignLeft, l10n.net_setting());
}

void NoNetTipContainer::mouseMoveEvent(QMouseEvent* event) {
  setCursor(linkRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void NoNetTipContainer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && linkRect().contains(event->position()) && _openNetworkSetting) {
    _openNetworkSetting();
  }
}

}  // namespace qorvi::module
