#include "app/module/_main/pages/trade/account_card.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/module/utils/trade/widgets/currency_switch.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/account_card_style.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::main2 {
namespace {

const theme::AccountCardStyle kStyle;

QString amount(double value) {
  // From the shortest text, so 2.675 is 2.68 rather than its binary 2.67.
  const std::optional<Decimal> exact = Decimal::fromDouble(value);
  const core::DecimalFormatter format({.floatDigits = 2, .keepTailZero = true, .withGroup = true});
  return exact ? format.format(*exact) : format.format(std::optional<double>(0.0));
}

// `text` on one line in `box`, its font shrunk from `pixelSize` down to the
// smallest size until it fits.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, int flags, int pixelSize, int weight) {
  QFont f = tradeFont(p.font(), pixelSize, weight);
  for (int px = pixelSize; px > kStyle.minPixelSize && QFontMetricsF(f).horizontalAdvance(text) > box.width();) {
    f.setPixelSize(--px);
  }
  p.setFont(f);
  p.drawText(box, flags | Qt::TextSingleLine, QFontMetricsF(f).elidedText(text, Qt::ElideRight, box.width()));
}

void paintInfoMark(QPainter& p, const QRectF& box, const QColor& color) {
  const qreal stroke = 1.2;
  const QRectF ring = box.adjusted(stroke, stroke, -stroke, -stroke);
  p.setPen(QPen(color, stroke));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(ring);
  const qreal cx = ring.center().x();
  p.drawLine(QPointF(cx, ring.top() + ring.height() * 0.45), QPointF(cx, ring.bottom() - ring.height() * 0.22));
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(cx, ring.top() + ring.height() * 0.27), stroke * 0.8, stroke * 0.8);
}

}  // namespace

AccountCardFigures accountCardFigures(bool loggedIn, bool privateMode, const providers::TradeMainAssets& main,
                                      const providers::AssetSnapshot& live) {
  AccountCardFigures f;
  f.locked = !loggedIn;
  f.masked = loggedIn && privateMode;
  if (f.locked) {
    f.todayProfit = f.marketValue = f.positionProfit = f.purchasingPower = AccountCard::kLockedMask;
    return f;
  }
  if (f.masked) {
    f.mainAsset = f.todayProfit = f.marketValue = f.positionProfit = f.purchasingPower = AccountCard::kPrivateMask;
    return f;
  }
  f.mainAsset = amount(main.mainAsset);
  f.todayProfit = amount(live.todayProfit.value_or(main.todayProfit));
  f.marketValue = amount(live.mktValue.value_or(main.mktValue));
  f.positionProfit = amount(live.accountProfit.value_or(main.accountProfit));
  f.purchasingPower = amount(main.purchasingPower);
  return f;
}

void AccountCardViewModel::jump() const { async::spawn(jumpToTargetContent(kInstructionDocument)); }

AccountCard::AccountCard(providers::AccountPtr account, providers::TradeMainAssets mainAssets,
                         std::function<void()> onPrivateModeToggle, QWidget* parent)
    : QWidget(parent), _account(std::move(account)), _mainAssets(std::move(mainAssets)),
      _onPrivateModeToggle(std::move(onPrivateModeToggle)) {
  setObjectName(QStringLiteral("accountCard"));
  setFixedHeight(int(std::ceil(kStyle.height)));
  setMouseTracking(true);
  _currency = new module::trade::CurrencySwitch(std::nullopt, this);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  rebuild();
}

void AccountCard::setData(providers::AccountPtr account, providers::TradeMainAssets mainAssets) {
  _account = std::move(account);
  _mainAssets = std::move(mainAssets);
  rebuild();
}

bool AccountCard::unLoginMode() const { return _account == nullptr || !_account->isLogin(); }
bool AccountCard::isPrivateMode() const { return _account != nullptr && _account->isPrivateMode; }

QSize AccountCard::sizeHint() const { return {400, int(std::ceil(kStyle.height))}; }

void AccountCard::rebuild() {
  // Live figures only for a signed-in account; read at every build.
  const providers::AssetSnapshot live =
      unLoginMode() ? providers::AssetSnapshot{} : providers::TradeManager::shared().getCurrentAccountAssetInfo();
  _figures = accountCardFigures(!unLoginMode(), isPrivateMode(), _mainAssets, live);
  const QSize hint = _currency->sizeHint();
  const qreal x = kStyle.paddingH + (showsEye() ? kStyle.eyeSize + kStyle.eyeGap : 0);
  _currency->setGeometry(int(x), int(kStyle.paddingTop + (kStyle.topRowHeight - hint.height()) / 2), hint.width(),
                         hint.height());
  update();
}

void AccountCard::resizeEvent(QResizeEvent*) { rebuild(); }

QRectF AccountCard::eyeRect() const {
  return {kStyle.paddingH, kStyle.paddingTop + (kStyle.topRowHeight - kStyle.eyeSize) / 2, kStyle.eyeSize,
          kStyle.eyeSize};
}

QRectF AccountCard::pillRect() const {
  const qreal top = kStyle.paddingTop + kStyle.topRowHeight + kStyle.mainGap;
  return {kStyle.paddingH, top + (kStyle.mainHeight - kStyle.pillHeight) / 2, kStyle.pillWidth, kStyle.pillHeight};
}

qreal AccountCard::dividerY() const {
  return kStyle.paddingTop + kStyle.topRowHeight + kStyle.mainGap + kStyle.mainHeight + kStyle.dividerMargin;
}

