#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/models/snapshot_model.h"
#include "app_theme/app_theme.h"
#include "clock/clock.h"

namespace qorvi::module::watchlist {

using quotes::QuoteUtils;

WatchlistRowsModel::WatchlistRowsModel(QWidget* context, clock::Clock& clock) : _context(context), _clock(clock) {}

namespace {

double lastPriceOf(const quote::QuoteModel* model) {
  if (!model || !model->snapshot) return 0;
  return model->snapshot->last.value_or(0);
}

}  // namespace

void WatchlistRowsModel::setRows(std::vector<AssetModel> rows) {
  _rows = std::move(rows);
  _rowOf.clear();
  _elements.assign(_rows.size(), nullptr);
  QHash<QString, RowFlash> kept;
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    const AssetModel& a = _rows[i];
    if (!a.quoteModel) continue;
    const QString& symbol = a.quoteModel->symbol;
    if (!_rowOf.contains(symbol)) _rowOf.insert(symbol, static_cast<int>(i));
    const auto it = _flash.constFind(symbol);
    kept.insert(symbol, it != _flash.cend() ? *it : RowFlash{lastPriceOf(a.quoteModel.get()), 0, 0});
  }
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (_rows[i].fundModel && !_rowOf.contains(_rows[i].symbol())) _rowOf.insert(_rows[i].symbol(), static_cast<int>(i));
  }
  _flash = std::move(kept);
}

void WatchlistRowsModel::setFlags(Flags flags) {
  _flags = flags;
  invalidateAll();
}

void WatchlistRowsModel::cell(int row, int column, table::GridCell& out) const {
  if (column != 0 || row < 0 || row >= rowCount()) return;
  out.kind = table::GridCell::Kind::element;
  out.element = element(row);
}

QString WatchlistRowsModel::rowIdentity(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const AssetModel& a = _rows[static_cast<std::size_t>(row)];
  return a.quoteModel ? a.quoteModel->symbol : QString();
}

QString WatchlistRowsModel::symbolAt(int row) const {
  return row >= 0 && row < rowCount() ? _rows[static_cast<std::size_t>(row)].symbol() : QString();
}

bool WatchlistRowsModel::isFundRow(int row) const {
  return row >= 0 && row < rowCount() && !_rows[static_cast<std::size_t>(row)].quoteModel;
}

int WatchlistRowsModel::rowOf(const QString& symbol) const { return _rowOf.value(symbol, -1); }

std::vector<quote::MessageReqCmd> WatchlistRowsModel::commandsOf(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const AssetModel& a = _rows[static_cast<std::size_t>(row)];
  if (!a.quoteModel || WatchlistUtils::isSymbolDeListed(a.quoteModel->symbol)) return {};
  return quote::quoteSubscribeCommands(quote::QuoteModelCValue::stockType(*a.quoteModel));
}

int WatchlistRowsModel::onQuoteChanged(const QString& symbol) {
  const int row = rowOf(symbol);
  if (row < 0) return -1;
  const AssetModel& a = _rows[static_cast<std::size_t>(row)];
  if (!a.quoteModel) return -1;
  _flash[symbol].step(lastPriceOf(a.quoteModel.get()), _clock.monotonicMs());
  invalidate(row);
  return row;
}

WatchlistRowsModel::Pushed WatchlistRowsModel::applyPush(const QString& symbol) {
  const int row = rowOf(symbol);
  if (row < 0) return {};
  const AssetModel& a = _rows[static_cast<std::size_t>(row)];
  if (!a.quoteModel) return {};
  _flash[symbol].step(lastPriceOf(a.quoteModel.get()), _clock.monotonicMs());
  auto& slot = _elements[static_cast<std::size_t>(row)];
  // Not built yet: built as it comes into view.
  if (!slot) return {row, PushChange::row};
  TileContent next = stockContent(*a.quoteModel);
  const TileContent& shown = slot->content();
  if (!shown.sameLookBesideFigures(next)) {
    slot = std::make_shared<WatchlistTile>(std::move(next));
    return {row, PushChange::row};
  }
  if (shown.price == next.price && shown.change == next.change) return {row, PushChange::none};
  slot->takeFigures(std::move(next));
  return {row, PushChange::figures};
}

std::vector<int> WatchlistRowsModel::takeEndedFlashes() {
  std::vector<int> out;
  const qint64 now = _clock.monotonicMs();
  for (auto it = _flash.begin(); it != _flash.end(); ++it) {
    if (it->until == 0 || now < it->until) continue;
    it->until = 0;
    const int row = rowOf(it.key());
    if (row >= 0) {
      invalidate(row);
      out.push_back(row);
    }
  }
  return out;
}

qint64 WatchlistRowsModel::nextFlashEnd() const {
  qint64 next = 0;
  for (const RowFlash& f : _flash) {
    if (f.until != 0 && (next == 0 || f.until < next)) next = f.until;
  }
  return next;
}

const RowFlash* WatchlistRowsModel::flashOf(const QString& symbol) const {
  const auto it = _flash.constFind(symbol);
  return it == _flash.cend() ? nullptr : &*it;
}

