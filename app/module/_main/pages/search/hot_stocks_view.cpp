#include "app/module/_main/pages/search/hot_stocks_view.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <cmath>

namespace qorvi::module::main2 {

const QStringList& HotStocksView::candidates() {
  static const QStringList list = {
      QStringLiteral("00700.hk"), QStringLiteral("09988.hk"), QStringLiteral("00005.hk"), QStringLiteral("03690.hk"),
      QStringLiteral("01810.hk"), QStringLiteral("00941.hk"), QStringLiteral("00388.hk"), QStringLiteral("01299.hk"),
      QStringLiteral("00939.hk"), QStringLiteral("01398.hk"), QStringLiteral("02318.hk"), QStringLiteral("00883.hk"),
      QStringLiteral("00027.hk"), QStringLiteral("02020.hk"), QStringLiteral("09618.hk"), QStringLiteral("01024.hk"),
      QStringLiteral("00981.hk"), QStringLiteral("02269.hk"), QStringLiteral("00016.hk"), QStringLiteral("00011.hk"),
      QStringLiteral("00001.hk"), QStringLiteral("02800.hk")};
  return list;
}

HotStocksView::HotStocksView(std::function<void(std::optional<QString>)> addHistory, std::function<void(const HotStock&)> onTap,
                             QWidget* parent)
    : QWidget(parent), _addHistory(std::move(addHistory)), _onTap(std::move(onTap)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void HotStocksView::reload() {
  QStringList drawn = candidates();
  for (qsizetype i = drawn.size() - 1; i > 0; --i) drawn.swapItemsAt(i, QRandomGenerator::global()->bounded(static_cast<int>(i + 1)));
  load(drawn.mid(0, kShown));
}

void HotStocksView::load(QStringList symbols) {
  const int generation = ++_generation;
  QPointer<HotStocksView> self(this);
  async::spawn([self, symbols, generation]() -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteList(symbols);
    const quote::QuoteModels models = co_await std::move(fetching);
    if (!self || generation != self->_generation) co_return;
    QList<HotStock> stocks;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
      // A symbol without quote data keeps its place: its name (or "--") and 0.
      const quote::QuoteModelPtr model = i < static_cast<qsizetype>(models.size()) ? models[i] : nullptr;
      const QString& symbol = symbols[i];
      QString name = l10n::StockNameUtil::displayName(symbol, self, false).value_or(QString());
      if (name.isEmpty() && model) name = quote::QuoteModelCValue::displayName(*model);
      const double rate = model && model->snapshot ? model->snapshot->changeRate.value_or(0) : 0;
      stocks << HotStock{name, symbol, rate};
    }
    self->_stocks = std::move(stocks);
    self->updateGeometry();
    self->update();
  });
}

QSize HotStocksView::sizeHint() const {
  if (_stocks.isEmpty()) return {320, 0};
  return {320, kTitleHeight + static_cast<int>((_stocks.size() + 1) / 2) * kRowHeight};
}

QRect HotStocksView::entryRect(int index) const {
  const int row = index / 2;
  const int x = index % 2 == 0 ? 0 : width() - kEntryWidth;
  return {x, kTitleHeight + row * kRowHeight, kEntryWidth, kRowHeight};
}

int HotStocksView::entryAt(QPoint point) const {
  for (int i = 0; i < _stocks.size(); ++i) {
    if (entryRect(i).contains(point)) return i;
  }
  return -1;
}

void HotStocksView::paintEvent(QPaintEvent*) {
  if (_stocks.isEmpty()) return;
  QPainter p(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& c = theme.color();
  QFont title = font();
  title.setPixelSize(16);
  title.setWeight(QFont::Medium);
  p.setFont(title);
  p.setPen(c.primaryText);
  p.drawText(QRect(0, 0, width(), kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, l10n::L10n::of(this).search_recommend());
  for (int i = 0; i < _stocks.size(); ++i) {
    const HotStock& s = _stocks[i];
    const QRect box = entryRect(i);
    QFont rateFont = font();
    rateFont.setPixelSize(13);
    rateFont.setWeight(QFont::Medium);
    const QString rate = core::PercentFormatter::changeRate().format(s.changeRate);
    const qreal rateWidth = QFontMetricsF(rateFont).horizontalAdvance(rate);
    const qreal nameRoom = box.width() - 8 - rateWidth;
    // 14 px shrinking to 12 to fit, then cut.
    QFont nameFont = font();
    const QString name = app_core::toSBC(s.name.isEmpty() ? QStringLiteral("--") : s.name);
    int px = 14;
    for (; px > 12; --px) {
      nameFont.setPixelSize(px);
      if (QFontMetricsF(nameFont).horizontalAdvance(name) <= nameRoom) break;
    }
    nameFont.setPixelSize(px);
    p.setFont(nameFont);
    p.setPen(c.primaryText);
    p.drawText(QRectF(box.left(), box.top(), nameRoom, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, nameRoom));
    p.setFont(rateFont);
    p.setPen(std::isfinite(s.changeRate) ? c.raiseFall(s.changeRate) : c.primaryText);
    p.drawText(QRectF(box.right() - rateWidth, box.top(), rateWidth + 1, box.height()), Qt::AlignRight | Qt::AlignVCenter, rate);
  }
}

void HotStocksView::tap(int index) {
  if (index < 0 || index >= _stocks.size()) return;
  const HotStock stock = _stocks[index];
  if (_onTap) _onTap(stock);
  if (_addHistory) _addHistory(core::SymbolUtils::code(stock.symbol));
  CurrentStockManager::instance().updateSelectedStock(stock.symbol);
  if (popToRoot) popToRoot();
}

void HotStocksView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) tap(entryAt(event->position().toPoint()));
}

}  // namespace qorvi::module::main2
