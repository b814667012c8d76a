#include "app/module/utils/tables/stock_select/stock_select.h"

#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/tables/stock_select/fund_model_extension.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_models/trade_display_names.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/menu/pop_over_multi_select_menu.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tables_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace qorvi::module {

namespace {

const QString kDash = QStringLiteral("--");

}  // namespace

StockSelect::StockSelect(Config config, QWidget* parent) : QWidget(parent), _config(std::move(config)) {
  _trigger = new StockSelectTrigger;
  _menu = new menu::PopOverMultiSeletctMenu(_trigger, {}, menuSize(), std::chrono::milliseconds(0), this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_menu);
  rebuild();
  frame::afterFirstFrame(this, [this] { initSelection(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  _localeWatch = state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) {
    _widths.clear();
    rebuild();
  });
}

void StockSelect::setChoices(std::vector<providers::StockSelectModel> choices) {
  _config.choices = std::move(choices);
  rebuild();
}

void StockSelect::setTitleWidth(qreal width) {
  _config.titleWidth = width;
  rebuild();
}

QString StockSelect::allLabel() const {
  const l10n::L10n t = l10n::L10n::of(this);
  return _config.isFund ? t.tradeTab_all_fund() : t.tradeTab_all_code();
}

QString StockSelect::getTitle(const std::optional<providers::StockSelectModel>& model) const {
  if (!model) return allLabel();
  const std::optional<QString> name =
      providers::StockSelectModelExt::getDisplayName(*model, const_cast<StockSelect*>(this));
  return model->stockCode.value_or(kDash) + QStringLiteral("  ") + name.value_or(kDash);
}

QString StockSelect::getDealedTitle(const std::optional<providers::StockSelectModel>& model) const {
  if (!model) return allLabel();
  return model->stockName.value_or(kDash);
}

qreal StockSelect::measure(const QString& text) const {
  const theme::StockSelectStyle& st = theme::tablesStyles(this).stockSelect;
  QFont f = font();
  f.setPixelSize(st.measurePixelSize);
  f.setWeight(static_cast<QFont::Weight>(st.measureWeight));
  return QFontMetricsF(f).horizontalAdvance(text);
}

void StockSelect::computeWidth() {
  for (std::size_t i = 0; i < _config.choices.size(); ++i) {
    const QString text = i == 0 ? allLabel() : getTitle(_config.choices[i]);
    auto it = _widths.find(text);
    if (it == _widths.end()) it = _widths.insert(text, measure(text));
    _widest = std::max(_widest, *it);
  }
}

qreal StockSelect::titleRoom() const { return std::max(_config.titleWidth, kMinWidth); }

QString StockSelect::shownTitle() const {
  const qreal selectedWidth = measure(getTitle(_selected));
  return selectedWidth > titleRoom() - kShortTitleSlack ? getDealedTitle(_selected) : getTitle(_selected);
}

qreal StockSelect::menuHeight(int entries) {
  return std::clamp(kEntryHeight * entries, kMinMenuHeight, kMaxMenuHeight);
}

QSizeF StockSelect::menuSize() const {
  return {_widest + kMenuExtraWidth, menuHeight(static_cast<int>(_config.choices.size()))};
}

std::vector<menu::CheckableMenuItem> StockSelect::getItems() {
  std::vector<menu::CheckableMenuItem> items;
  items.reserve(_config.choices.size());
  for (std::size_t i = 0; i < _config.choices.size(); ++i) {
    menu::CheckableMenuItem item;
    const int index = static_cast<int>(i);
    item.title = i == 0 ? allLabel() : getTitle(_config.choices[i]);
    item.selected = i == 0 ? !_selected.has_value()
                           : (_selected.has_value() && _selected->stockCode == _config.choices[i].stockCode);
    item.onTap = [this, index] { choose(index); };
    items.push_back(std::move(item));
  }
  return items;
}

void StockSelect::choose(int index) {
  if (index < 0 || index >= static_cast<int>(_config.choices.size())) return;
  std::optional<providers::StockSelectModel> choice;
  if (index > 0) choice = _config.choices[static_cast<std::size_t>(index)];
  _selected = choice;
  rebuild();
  // Copied: the table may rebuild and replace this selector.
  const OnChanged changed = _config.onChanged;
  if (changed) changed(index, choice);
}

void StockSelect::rebuild() {
  computeWidth();
  _trigger->setTitle(shownTitle(), titleRoom());
  _menu->setItems(getItems());
  _menu->setPanelSize(menuSize());
  updateGeometry();
}

void StockSelect::initSelection() {
  if (!_config.initialCode) return;
  const QString code = *_config.initialCode;
  _selected = providers::StockSelectModel{code, std::nullopt};
  if (_config.isFund) {
    setFundName(code);
  } else {
    setStockName(code);
  }
  rebuild();
}

void StockSelect::setStockName(QString code) {
  const quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(code);
  const QString name = cached ? quotes::QuoteModelExt::getDisplayName(*cached, this, false) : kDash;
  if (name != kDash) {
    _selected->stockName = name;
    return;
  }
  const async::Alive alive = async::guard(this);
  async::spawn([this, alive, code]() -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts({code});
    const quote::QuoteModels quotes = co_await std::move(fetched);
    if (!alive || quotes.empty() || !quotes.front() || quotes.front()->symbol != code) co_return;
    if (!_selected || _selected->stockCode != code) co_return;
    _selected->stockName = quotes::QuoteModelExt::getDisplayName(*quotes.front(), this, false);
    rebuild();
  });
}

void StockSelect::setFundName(QString code) {
  const quote::FundModels cached = quote::FundService::shared().getFundMode({code});
  const QString name = cached.empty() || !cached.front() ? kDash : FundModelExtension::fundNameI18n(*cached.front());
  if (name != kDash) {
    _selected->stockName = name;
    return;
  }
  const async::Alive alive = async::guard(this);
  async::spawn([this, alive, code]() -> QCoro::Task<void> {
    QCoro::Task<quote::FundModels> fetched = quote::FundService::shared().fetchFundModel({code});
    const quote::FundModels funds = co_await std::move(fetched);
    if (!alive || funds.empty() || !funds.front() || funds.front()->isin != code) co_return;
    if (!_selected || _selected->stockCode != code) co_return;
    _selected->stockName = FundModelExtension::fundNameI18n(*funds.front());
    rebuild();
  });
}

StockSelectTrigger::StockSelectTrigger(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void StockSelectTrigger::setTitle(const QString& title, qreal room) {
  _title = title;
  _room = room;
  updateGeometry();
  update();
}

QSize StockSelectTrigger::sizeHint() const {
  const theme::StockSelectStyle& st = theme::tablesStyles(this).stockSelect;
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  const qreal text = std::min(QFontMetricsF(f).horizontalAdvance(_title), _room);
  return QSizeF(std::ceil(text) + st.arrowBox, st.arrowBox).toSize();
}

void StockSelectTrigger::paintEvent(QPaintEvent*) {
  const theme::StockSelectStyle& st = theme::tablesStyles(this).stockSelect;
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  p.setFont(f);
  p.setPen(st.titleFg);
  const qreal textWidth = std::max<qreal>(0, std::min<qreal>(_room, width() - st.arrowBox));
  p.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetricsF(f).elidedText(_title, Qt::ElideRight, textWidth));
  const QRectF arrow(textWidth, (height() - st.arrowBox) / 2, st.arrowBox, st.arrowBox);
  theme::paintIconGlyph(p, arrow, theme::glyph::expand, st.arrowSize, st.arrowFg);
}

}  // namespace qorvi::module
