#include "app/module/custom/card/handicap/handicap_card_body.h"

#include "app/module/custom/card/handicap/handicap_card_view_model.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QTimer>

namespace qorvi::module::custom {

namespace {

const theme::SecurityCardStyle& cardStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().securityCard;
}

}  // namespace

HandicapCardBody::HandicapCardBody(HandicapCardViewModel& viewModel, qreal headerHeight, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel), _headerHeight(headerHeight) {
  setObjectName(QStringLiteral("HandicapCardBody"));
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] { scheduleBuild(); });
  build();
}

quotes::StockRealTimeInfo* HandicapCardBody::header() const { return _header; }

trade::TradePageHandicapContainer* HandicapCardBody::book() const { return _book; }

void HandicapCardBody::scheduleBuild() {
  if (_pending) return;
  _pending = true;
  QTimer::singleShot(0, this, [this] {
    _pending = false;
    build();
  });
}

void HandicapCardBody::build() {
  if (!_viewModel) return;
  const QString symbol = _viewModel->assetId();
  const int depth = int(_viewModel->depthLevel());
  const bool newSymbol = symbol != _builtSymbol || !_header;
  if (!newSymbol && _builtDepth == depth && _book) return;
  if (newSymbol && _header) {
    // The header follows the security in place (its subscription changed, not made anew).
    _header->setSymbol(symbol);
    _header->setObjectName(symbol);
  } else if (newSymbol) {
    _header = new quotes::StockRealTimeInfo({.symbol = symbol, .isVertical = true, .isGreyMarket = false}, this);
    _header->setObjectName(symbol);
    _header->show();
  }
  if (_book && _builtDepth == depth) {
    // Another security at the same depth: the book follows it in place.
    _book->setSymbol(symbol);
  } else {
    if (_book) _book->deleteLater();
    _book = new trade::TradePageHandicapContainer(symbol, _viewModel->handicapType(), this, &_viewModel->permissions());
    _book->show();
    ++_bookBuilds;
  }
  _book->setObjectName(symbol);
  _builtSymbol = symbol;
  _builtDepth = depth;
  layoutParts();
}

void HandicapCardBody::layoutParts() {
  const theme::SecurityCardStyle& s = cardStyle(this);
  const int header = int(_headerHeight);
  const int leading = int(s.headerLeading);
  if (_header) _header->setGeometry(leading, 0, std::max(0, width() - leading), header);
  const int top = header + int(s.dividerWidth);
  if (_book) _book->setGeometry(0, top, width(), std::max(0, height() - top));
}

void HandicapCardBody::resizeEvent(QResizeEvent* event) {
  layoutParts();
  QWidget::resizeEvent(event);
}

void HandicapCardBody::paintEvent(QPaintEvent*) {
  const theme::SecurityCardStyle& s = cardStyle(this);
  QPainter painter(this);
  painter.fillRect(rect(), s.background);
  painter.fillRect(QRectF(0, _headerHeight, width(), s.dividerWidth), s.divider);
}

}  // namespace qorvi::module::custom
