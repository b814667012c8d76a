#include "app/module/main/pages/asset/account_profile_card.h"

#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/user_account/account_info_widget.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qorvi::module::main {

namespace {

std::function<void(QWidget*)>& openSettingOverride() {
  static std::function<void(QWidget*)> open;
  return open;
}

void openSetting(QWidget* context) {
  (void)config::statistic::AssetsEvent::clickAccountSetting().report();
  if (openSettingOverride()) {
    openSettingOverride()(context);
    return;
  }
  providers::afterTradeLogin(context, [](QWidget*) -> QCoro::Task<bool> {
    co_await AccountSettingWindow::show();
    co_return true;
  });
}

int signOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

AccountProfileCard::AccountProfileCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountProfileCard"));
  setMouseTracking(true);
  const theme::AccountProfileCardStyle st = assetStyles(this).profile;
  setFixedSize(int(st.width), int(st.height));
  _info = new AccountInfoWidget(false, this);
  const QSize hint = _info->sizeHint();
  _info->setGeometry(int(st.padding), int((st.headerHeight - hint.height()) / 2), hint.width(), hint.height());
  setFigures(AssetFigures{}, false);
  theme::AppTheme::repaintOnChange(this);
}

void AccountProfileCard::setOpenSettingForTesting(std::function<void(QWidget*)> open) {
  openSettingOverride() = std::move(open);
}

std::vector<AccountProfileCard::Item> AccountProfileCard::items(const AssetFigures& f, const QWidget* context) {
  const l10n::L10n t = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  const double today = f.live.todayProfit.value_or(f.secAssets.todayProfit);
  const double holding = f.live.accountProfit.value_or(f.secAssets.accountProfit);
  const std::optional<QString> fundValue = fundAmountText(f.fund.mktValue, false);
  const std::optional<QString> fundProfit = fundAmountText(f.fund.accountProfit, true);
  const QString none = QStringLiteral("--");
  return {
      {t.tradeTab_cardText4(), formatAmount(f.mainAssets.purchasingPower)},
      {t.tradeTab_available_cash(), formatAmount(f.mainAssets.cashOnFlow)},
      {t.tradeTab_frozen_cash(), formatAmount(f.mainAssets.cashOnHold)},
      {t.tradeTab_cardText5(), formatAmount(f.secAssets.mktValue)},
      {t.tradeTab_cardText6(), formatAmount(today, core::NumberOmitMode::round, true), true, signOf(today)},
      {t.tradeTab_cardText7(), formatAmount(holding, core::NumberOmitMode::round, true), true, signOf(holding)},
      {t.tradeTab_cardText8(), fundValue.value_or(none)},
      {t.tradeTab_cardText9(), fundProfit.value_or(none), true, fundAmountSign(f.fund.accountProfit)},
  };
}

void AccountProfileCard::setFigures(const AssetFigures& figures, bool hidden) {
  std::vector<Item> shown = items(figures, this);
  const FigureMask mask = figureMask(figures.signedIn, hidden);
  for (Item& item : shown) {
    item.value = maskedFigure(item.value, mask);
    // Without an account nothing is coloured.
    if (mask == FigureMask::noAccount) item.bySign = false;
  }
  if (shown == _items && figures.signedIn == _signedIn) return;
  _items = std::move(shown);
  _signedIn = figures.signedIn;
  const QSize hint = _info->sizeHint();
  _info->resize(hint);
  update();
}

QRectF AccountProfileCard::itemRect(int index) const {
  const theme::AccountProfileCardStyle st = assetStyles(this).profile;
  const qreal bodyWidth = st.width - 2 * st.padding;
  const qreal w = (bodyWidth - 2 * st.gridGap) / 3;
  const qreal h = w / st.itemAspect;
  const int row = index / 3;
  const int column = index % 3;
  return {st.padding + column * (w + st.gridGap), st.headerHeight + st.gridGap / 2 + row * (h + st.gridGap), w, h};
}

QRectF AccountProfileCard::settingLink() const {
  const theme::AccountProfileCardStyle st = assetStyles(this).profile;
  QFont f = font();
  f.setPixelSize(st.linkPixelSize);
  const qreal w = QFontMetricsF(f).horizontalAdvance(l10n::L10n::of(this).tradeTab_account_setting());
  return {st.width - st.padding - w, 0, w, st.headerHeight};
}

QColor AccountProfileCard::itemColor(int index) const {
  const Item& item = _items.at(std::size_t(index));
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  if (!item.bySign) return assetStyles(this).profile.valueFg;
  return theme.color().raiseFall(item.sign == 0 ? std::optional<double>() : std::optional<double>(item.sign));
}

void AccountProfileCard::paintEvent(QPaintEvent*) {
  const theme::AccountProfileCardStyle st = assetStyles(this).profile;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal half = st.border / 2;
  p.setPen(QPen(st.borderColor, st.border));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.radius, st.radius);
  QFont link = font();
  link.setPixelSize(st.linkPixelSize);
  p.setFont(link);
  p.setPen(st.linkFg);
  p.drawText(settingLink(), Qt::AlignVCenter | Qt::AlignRight, l10n::L10n::of(this).tradeTab_account_setting());
  QFont label = font();
  label.setPixelSize(st.labelPixelSize);
  const QFontMetricsF lm(label);
  for (int i = 0; i < int(_items.size()); ++i) {
    const QRectF box = itemRect(i);
    const Item& item = _items[std::size_t(i)];
    p.setFont(label);
    p.setPen(st.labelFg);
    // Up to two lines, the last at the bottom of its box; laid out once.
    const qreal labelHeight = lm.height() * 2 + 2;
    QStaticText& laid = _labels[item.label];
    if (laid.text() != item.label || laid.textWidth() != box.width()) {
      laid.setText(item.label);
      laid.setTextFormat(Qt::PlainText);
      laid.setTextWidth(box.width());
      laid.prepare(QTransform(), label);
    }
    p.drawStaticText(QPointF(box.left(), box.top() + std::max(0.0, labelHeight - laid.size().height())), laid);
    // One line, shrinking to fit.
    QFont value = font();
    value.setWeight(QFont::Medium);
    value.setPixelSize(valuePixelSize(item.value, box.width()));
    p.setPen(itemColor(i));
    const QRectF valueBox(box.left(), box.top() + labelHeight + st.labelGap, box.width(), QFontMetricsF(value).height());
    drawCachedText(p, _texts, valueBox, Qt::AlignLeft, item.value, value);
  }
}

int AccountProfileCard::valuePixelSize(const QString& value, qreal width) const {
  const theme::AccountProfileCardStyle st = assetStyles(this).profile;
  QFont f = font();
  f.setWeight(QFont::Medium);
  f.setPixelSize(st.valuePixelSize);
  // Widths scale with the size: one measure gives the size that fits.
  const qreal full = QFontMetricsF(f).horizontalAdvance(value);
  if (full <= width) return st.valuePixelSize;
  const int fit = int(std::floor(st.valuePixelSize * width / full));
  return std::clamp(fit, st.valueMinPixelSize, st.valuePixelSize);
}

void AccountProfileCard::mouseMoveEvent(QMouseEvent* event) {
  setCursor(settingLink().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AccountProfileCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && settingLink().contains(event->position()) && _settingClicks.tryAcquire()) {
    openSetting(this);
  }
}

}  // namespace qorvi::module::main