void WatchlistRowsModel::invalidate(int row) {
  if (row >= 0 && row < static_cast<int>(_elements.size())) _elements[static_cast<std::size_t>(row)].reset();
}

void WatchlistRowsModel::invalidateAll() {
  for (auto& e : _elements) e.reset();
}

std::shared_ptr<const WatchlistTile> WatchlistRowsModel::element(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  auto& slot = _elements[static_cast<std::size_t>(row)];
  if (!slot) slot = build(row);
  return slot;
}

std::shared_ptr<WatchlistTile> WatchlistRowsModel::build(int row) const {
  const AssetModel& a = _rows[static_cast<std::size_t>(row)];
  if (a.quoteModel) return std::make_shared<WatchlistTile>(stockContent(*a.quoteModel));
  if (a.fundModel) return std::make_shared<WatchlistTile4Fund>(fundContent(*a.fundModel));
  return std::make_shared<WatchlistTile>(TileContent{});
}

TileContent WatchlistRowsModel::stockContent(const quote::QuoteModel& model) const {
  const theme::AppTheme& theme = _context ? theme::AppTheme::of(_context) : theme::AppTheme::instance();
  const auto& palette = theme.color();
  const l10n::L10n texts{};
  TileContent c;
  c.symbol = model.symbol;
  c.name = quotes::QuoteModelExt::getDisplayName(model, _context, false);
  c.nameColor = palette.primaryText;
  c.codeColor = palette.secondaryText;
  c.delisted = WatchlistUtils::isSymbolDeListed(model.symbol);
  c.code = quote::QuoteModelCValue::assetCode(model);
  if (c.code.isEmpty()) c.code = model.symbol.section(u'.', 0, 0).toUpper();
  c.delayMark = !c.delisted && _isDelay && _isDelay(model.symbol);
  c.positionMark = !c.delisted && !_flags.tagHidden && _flags.tradeLogin && _hasPosition && _hasPosition(model.symbol);

  const auto snapshot = model.snapshot;
  const std::optional<double> changeRate = snapshot ? snapshot->changeRate : std::nullopt;
  const bool suspended = quote::QuoteModelCValue::securityStatus(model) == quote::SecurityStatusType::suspended;
  c.price = quotes::QuoteModelFieldDisplay::priceStr(model);
  c.priceColor = suspended ? palette.flat : QuoteUtils::tintValueBySign(changeRate, theme);
  const QColor block = suspended ? palette.flat : QuoteUtils::tintValueBySign(changeRate, theme, true);
  const QString status = quote::QuoteModelCValue::stockChangeText(model, texts);
  c.statusText = c.delisted || !status.isEmpty();
  c.change = c.statusText ? status : core::PercentFormatter::changeRate().format(changeRate);
  if (_flags.changeBackgroundHidden) {
    c.changeBackground = Qt::transparent;
    c.changeColor = c.priceColor;
  } else {
    c.changeBackground = block;
    c.changeColor = palette.buttonText;
    c.changeColor.setAlphaF(theme.isLight() ? 1.0 : 0.85);
  }
  c.chartShown = !_flags.timeSharingHidden;
  if (c.chartShown) {
    c.series = _series.of(model);
    c.chartColor = c.priceColor;
  }
  const auto it = _flash.constFind(model.symbol);
  if (it != _flash.cend() && it->flashing(_clock.monotonicMs())) {
    c.flash = suspended ? std::make_pair(palette.flat, palette.flat)
                        : QuoteUtils::getRiseFallAnimationColor(theme, it->lastMove);
    if (suspended) {
      // The flat flash stays faint, as the coloured ones are.
      c.flash->first.setAlphaF(0.15);
      c.flash->second.setAlphaF(0.02);
    }
  }
  return c;
}

TileContent WatchlistRowsModel::fundContent(const quote::FundModel& fund) const {
  const theme::AppTheme& theme = _context ? theme::AppTheme::of(_context) : theme::AppTheme::instance();
  const auto& palette = theme.color();
  TileContent c;
  c.isFund = true;
  c.symbol = fund.assetId();
  c.name = fund.displayName();
  if (c.name.isEmpty()) c.name = QStringLiteral("--");
  c.nameColor = palette.primaryText;
  c.codeColor = palette.secondaryText;
  c.code = fund.isin;
  c.positionMark = !_flags.tagHidden && _flags.tradeLogin && _hasPosition && _hasPosition(fund.isin);
  core::PriceFormatter::PriceOptions o;
  o.floatDigits = 4;
  c.price = core::PriceFormatter::price(o).format(fund.dayEndNav);
  c.priceColor = QuoteUtils::tintValueBySign(fund.return1Day, theme);
  c.change = core::PercentFormatter::changeRate().format(fund.return1Day);
  if (_flags.changeBackgroundHidden) {
    c.changeBackground = Qt::transparent;
    c.changeColor = c.priceColor;
  } else {
    c.changeBackground = QuoteUtils::tintValueBySign(fund.return1Day, theme, true);
    c.changeColor = palette.buttonText;
    c.changeColor.setAlphaF(theme.isLight() ? 1.0 : 0.85);
  }
  return c;
}

}  // namespace qorvi::module::watchlist
