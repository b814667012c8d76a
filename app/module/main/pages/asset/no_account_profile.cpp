#include "app/module/main/pages/asset/no_account_profile.h"

#include "app/config/statistic/assets_event.h"
#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>

namespace qorvi::module::main {

namespace {

std::function<void(NoAccountProfile::Control)>& actionOverride() {
  static std::function<void(NoAccountProfile::Control)> action;
  return action;
}

void accountLogin() {
  (void)config::statistic::ClickEvents::loginTradeAccount().report();
  async::spawn([]() -> QCoro::Task<> {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("state"), QVariant::fromValue(core::TradeLoginState::accountLogin));
    try {
      (void)co_await controller::AppController::invokePath(QStringLiteral("/userAccount/account_login"), arguments);
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("trade login could not open: ") + QString::fromUtf8(e.what()));
    }
  });
}

struct Advantage {
  const char* picture;
  const QString& (l10n::L10n::*title)() const noexcept;
  const QString& (l10n::L10n::*desc)() const noexcept;
};

constexpr std::array<Advantage, 4> kAdvantages{{
    {"no_account_1", &l10n::L10n::mineTab_accountAd1, &l10n::L10n::mineTab_accountAd1Desc},
    {"no_account_2", &l10n::L10n::mineTab_accountAd2, &l10n::L10n::mineTab_accountAd2Desc},
    {"no_account_3", &l10n::L10n::mineTab_accountAd3, &l10n::L10n::mineTab_accountAd3Desc},
    {"no_account_4", &l10n::L10n::mineTab_accountAd4, &l10n::L10n::mineTab_accountAd4Desc},
}};

QFont sized(const QWidget* w, int pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

}  // namespace

NoAccountProfile::NoAccountProfile(MineProfileViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("noAccountProfile"));
  setMouseTracking(true);
  QPointer<MineProfileViewModel> vm(&model);
  _fold = new ui::FoldIcon(
      core::FoldDirection::right,
      [vm] {
        if (vm) vm->toggleRightFold();
        (void)config::statistic::AssetsEvent::clickRightFold().report();
      },
      !model.isRightFold(), this);
  _bottom = new CommonCardContainer(
      {.showTitleBar = false,
       .childBuilder =
           [](QWidget*) -> QWidget* {
             return new tables::TradeOrderPosition(core::PositionOrderIndex::position, std::nullopt,
                                                   tables::TradeOrderPositionTabType::all);
           }},
      this);
  theme::AppTheme::repaintOnChange(this);
}

void NoAccountProfile::setActionForTesting(std::function<void(Control)> action) {
  actionOverride() = std::move(action);
}

int NoAccountProfile::bottomHeight(qreal available) {
  theme::NoAccountStyle st;
  if (!std::isfinite(available)) return int(st.bottomMaxHeight);
  return int(std::clamp(available - st.reservedHeight, 0.0, st.bottomMaxHeight));
}

void NoAccountProfile::setFoldExpanded(bool expanded) { _fold->setExpanded(expanded); }

qreal NoAccountProfile::topHeight() const { return height() - bottomHeight(height()); }

void NoAccountProfile::resizeEvent(QResizeEvent*) {
  const int bottom = bottomHeight(height());
  _bottom->setGeometry(0, height() - bottom, width(), bottom);
  _bottom->setVisible(bottom > 0);
  const QSize fold = _fold->sizeHint();
  _fold->setGeometry(width() - fold.width() - 8, 0, fold.width(), std::max(fold.height(), 32));
}

QRectF NoAccountProfile::contentRect() const {
  const theme::NoAccountStyle st = assetStyles(this).noAccount;
  const qreal h = st.logoHeight + st.tips1Gap + st.tips1PixelSize * 1.4 + st.tips2Gap + st.tips2PixelSize * 1.4 +
                  st.adsGap + st.adsHeight + st.buttonsGap + st.buttonHeight + st.linksGap + st.linkPixelSize * 1.5;
  const qreal w = std::max(st.adsWidth, 2 * st.buttonWidth + st.buttonSpacing);
  return {(width() - w) / 2, std::max(0.0, (topHeight() - h) / 2), w, h};
}

QRectF NoAccountProfile::controlRect(Control control) const {
  const theme::NoAccountStyle st = assetStyles(this).noAccount;
  const QRectF c = contentRect();
  const qreal buttonsTop = c.top() + st.logoHeight + st.tips1Gap + st.tips1PixelSize * 1.4 + st.tips2Gap +
                           st.tips2PixelSize * 1.4 + st.adsGap + st.adsHeight + st.buttonsGap;
  const qreal buttonsLeft = c.center().x() - st.buttonWidth - st.buttonSpacing / 2;
  const qreal linksTop = buttonsTop + st.buttonHeight + st.linksGap;
  const l10n::L10n t = l10n::L10n::of(this);
  const QFontMetricsF lm(sized(this, st.linkPixelSize));
  const qreal progress = lm.horizontalAdvance(t.tradeTab_createLink1());
  const qreal guide = lm.horizontalAdvance(t.tradeTab_createLink2());
  const qreal linksWidth = progress + guide + 2 * st.linkSpacing + st.linkDividerWidth;
  const qreal linksLeft = c.center().x() - linksWidth / 2;
  switch (control) {
    case Control::accountLogin:
      return {buttonsLeft, buttonsTop, st.buttonWidth, st.buttonHeight};
    case Control::createAccount:
      return {buttonsLeft + st.buttonWidth + st.buttonSpacing, buttonsTop, st.buttonWidth, st.buttonHeight};
    case Control::progress:
      return {linksLeft, linksTop, progress, lm.height()};
    case Control::guide:
      return {linksLeft + progress + 2 * st.linkSpacing + st.linkDividerWidth, linksTop, guide, lm.height()};
  }
  return {};
}

