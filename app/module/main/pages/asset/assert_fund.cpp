#include "app/module/main/pages/asset/assert_fund.h"

#include "app/config/statistic/assets_event.h"
#include "app/core/controller/app_controller.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/function/service_windows.h"
#include "app/providers/account_manager.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace qorvi::module::main {

namespace {

constexpr qreal kBlockTitleHeight = 32;

std::optional<AssertFund::Actions>& testActions() {
  static std::optional<AssertFund::Actions> actions;
  return actions;
}

void repayNow(QWidget*) {
  (void)config::statistic::AssetsEvent::clickAssetsMoneyRate().report();
  async::spawn([]() -> QCoro::Task<> {
    try {
      (void)co_await controller::AppController::invokePath(QStringLiteral("/function/moneyRate"), {});
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("money rate page could not open: ") + QString::fromUtf8(e.what()));
    }
  });
}

void openCurrencyExchange(QWidget* context) {
  providers::afterTradeLogin(context, [](QWidget* ctx) -> QCoro::Task<bool> {
    const providers::AccountPtr& account = providers::AccountManager::shared().account();
    co_await function::CurrencyExchangeWindow::show(account ? account->accountNo : QString(), ctx);
    co_return true;
  });
}

void paintSpinner(QPainter& p, const QRectF& box, qreal turn, int size, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center());
  p.rotate(turn * 360.0);
  QPen pen(color, 1.5);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const qreal r = size / 2.0 - 1;
  p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 0, 270 * 16);
  p.restore();
}

}  // namespace

AssertFund::AssertFund(QWidget* parent) : QWidget(parent), _spinner(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("assertFund"));
  setMouseTracking(true);
  const theme::AssetTableStyle st = assetStyles(this).table;
  setFixedWidth(int(st.labelWidth + st.valueWidth));
  // One turn a second while a row waits for the interest list.
  _spinner->setStartValue(0.0);
  _spinner->setEndValue(1.0);
  _spinner->setDuration(1000);
  _spinner->setLoopCount(-1);
  connect(_spinner, &QVariantAnimation::valueChanged, this, [this] { update(); });
  relayout();
  theme::AppTheme::repaintOnChange(this);
}

AssertFund::~AssertFund() { _spinner->stop(); }

void AssertFund::setActionsForTesting(std::optional<Actions> actions) { testActions() = std::move(actions); }

void AssertFund::setFigures(const AssetFigures& figures, bool hidden) {
  std::vector<trade::CurrencyBlock> blocks;
  if (figures.signedIn) blocks = trade::buildCurrencyBlocks(figures.moneyInfo(), this);
  const FigureMask mask = figureMask(figures.signedIn, hidden);
  if (blocks == _blocks && mask == _mask) return;
  _blocks = std::move(blocks);
  _mask = mask;
  relayout();
  followSpinner();
  update();
}

// The animation runs only while a shown row waits: left running, it would
// wake the window sixty times a second for as long as the card lives.
void AssertFund::followSpinner() {
  const bool wanted = isVisible() && isSpinning();
  const bool running = _spinner->state() == QAbstractAnimation::Running;
  if (wanted && !running) _spinner->start();
  if (!wanted && running) _spinner->stop();
}

bool AssertFund::isAnimating() const { return _spinner->state() == QAbstractAnimation::Running; }

void AssertFund::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followSpinner();
}

void AssertFund::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  followSpinner();
}

bool AssertFund::isSpinning() const {
  for (const trade::CurrencyBlock& b : _blocks) {
    for (const trade::CurrencyItem& item : b.items) {
      if (item.status == trade::CurrencyDisplayStatus::loading) return true;
    }
  }
  return false;
}

QString AssertFund::shownValue(int block, int row) const {
  const trade::CurrencyItem& item = _blocks.at(std::size_t(block)).items.at(std::size_t(row));
  if (item.status == trade::CurrencyDisplayStatus::loading) return {};
  return maskedFigure(item.value, _mask);
}

qreal AssertFund::blockTitleHeight() const { return kBlockTitleHeight; }

void AssertFund::relayout() {
  const theme::AssetPageStyles styles = assetStyles(this);
  const theme::AssetTableStyle& st = styles.table;
  const qreal width = st.labelWidth + st.valueWidth;
  QFont link = font();
  link.setPixelSize(st.pixelSize);
  const QFontMetricsF lm(link);
  const QString exchange = l10n::L10n::of(this).function_currency_exchange();
  const qreal linkWidth = st.linkIconWidth + st.linkIconGap + lm.horizontalAdvance(exchange);
  _exchangeRect = QRectF(width - st.cellPadding - linkWidth, 0, linkWidth, st.titleBarHeight);
  _repayRects.clear();
  qreal y = st.titleBarHeight + st.lineWidth;
  if (_blocks.empty()) {
    setFixedHeight(int(y + st.emptyTop + st.emptyPictureWidth + 40));
    return;
  }
  const QString repay = l10n::L10n::of(this).function_link_money_interest_rate();
  const qreal repayWidth = lm.horizontalAdvance(repay);
  for (const trade::CurrencyBlock& b : _blocks) {
    y += blockTitleHeight();
    for (int i = 0; i < int(b.items.size()); ++i) {
      if (b.items[std::size_t(i)].status != trade::CurrencyDisplayStatus::showBtn) continue;
      const QRectF row = figureRowRect(st, 0, y, i);
      _repayRects.emplace_back(row.right() - st.cellPadding - repayWidth, row.top(), repayWidth, row.height());
    }
    y += figureTableHeight(st, int(b.items.size()));
  }
  setFixedHeight(int(std::ceil(y)));
}