QRectF AccountCard::blockRect(int index) const {
  const qreal inner = width() - 2 * kStyle.paddingH;
  const qreal w = (inner - 2 * kStyle.blockGap) / 3;
  return {kStyle.paddingH + index * (w + kStyle.blockGap), dividerY() + kStyle.dividerHeight + kStyle.dividerMargin,
          w, kStyle.blockHeight};
}

QRectF AccountCard::infoRect() const {
  const QRectF block = blockRect(2);
  return {block.right() - kStyle.infoSize, block.top() + (kStyle.labelPixelSize * 1.4 - kStyle.infoSize) / 2,
          kStyle.infoSize, kStyle.infoSize};
}

QRectF AccountCard::infoTapRect() const {
  const QRectF block = blockRect(2);
  return {block.right() - kStyle.infoTapSize, block.top(), kStyle.infoTapSize, kStyle.infoTapSize};
}

QRectF AccountCard::purchasingPowerValueRect() const {
  const QRectF block = blockRect(2);
  const qreal top = block.top() + kStyle.labelPixelSize * 1.4 + kStyle.blockTitleGap;
  return {block.left(), top, block.width(), block.bottom() - top};
}

void AccountCard::jumpToInstruction() { _model.jump(); }

void AccountCard::paintEvent(QPaintEvent*) {
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, width(), height());
  gradient.setColorAt(0, kStyle.gradientStart);
  gradient.setColorAt(1, kStyle.gradientEnd);
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawRoundedRect(QRectF(rect()), kStyle.radius, kStyle.radius);

  if (showsEye()) {
    const char32_t glyph = isPrivateMode() ? module::trade::TradeAssets::kPrivateOnGlyph : module::trade::TradeAssets::kPrivateOffGlyph;
    ui::paintRedirodoroGlyph(p, eyeRect(), glyph, int(kStyle.eyeSize), kStyle.content);
  }
  const qreal mainTop = kStyle.paddingTop + kStyle.topRowHeight + kStyle.mainGap;
  const qreal inner = width() - 2 * kStyle.paddingH;
  // The right column takes what the main asset leaves, at most a third.
  const qreal rightWidth = inner / 3;
  if (_figures.locked) {
    const QRectF pill = pillRect();
    p.setPen(Qt::NoPen);
    p.setBrush(kStyle.pillBg);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(kStyle.pillFg);
    p.setFont(tradeFont(font(), kStyle.pillPixelSize, 500));
    p.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, t.tradeTab_cardTextUnlock());
  } else {
    p.setPen(kStyle.content);
    drawFitted(p, QRectF(kStyle.paddingH, mainTop, inner - rightWidth - kStyle.blockGap, kStyle.mainHeight),
               _figures.mainAsset, Qt::AlignLeft | Qt::AlignVCenter, kStyle.mainPixelSize, kStyle.valueWeight);
  }
  const QRectF right(width() - kStyle.paddingH - rightWidth, kStyle.paddingTop, rightWidth,
                     kStyle.topRowHeight + kStyle.mainGap + kStyle.mainHeight);
  p.setPen(kStyle.label);
  p.setFont(tradeFont(font(), kStyle.labelPixelSize));
  p.drawText(QRectF(right.left(), right.top(), right.width(), kStyle.topRowHeight),
             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, t.tradeTab_cardText1());
  p.setPen(kStyle.content);
  drawFitted(p, QRectF(right.left(), mainTop, right.width(), kStyle.mainHeight), _figures.todayProfit,
             Qt::AlignRight | Qt::AlignVCenter, kStyle.profitPixelSize, kStyle.valueWeight);

  p.fillRect(QRectF(kStyle.paddingH, dividerY(), inner, kStyle.dividerHeight), kStyle.divider);

  struct Block {
    QString title;
    QString value;
    Qt::Alignment alignment;
  };
  const Block blocks[3] = {{t.tradeTab_cardText2(), _figures.marketValue, Qt::AlignLeft},
                           {t.tradeTab_cardText3(), _figures.positionProfit, Qt::AlignHCenter},
                           {t.tradeTab_cardText4(), _figures.purchasingPower, Qt::AlignRight}};
  const qreal titleHeight = kStyle.labelPixelSize * 1.4;
  for (int i = 0; i < 3; ++i) {
    const QRectF box = blockRect(i);
    QRectF title(box.left(), box.top(), box.width(), titleHeight);
    if (i == 2) {
      title.setRight(infoRect().left() - kStyle.infoGap);
      paintInfoMark(p, infoRect(), kStyle.label);
    }
    p.setPen(kStyle.label);
    p.setFont(tradeFont(font(), kStyle.labelPixelSize));
    p.drawText(title, blocks[i].alignment | Qt::AlignVCenter | Qt::TextSingleLine, blocks[i].title);
    p.setPen(kStyle.content);
    const QRectF value(box.left(), box.top() + titleHeight + kStyle.blockTitleGap, box.width(),
                       box.height() - titleHeight - kStyle.blockTitleGap);
    drawFitted(p, value, blocks[i].value, blocks[i].alignment | Qt::AlignVCenter, kStyle.blockPixelSize,
               kStyle.valueWeight);
  }
}

void AccountCard::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const bool hot = (showsEye() && eyeRect().contains(at)) || infoTapRect().contains(at) || infoRect().contains(at);
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AccountCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF at = event->position();
  if (showsEye() && eyeRect().contains(at)) {
    if (_onPrivateModeToggle) _onPrivateModeToggle();
    return;
  }
  if (infoTapRect().contains(at) || infoRect().contains(at)) {
    jumpToInstruction();
    return;
  }
  // The rest of the card takes no click.
  event->accept();
}

}  // namespace qorvi::module::main2
