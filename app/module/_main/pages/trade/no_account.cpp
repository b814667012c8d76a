#include "app/module/_main/pages/trade/no_account.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app/module/utils/base/policy.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/module/utils/trade/widgets/trade_app_bar.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/status/nomore_tips.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/no_account_page_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace qorvi::module::main2 {
namespace {

const theme::NoAccountPageStyle kStyle;

void pushRoute(const QString& path) {
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(path));
}

// The 44-high bar: the title centred, the three actions at the right.
class AppBar final : public QWidget {
public:
  explicit AppBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(kStyle.appBarHeight));
    theme::AppTheme::repaintOnChange(this);
    l10n::L10nProvider::shared().listen(this, [this] { update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto colors = theme::NoAccountPageStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.fillRect(rect(), colors.barBg);
    p.setPen(colors.title);
    p.setFont(tradeFont(font(), kStyle.titlePixelSize, 500));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, l10n::L10n::of(this).tradeTab_createTitle());
  }
};

}  // namespace

NoAccount::NoAccount(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradeNoAccount"));
  setMouseTracking(true);
  _appBar = new AppBar(this);
  auto* row = new QHBoxLayout(_appBar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  const auto icon = [&](char32_t glyph, const QString& route) {
    auto* b = new ui::BadgeIcon({.icon = glyph,
                                 .count = 0,
                                 .onTap = [route] { pushRoute(route); },
                                 .size = kStyle.actionIconPx,
                                 .margin = QMargins(0, 0, kStyle.actionGap, 0)},
                                _appBar);
    row->addWidget(b);
    return b;
  };
  _search = icon(module::trade::TradeAppBar::kSearchGlyph, module::trade::TradeAppBar::kSearchRoute);
  _theme = icon(module::trade::TradeAppBar::kThemeGlyph, module::trade::TradeAppBar::kThemeRoute);
  row->addWidget(new module::trade::MessageIcon(_appBar));

  const l10n::L10n t = l10n::L10n::of(this);
  ui::PrimaryButton::Options login;
  login.text = t.tradeTab_createButton1();
  login.textStyle.pixelSize = kStyle.buttonPixelSize;
  login.backgroundColor = ui::ThemedColor::named(theme::ColorType::accentText);
  login.padding = QMargins(0, kStyle.buttonPaddingV, 0, kStyle.buttonPaddingV);
  login.onPressed = [this] { activate(Control::login); };
  _login = new ui::PrimaryButton(std::move(login), this);
  buildFooter();
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    _login->setText(l10n::L10n::of(this).tradeTab_createButton1());
    buildFooter();
    update();
  });
}

// The footer line takes its text once; a new locale builds it again.
void NoAccount::buildFooter() {
  if (_footer != nullptr) _footer->deleteLater();
  _footer = new ui::NomoreTips(l10n::L10n::of(this).tradeTab_createFooter(),
                               QMargins(0, kStyle.footerPadding, 0, kStyle.footerPadding), this);
  const int footer = _footer->sizeHint().height();
  _footer->setGeometry(0, height() - footer, width(), footer);
  _footer->show();
}

QString NoAccount::backgroundPath() const {
  const bool dark = theme::AppTheme::of(this).themeType().name() == u"dark";
  QString path = kBackground;
  return path.replace(QStringLiteral("[themed]"), dark ? QStringLiteral("dark") : QStringLiteral("white"));
}

qreal NoAccount::loginHeight() const {
  return std::max<qreal>(_login != nullptr ? _login->sizeHint().height() : 0, kStyle.buttonPixelSize * 1.4 + 2 * kStyle.buttonPaddingV);
}

qreal NoAccount::outlineHeight() const {
  return kStyle.outlineTopPadding + kStyle.buttonPixelSize * 1.4 + kStyle.outlineBottomPadding;
}

qreal NoAccount::footerHeight() const { return _footer != nullptr ? _footer->sizeHint().height() : 0; }

qreal NoAccount::blockTop() const {
  const qreal block = loginHeight() + kStyle.buttonGap + outlineHeight() + kStyle.linksGap +
                      kStyle.linkPixelSize * kStyle.linkLineHeight;
  const qreal below = kStyle.policyPixelSize * kStyle.linkLineHeight + footerHeight();
  const qreal free = std::max<qreal>(0, height() - kStyle.appBarHeight - block - below);
  return kStyle.appBarHeight + free * kStyle.upperWeight / (kStyle.upperWeight + kStyle.lowerWeight);
}