void AssertFund::paintEvent(QPaintEvent*) {
  const theme::AssetPageStyles styles = assetStyles(this);
  const theme::AssetTableStyle& st = styles.table;
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  QFont title = font();
  title.setPixelSize(st.titlePixelSize);
  p.setFont(title);
  p.setPen(st.titleFg);
  p.drawText(QRectF(st.cellPadding, 0, width(), st.titleBarHeight), Qt::AlignVCenter | Qt::AlignLeft,
             t.tradeTab_my_money());
  const QRectF icon(_exchangeRect.left(), (st.titleBarHeight - st.linkIconWidth) / 2, st.linkIconWidth,
                    st.linkIconWidth);
  theme::paintTintedSvg(p, icon, theme::assetFile(QStringLiteral("assets/images/currency_exchange_lite.svg")),
                        st.linkFg);
  QFont small = font();
  small.setPixelSize(st.pixelSize);
  p.setFont(small);
  p.setPen(st.linkFg);
  p.drawText(_exchangeRect.adjusted(st.linkIconWidth + st.linkIconGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             t.function_currency_exchange());
  qreal y = st.titleBarHeight;
  paintFigureLine(p, st, 0, y, width());
  y += st.lineWidth;

  if (_blocks.empty()) {
    const QPixmap empty(
        theme::assetFile(theme::AppTheme::of(this).assets(QStringLiteral("assets/images/[theme]/empty.png"))));
    const qreal w = st.emptyPictureWidth;
    const qreal h = empty.isNull() ? w : w * empty.height() / std::max(1, empty.width());
    const QRectF box((width() - w) / 2, y + st.emptyTop, w, h);
    if (!empty.isNull()) p.drawPixmap(box, empty, empty.rect());
    small.setPixelSize(st.emptyPixelSize);
    p.setFont(small);
    p.setPen(st.emptyFg);
    p.drawText(QRectF(0, box.bottom() + 8, width(), 20), Qt::AlignHCenter | Qt::AlignTop, t.no_data());
    return;
  }

  const qreal turn = _spinner->currentValue().toDouble();
  const QString repay = t.function_link_money_interest_rate();
  std::size_t link = 0;
  for (const trade::CurrencyBlock& b : _blocks) {
    const QRectF iconBox(st.cellPadding, y + (blockTitleHeight() - st.currencyIcon) / 2, st.currencyIcon,
                         st.currencyIcon);
    if (!b.iconPath.isEmpty()) theme::paintTintedSvg(p, iconBox, theme::assetFile(b.iconPath), QColor());
    QFont bt = font();
    bt.setPixelSize(st.blockTitlePixelSize);
    bt.setWeight(QFont::Medium);
    p.setPen(st.titleFg);
    drawCachedText(p, _texts, QRectF(iconBox.right() + 4, y, width() - iconBox.right() - 4, blockTitleHeight()),
                   Qt::AlignLeft, b.title, bt);
    y += blockTitleHeight();
    for (int i = 0; i < int(b.items.size()); ++i) {
      const trade::CurrencyItem& item = b.items[std::size_t(i)];
      const QRectF row = figureRowRect(st, 0, y, i);
      if (item.status == trade::CurrencyDisplayStatus::none) {
        const QString value = maskedFigure(item.value, _mask);
        paintFigureRow(p, st, row, false, item.label, &value, this, _texts);
        continue;
      }
      paintFigureRow(p, st, row, false, item.label, nullptr, this, _texts);
      if (item.status == trade::CurrencyDisplayStatus::loading) {
        const QRectF box(row.right() - st.cellPadding - st.spinnerSize, row.top() + (row.height() - st.spinnerSize) / 2,
                         st.spinnerSize, st.spinnerSize);
        paintSpinner(p, box, turn, st.spinnerSize, st.labelFg);
        continue;
      }
      const QRectF linkBox = _repayRects.at(link++);
      p.setPen(st.linkFg);
      drawCachedText(p, _texts, linkBox, Qt::AlignRight, repay, small);
      p.setPen(st.valueFg);
      drawCachedText(p, _texts,
                     QRectF(row.left() + st.labelWidth, row.top(),
                            linkBox.left() - st.linkGap - row.left() - st.labelWidth, row.height()),
                     Qt::AlignRight, maskedFigure(item.value, _mask), small, Qt::ElideLeft);
    }
    const qreal bottom = y + figureTableHeight(st, int(b.items.size())) - st.lineWidth;
    paintFigureLine(p, st, 0, bottom, width());
    y = bottom + st.lineWidth;
  }
}

void AssertFund::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  bool overLink = _exchangeRect.contains(pos);
  for (const QRectF& r : _repayRects) overLink = overLink || r.contains(pos);
  setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AssertFund::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF pos = event->position();
  const Actions actions = testActions().value_or(Actions{&repayNow, &openCurrencyExchange});
  if (_exchangeRect.contains(pos)) {
    if (_exchangeClicks.tryAcquire()) actions.currencyExchange(this);
    return;
  }
  for (const QRectF& r : _repayRects) {
    if (r.contains(pos)) {
      if (_repayClicks.tryAcquire()) actions.repay(this);
      return;
    }
  }
}

}  // namespace qorvi::module::main
