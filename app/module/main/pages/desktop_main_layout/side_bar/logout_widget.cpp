#include "app/module/main/pages/desktop_main_layout/side_bar/logout_widget.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/main/actions/trade_account_logout.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace qorvi::module::main {

namespace {

const theme::SideBarAccountStyle& accountStyle(const QWidget* w) {
  return theme::AppTheme::of(w).styles().sideBarAccount;
}

QFont labelFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(accountStyle(w).labelPixelSize);
  return f;
}

const QString kAccountLogin = QStringLiteral("/userAccount/account_login");

// Runs the trade-login route; a failure (no such route yet) is logged.
void runAccountLogin(QVariantMap arguments) {
  async::spawn([arguments = std::move(arguments)]() -> QCoro::Task<> {
    try {
      (void)co_await controller::AppController::invokePath(kAccountLogin, arguments);
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("trade login could not open: ") + QString::fromUtf8(e.what()));
    }
  });
}

}  // namespace

LogoutWidget::LogoutWidget(providers::AccountManager& accounts, QWidget* parent) : QWidget(parent), _accounts(accounts) {
  setObjectName(QStringLiteral("LogoutWidget"));
  setCursor(Qt::PointingHandCursor);
  fitToContent();
  accounts.listen(this, [this] { update(); });
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    fitToContent();
    update();
  });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    fitToContent();
    update();
  });
}

void LogoutWidget::fitToContent() {
  // Sized for the widest of its three labels, so a change of mode never
  // moves the side bar's entries, and tall enough for the icon and a line.
  const theme::SideBarAccountStyle& s = accountStyle(this);
  // Laid out as painted: a line of Chinese takes the fallback font's
  // ascent and descent, taller than the label font's own.
  const QFontMetricsF metrics(labelFont(this));
  const l10n::L10n l10n = l10n::L10n::of(this);
  QSizeF largest;
  for (const QString& label : {l10n.sideBar_bind(), l10n.sideBar_login(), l10n.sideBar_logout()}) {
    largest = largest.expandedTo(metrics.boundingRect(QRectF(0, 0, 1000, 1000), Qt::AlignHCenter | Qt::AlignTop, label).size());
  }
  setFixedSize(std::max(s.minWidth, int(std::ceil(largest.width())) + 2),
               std::max(s.minHeight, s.iconSize + int(std::ceil(largest.height()))));
}

LogoutWidget::Mode LogoutWidget::mode() const {
  if (_accounts.accountList().isEmpty()) return Mode::bind;
  return _accounts.isAccountLogin() ? Mode::logout : Mode::login;
}

QString LogoutWidget::btnContent() const {
  const l10n::L10n l10n = l10n::L10n::of(this);
  switch (mode()) {
    case Mode::bind: return l10n.sideBar_bind();
    case Mode::login: return l10n.sideBar_login();
    case Mode::logout: return l10n.sideBar_logout();
  }
  return {};
}

QSize LogoutWidget::sizeHint() const { return size(); }

void LogoutWidget::paintEvent(QPaintEvent*) {
  const theme::SideBarAccountStyle& s = accountStyle(this);
  const QColor color = _hovered ? s.hoverFg : s.fg;
  static const QString icons[] = {QStringLiteral("assets/images/sidebar_account_bind.svg"),
                                  QStringLiteral("assets/images/sidebar_account_login.svg"),
                                  QStringLiteral("assets/images/sidebar_account_logout.svg")};
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintTintedSvg(p, QRectF((width() - s.iconSize) / 2.0, 0, s.iconSize, s.iconSize), icons[int(mode())], color);
  p.setFont(labelFont(this));
  p.setPen(color);
  p.drawText(QRectF(0, s.iconSize, width(), height() - s.iconSize), Qt::AlignHCenter | Qt::AlignTop, btnContent());
}

void LogoutWidget::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void LogoutWidget::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void LogoutWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap();
}

void LogoutWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void LogoutWidget::onTap() {
  switch (mode()) {
    case Mode::bind: {
      QVariantMap arguments;
      arguments.insert(QStringLiteral("state"), QVariant::fromValue(core::TradeLoginState::accountLogin));
      runAccountLogin(std::move(arguments));
      (void)config::statistic::ClickEvents::loginTradeAccount().report();
      break;
    }
    case Mode::login:
      tradeLogin();
      break;
    case Mode::logout:
      tradeLogout();
      break;
  }
}

void LogoutWidget::tradeLogin() {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("account"), QVariant::fromValue(_accounts.account()));
  runAccountLogin(std::move(arguments));
  (void)config::statistic::ClickEvents::loginTradeAccount().report();
}

void LogoutWidget::tradeLogout() {
  QPointer<LogoutWidget> self(this);
  async::spawn(askTradeAccountLogout(this, _accounts, [self] {
    (void)config::statistic::ClickEvents::logoutTradeAccount().report();
    if (self) self->update();
  }));
}

void LogoutWidget::confirmLogout() {
  confirmTradeAccountLogout(_accounts, this);
  (void)config::statistic::ClickEvents::logoutTradeAccount().report();
  update();
}

}  // namespace qorvi::module::main