void NoAccountProfile::activate(Control control) {
  if (actionOverride()) {
    actionOverride()(control);
    return;
  }
  switch (control) {
    case Control::accountLogin:
      accountLogin();
      return;
    case Control::createAccount:
      (void)config::statistic::ClickEvents::applyTradeAccount().report();
      ui::TradeAccountUtil::goToCreateAccount();
      return;
    case Control::progress:
      ui::TradeAccountUtil::goToCheckAccountCreate();
      return;
    case Control::guide:
      ui::TradeAccountUtil::goToAccountCreateGuide();
      return;
  }
}

void NoAccountProfile::paintEvent(QPaintEvent*) {
  const theme::AssetPageStyles styles = assetStyles(this);
  const theme::NoAccountStyle& st = styles.noAccount;
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, width(), topHeight()), styles.page.cardBg);
  const QRectF c = contentRect();
  qreal y = c.top();
  theme::paintTintedSvg(p, QRectF(c.center().x() - st.logoWidth / 2, y, st.logoWidth, st.logoHeight),
                        theme::assetFile(QStringLiteral("assets/images/qorv_logo.svg")), QColor());
  y += st.logoHeight + st.tips1Gap;
  p.setPen(st.tipsFg);
  p.setFont(sized(this, st.tips1PixelSize, QFont::Medium));
  p.drawText(QRectF(0, y, width(), st.tips1PixelSize * 1.4), Qt::AlignCenter, t.asset_no_account_tips1());
  y += st.tips1PixelSize * 1.4 + st.tips2Gap;
  p.setFont(sized(this, st.tips2PixelSize));
  p.drawText(QRectF(0, y, width(), st.tips2PixelSize * 1.4), Qt::AlignCenter, t.asset_no_account_tips2());
  y += st.tips2PixelSize * 1.4 + st.adsGap;
  const qreal adWidth = st.adsWidth / kAdvantages.size();
  const qreal adsLeft = c.center().x() - st.adsWidth / 2;
  for (std::size_t i = 0; i < kAdvantages.size(); ++i) {
    const Advantage& ad = kAdvantages[i];
    const QRectF cell(adsLeft + i * adWidth, y, adWidth, st.adsHeight);
    const QRectF icon(cell.left() + 16, cell.center().y() - st.adIcon / 2, st.adIcon, st.adIcon);
    theme::paintTintedSvg(p, icon, theme::assetFile(QStringLiteral("assets/images/%1.svg").arg(QLatin1String(ad.picture))),
                          st.accent);
    const QRectF text(icon.right() + 10, cell.top() + 6, cell.right() - icon.right() - 12, cell.height() - 12);
    p.setPen(st.titleFg);
    p.setFont(sized(this, st.adTitlePixelSize, QFont::Medium));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, (t.*ad.title)());
    p.setPen(st.descFg);
    p.setFont(sized(this, st.adDescPixelSize));
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, (t.*ad.desc)());
  }
  const QRectF login = controlRect(Control::accountLogin);
  p.setPen(Qt::NoPen);
  p.setBrush(st.accent);
  p.drawRoundedRect(login, st.buttonRadius, st.buttonRadius);
  p.setFont(sized(this, st.buttonPixelSize));
  p.setPen(st.buttonFg);
  p.drawText(login, Qt::AlignCenter, t.tradeTab_createButton1());
  const QRectF create = controlRect(Control::createAccount);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(st.accent, 1));
  p.drawRoundedRect(create.adjusted(0.5, 0.5, -0.5, -0.5), st.buttonRadius, st.buttonRadius);
  p.drawText(create, Qt::AlignCenter, t.tradeTab_createButton2());
  p.setFont(sized(this, st.linkPixelSize));
  p.setPen(st.linkFg);
  const QRectF progress = controlRect(Control::progress);
  const QRectF guide = controlRect(Control::guide);
  p.drawText(progress, Qt::AlignCenter, t.tradeTab_createLink1());
  p.drawText(guide, Qt::AlignCenter, t.tradeTab_createLink2());
  const qreal lineX = progress.right() + st.linkSpacing;
  p.fillRect(QRectF(lineX, progress.center().y() - st.linkDividerHeight / 2, st.linkDividerWidth, st.linkDividerHeight),
             st.dividerFg);
}

void NoAccountProfile::mouseMoveEvent(QMouseEvent* event) {
  bool over = false;
  for (Control c : {Control::accountLogin, Control::createAccount, Control::progress, Control::guide}) {
    over = over || controlRect(c).contains(event->position());
  }
  setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void NoAccountProfile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (Control c : {Control::accountLogin, Control::createAccount, Control::progress, Control::guide}) {
    if (controlRect(c).contains(event->position())) {
      if (_clicks[std::size_t(c)].tryAcquire()) activate(c);
      return;
    }
  }
}

}  // namespace qorvi::module::main
