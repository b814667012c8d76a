#include "app/module/main/pages/user_login/login_page.h"

#include "app/config/statistic/click_events.h"
#include "app/module/main/pages/desktop_main_layout/window_chrome.h"
#include "app/module/main/pages/user_login/login_art.h"
#include "app/module/main/pages/user_login/login_content.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/login_window_style.h"
#include "qorvi_version.h"
#include "state/watch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

LoginProxyEntry& proxyEntry() {
  static LoginProxyEntry entry;
  return entry;
}

}  // namespace

void setLoginProxyEntry(LoginProxyEntry entry) { proxyEntry() = std::move(entry); }

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LoginPage"));
  setMouseTracking(true);
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addSpacing(st.sideWidth);
  _container = new LoginContentContainer(this);
  layout->addWidget(_container, 1);
  // The engine's frame is reached on use only: the page is also built where no
  // engine runs (tests). Fixed size: no maximise, no resizing.
  WindowChrome chrome;
  chrome.startDragging = [] { WindowChrome::ofEngine().startDragging(); };
  chrome.minimize = [] { WindowChrome::ofEngine().minimize(); };
  chrome.close = [] { WindowChrome::ofEngine().close(); };
  setLoginWindowDrag(chrome.startDragging);
  auto* buttons = new WindowButtons(chrome, this);
  buttons->setFixedHeight(36);
  buttons->move(6, 1);
  _buttons = buttons;
  if (proxyEntry().changes) {
    (void)state::watchNotifier(this, proxyEntry().changes, [this](state::ChangeNotifier&) { update(); });
  }
}

QSize LoginPage::sizeHint() const { return theme::loginWindowStyle().window; }

QString LoginPage::proxyText() const {
  const l10n::L10n l;
  const bool on = proxyEntry().isOn && proxyEntry().isOn();
  return on ? l.login_proxy_setting() + u'(' + l.login_proxy_started() + u')' : l.login_proxy_setting();
}

QRect LoginPage::proxyRect() const {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QFont f = font();
  f.setPixelSize(st.versionFontPx);
  const int w = 18 + QFontMetrics(f).horizontalAdvance(proxyText());
  return {st.sideInset, height() - st.sideBottomInset - 16, w, 16};
}

void LoginPage::paintEvent(QPaintEvent*) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QPainter p(this);
  // The side picture: a deep gradient with the house mark and a few soft
  // candle lines, the same in every login window, so drawn once and kept.
  p.drawImage(QPointF(1, 1), keptLoginArt(LoginArtKind::side, QSize(st.sideWidth - 1, height() - 2),
                                          devicePixelRatioF(), font(), paintLoginSide));
  QFont f = p.font();
  f.setPixelSize(st.versionFontPx);
  p.setFont(f);
  // The proxy entry: a small globe, then its text.
  const QRect proxy = proxyRect();
  p.setPen(QPen(st.sideText, 1));
  p.setBrush(Qt::NoBrush);
  const QRectF globe(proxy.left() + 0.5, proxy.center().y() - 6, 12, 12);
  p.drawEllipse(globe);
  p.drawEllipse(globe.adjusted(3, 0, -3, 0));
  p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
  p.drawText(proxy.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, proxyText());
  // The version, grey, at the bottom right of the picture.
  p.setPen(st.grey);
  p.drawText(QRect(st.sideInset, height() - st.sideBottomInset - 16, st.sideWidth - 2 * st.sideInset, 16),
             Qt::AlignVCenter | Qt::AlignRight, QString::fromLatin1(config::kVersionLabel));
  // The 1-px border round the window.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(st.border, 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LoginPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().x() < theme::loginWindowStyle().sideWidth &&
      !proxyRect().contains(event->position().toPoint())) {
    startLoginWindowDrag();
    return;
  }
  QWidget::mousePressEvent(event);
}

void LoginPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && proxyRect().contains(event->position().toPoint())) {
    (void)config::statistic::ClickEvents::proxySetting(QStringLiteral("from login Page")).report();
    if (proxyEntry().open) proxyEntry().open();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void LoginPage::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void LoginPage::mouseMoveEvent(QMouseEvent* event) {
  setCursor(proxyRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace qorvi::module::main