QRectF NoAccount::controlRect(Control control) const {
  const qreal inner = width() - 2 * kStyle.sideInset;
  const qreal policyHeight = kStyle.policyPixelSize * kStyle.linkLineHeight;
  const l10n::L10n t = l10n::L10n::of(this);
  switch (control) {
    case Control::login:
      return {kStyle.sideInset, blockTop(), inner, loginHeight()};
    case Control::create:
      return {kStyle.sideInset, blockTop() + loginHeight() + kStyle.buttonGap, inner, outlineHeight()};
    case Control::progress:
    case Control::guide: {
      const QFontMetricsF m(tradeFont(font(), kStyle.linkPixelSize));
      const qreal progress = m.horizontalAdvance(t.tradeTab_createLink1());
      const qreal guide = m.horizontalAdvance(t.tradeTab_createLink2());
      const qreal total = progress + guide + 2 * kStyle.linkDividerGap + kStyle.linkDividerWidth;
      const qreal top = controlRect(Control::create).bottom() + kStyle.linksGap;
      const qreal left = (width() - total) / 2;
      const qreal h = kStyle.linkPixelSize * kStyle.linkLineHeight;
      if (control == Control::progress) return {left, top, progress, h};
      return {left + progress + 2 * kStyle.linkDividerGap + kStyle.linkDividerWidth, top, guide, h};
    }
    case Control::policy: {
      const QFontMetricsF m(tradeFont(font(), kStyle.policyPixelSize));
      const qreal w = m.horizontalAdvance(t.login_userLoginPolicy());
      const qreal top = height() - footerHeight() - policyHeight;
      return {(width() - w) / 2, top, w, policyHeight};
    }
  }
  return {};
}

void NoAccount::resizeEvent(QResizeEvent*) {
  _appBar->setGeometry(0, 0, width(), int(kStyle.appBarHeight));
  _login->setGeometry(controlRect(Control::login).toRect());
  const int footer = _footer->sizeHint().height();
  _footer->setGeometry(0, height() - footer, width(), footer);
}

void NoAccount::activate(Control control) {
  switch (control) {
    case Control::login: {
      (void)config::statistic::ClickEvents::loginTradeAccount().report();
      // A signed-in account passes the check at once; otherwise the trade login opens.
      providers::afterTradeLogin(this);
      return;
    }
    case Control::create:
      (void)config::statistic::ClickEvents::applyTradeAccount().report();
      ui::TradeAccountUtil::goToCreateAccount();
      return;
    case Control::progress:
      ui::TradeAccountUtil::goToCheckAccountCreate();
      return;
    case Control::guide:
      ui::TradeAccountUtil::goToAccountCreateGuide();
      return;
    case Control::policy:
      Policy::directToUserPolicy(this, theme::AppTheme::of(this).color());
      (void)config::statistic::ClickEvents::viewPrivacyOfApplyTradeAccount().report();
      return;
  }
}

void NoAccount::paintEvent(QPaintEvent*) {
  const auto colors = theme::NoAccountPageStyle::colors(theme::AppTheme::of(this).color());
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), colors.panelBg);
  const QString file = theme::assetFile(backgroundPath());
  QPixmap picture;
  if (!QPixmapCache::find(file, &picture) && picture.load(file)) QPixmapCache::insert(file, picture);
  if (!picture.isNull()) {
    const qreal w = std::min<qreal>(picture.width(), width());
    const qreal h = picture.height() * w / picture.width();
    p.drawPixmap(QRectF((width() - w) / 2, kStyle.appBarHeight, w, h), picture, QRectF(picture.rect()));
  }
  const QRectF create = controlRect(Control::create);
  p.setPen(QPen(colors.highlight, kStyle.outlineBorder));
  p.setBrush(Qt::NoBrush);
  const QRectF outline = create.adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min(kStyle.outlineRadius, outline.height() / 2);
  p.drawRoundedRect(outline, radius, radius);
  p.setFont(tradeFont(font(), kStyle.buttonPixelSize, 500));
  p.drawText(create, Qt::AlignCenter | Qt::TextSingleLine, t.tradeTab_createButton2());

  p.setPen(colors.link);
  p.setFont(tradeFont(font(), kStyle.linkPixelSize));
  const QRectF progress = controlRect(Control::progress);
  const QRectF guide = controlRect(Control::guide);
  p.drawText(progress, Qt::AlignCenter | Qt::TextSingleLine, t.tradeTab_createLink1());
  p.drawText(guide, Qt::AlignCenter | Qt::TextSingleLine, t.tradeTab_createLink2());
  p.fillRect(QRectF(progress.right() + kStyle.linkDividerGap, progress.center().y() - kStyle.linkDividerHeight / 2,
                    kStyle.linkDividerWidth, kStyle.linkDividerHeight),
             colors.divider);
  p.setFont(tradeFont(font(), kStyle.policyPixelSize));
  p.drawText(controlRect(Control::policy), Qt::AlignCenter | Qt::TextSingleLine, t.login_userLoginPolicy());
}

void NoAccount::mouseMoveEvent(QMouseEvent* event) {
  bool hot = false;
  for (Control c : {Control::create, Control::progress, Control::guide, Control::policy}) {
    hot = hot || controlRect(c).contains(event->position());
  }
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void NoAccount::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  for (Control c : {Control::create, Control::progress, Control::guide, Control::policy}) {
    if (controlRect(c).contains(event->position())) {
      activate(c);
      return;
    }
  }
}

}  // namespace qorvi::module::main2
