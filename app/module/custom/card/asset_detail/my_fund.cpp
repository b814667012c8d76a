#include "app/module/custom/card/asset_detail/my_fund.h"

#include "app/module/custom/card/asset_detail/asset_card_actions.h"
#include "app/module/custom/card/asset_detail/asset_card_table.h"
#include "app/providers/l10n/l10n.h"
#include "app/module/custom/card/asset_detail/asset_card_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::custom {

namespace {

const QString kExchangeIcon = QStringLiteral("assets/images/currency_exchange_lite.svg");
const QString kEmptyPicture = QStringLiteral("assets/images/[theme]/empty.png");

std::vector<AssetDetailRow> rowsOf(const trade::CurrencyBlock& block, AssetMask mask) {
  std::vector<AssetDetailRow> rows;
  rows.reserve(block.items.size());
  for (const trade::CurrencyItem& item : block.items) rows.push_back({item.label, maskedAssetValue(mask, item.value)});
  return rows;
}

// The empty picture 150 wide at its own proportions (square when missing).
qreal emptyPictureHeight(const QWidget* w) {
  const qreal width = assetCardStyle(w).emptyWidth;
  const QPixmap empty(theme::assetFile(theme::AppTheme::of(w).assets(kEmptyPicture)));
  return empty.isNull() ? width : width * empty.height() / std::max(1, empty.width());
}

bool sameSections(const std::vector<trade::CurrencyBlock>& a, const std::vector<trade::CurrencyBlock>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const trade::CurrencyBlock& x, const trade::CurrencyBlock& y) { return x.title == y.title; });
}

}  // namespace

MyFund::MyFund(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MyFund"));
  setMouseTracking(true);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    relayout();
    update();
  });
  relayout();
}

void MyFund::setFunds(bool loggedIn, bool privateMode, const std::vector<providers::SubAssets>& subAssets) {
  const AssetMask mask = assetMask(loggedIn, privateMode);
  std::vector<trade::CurrencyBlock> blocks;
  if (loggedIn) blocks = assetCardCurrencyBlocks(subAssets, this);
  if (mask == _mask && blocks == _blocks) return;
  const bool rebuild = !sameSections(blocks, _blocks);
  _mask = mask;
  _blocks = std::move(blocks);
  if (rebuild) {
    for (AssetCardTable* t : _tables) delete t;
    _tables.clear();
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
      auto* table = new AssetCardTable(true, this);
      table->show();
      _tables.push_back(table);
    }
  }
  for (std::size_t i = 0; i < _tables.size(); ++i) _tables[i]->setRows(rowsOf(_blocks[i], _mask));
  relayout();
  update();
}

void MyFund::relayout() {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  qreal y = s.sectionHeadHeight + s.dividerWidth;
  for (AssetCardTable* table : _tables) {
    y += s.currencyTop + s.currencyHeadHeight + s.currencyHeadBottom;
    table->setGeometry(0, int(y), width(), table->height());
    y += table->height();
  }
  if (_tables.empty()) y += s.emptyTop + emptyPictureHeight(this) + s.emptyTextGap + s.emptyTextHeight;
  setFixedHeight(int(std::ceil(y + s.bottomGap)));
}

void MyFund::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

QRectF MyFund::currencyExchangeRect() const {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const QString link = l10n::L10n::of(this).function_currency_exchange();
  const qreal w = s.linkIconWidth + s.linkIconGap + QFontMetricsF(assetCardFont(this, s.linkPixelSize)).horizontalAdvance(link);
  return {width() - s.sideMargin - w, 0, w, s.sectionHeadHeight};
}

void MyFund::paintEvent(QPaintEvent*) {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(assetCardFont(this, s.sectionTitlePixelSize, QFont::Medium));
  p.setPen(s.titleFg);
  p.drawText(QRectF(s.sideMargin, 0, width() - 2 * s.sideMargin, s.sectionHeadHeight), Qt::AlignLeft | Qt::AlignVCenter,
             t.tradeTab_my_money());
  const QRectF link = currencyExchangeRect();
  theme::paintTintedSvg(p, QRectF(link.left(), (s.sectionHeadHeight - s.linkIconWidth) / 2, s.linkIconWidth, s.linkIconWidth),
                        theme::assetFile(kExchangeIcon), s.linkFg);
  p.setFont(assetCardFont(this, s.linkPixelSize));
  p.setPen(s.linkFg);
  p.drawText(link.adjusted(s.linkIconWidth + s.linkIconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
             t.function_currency_exchange());
  p.fillRect(QRectF(0, s.sectionHeadHeight, width(), s.dividerWidth), s.divider);

  if (_tables.empty()) {
    const QPixmap empty(theme::assetFile(theme.assets(kEmptyPicture)));
    const qreal w = s.emptyWidth;
    const QRectF box((width() - w) / 2, s.sectionHeadHeight + s.dividerWidth + s.emptyTop, w, emptyPictureHeight(this));
    if (!empty.isNull()) p.drawPixmap(box, empty, QRectF(empty.rect()));
    p.setFont(assetCardFont(this, s.emptyPixelSize));
    p.setPen(s.emptyFg);
    p.drawText(QRectF(0, box.bottom() + s.emptyTextGap, width(), s.emptyTextHeight), Qt::AlignHCenter | Qt::AlignTop,
               t.no_data());
    return;
  }
  for (std::size_t i = 0; i < _tables.size(); ++i) {
    const trade::CurrencyBlock& b = _blocks[i];
    const qreal headTop = _tables[i]->y() - s.currencyHeadBottom - s.currencyHeadHeight;
    qreal x = s.sideMargin;
    if (b.iconPath.isEmpty()) {
      x += 1;
    } else {
      const QRectF icon(x, headTop + (s.currencyHeadHeight - s.currencyIcon) / 2, s.currencyIcon, s.currencyIcon);
      theme::paintTintedSvg(p, icon, theme::assetFile(b.iconPath), QColor());
      x += s.currencyIcon;
    }
    x += s.currencyIconGap;
    p.setFont(assetCardFont(this, s.currencyTitlePixelSize, QFont::Medium));
    p.setPen(s.titleFg);
    p.drawText(QRectF(x, headTop, width() - x - s.sideMargin, s.currencyHeadHeight), Qt::AlignLeft | Qt::AlignVCenter,
               b.title);
  }
}

void MyFund::mouseMoveEvent(QMouseEvent* event) {
  setCursor(currencyExchangeRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MyFund::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !currencyExchangeRect().contains(event->position())) return;
  if (_clicks.tryAcquire()) AssetCardActions::current().currencyExchange(this);
}

}  // namespace qorvi::module::custom
