#include "app/module/utils/quotes/widgets/asset_status.h"

#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

QLabel* label(int pixelSize, int weight) {
  auto* l = new QLabel;
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  l->setFont(f);
  return l;
}

void setText(QLabel* l, const QString& text, const QColor& color) {
  if (l->text() != text) l->setText(text);
  QPalette pal = l->palette();
  if (pal.color(QPalette::WindowText) != color) {
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
  }
}

}  // namespace

AssetStatus::AssetStatus(QString symbol, QWidget* trailing, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _trailing(trailing) {
  if (_trailing) _trailing->setParent(this);
  QuoteBuilder<quote::QuoteModelPtr>::Config config;
  for (quote::MessageReqCmd cmd : {quote::MessageReqCmd::subscribeTradingStatus, quote::MessageReqCmd::subscribeSnapshot}) {
    quote::Subscriber s;
    s.cmd = cmd;
    s.market = quote::MarketType::hk;
    s.type = quote::Sb2Type::stock;
    s.symbols = QStringList{_symbol};
    config.subscriptions.push_back(std::move(s));
  }
  const QString sym = _symbol;
  config.initialValue = quote::CacheManager::shared().getQuoteModel(sym);
  // The cache is updated before a push is dispatched: the cached quote is the value.
  config.selector = [sym](const quote::Dispatcher&) {
    return std::optional<quote::QuoteModelPtr>(quote::CacheManager::shared().getQuoteModel(sym));
  };
  config.builder = [this](QWidget* context, const std::optional<quote::QuoteModelPtr>& model) {
    return build(context, model);
  };
  _builder = new QuoteBuilder<quote::QuoteModelPtr>(std::move(config));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_builder);
  setAutoFillBackground(true);
}

QString AssetStatus::statusText(const quote::QuoteModelPtr& model) {
  if (!model) return QStringLiteral("--");
  const std::optional<QString> time = model->snapshot ? model->snapshot->time : std::nullopt;
  return quote::QuoteModelCValue::stockStatusText(*model, l10n::L10n{}) + QLatin1Char(' ') +
         time.value_or(QStringLiteral("--"));
}

void AssetStatus::makeBand() {
  _band = new QWidget;
  _band->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(_band);
  row->setContentsMargins(12, 7, 12, 7);
  row->setSpacing(0);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* first = new QHBoxLayout;
  first->setSpacing(7);
  _name = label(15, 500);
  _code = label(12, 500);
  first->addWidget(_name);
  first->addWidget(_code);
  // The badges stand 20 from the code: 7 of spacing and 13 of margin (an
  // empty layout takes no room).
  _badges = new QHBoxLayout;
  _badges->setContentsMargins(20 - 7, 0, 0, 0);
  first->addLayout(_badges);
  first->addStretch(1);
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  _inline = new AssetStatusInline(_symbol);
  _inline->setMinimumHeight(16);
  second->addWidget(_inline, 0, Qt::AlignBottom);
  second->addStretch(1);
  if (!_trailing) {
    _status = label(11, 400);
    second->addWidget(_status, 0, Qt::AlignBottom);
  }
  column->addLayout(second);
  row->addLayout(column, 1);

  if (_trailing) {
    row->addSpacing(8);
    row->addWidget(_trailing);
  }
}

QWidget* AssetStatus::build(QWidget* context, const std::optional<quote::QuoteModelPtr>& value) {
  if (!_band) makeBand();
  const theme::AppTheme& t = theme::AppTheme::of(context);
  const quote::QuoteModelPtr model = value.value_or(nullptr);
  QPalette pal = _band->palette();
  if (pal.color(QPalette::Window) != t.color().panelBackground) {
    pal.setColor(QPalette::Window, t.color().panelBackground);
    _band->setPalette(pal);
  }
  setText(_name, model ? QuoteModelExt::getDisplayName(*model, context) : QStringLiteral("--"), t.color().primaryText);
  setText(_code, _symbol.toUpper(), t.color().secondaryText);

  // The badges are made again only when what they are made from changes; they
  // read the rest from the cache when painted.
  std::optional<std::pair<quote::MarketType, quote::AssetTargetType>> key;
  if (!_trailing && model) key = {quote::QuoteModelCValue::market(*model), quote::QuoteModelCValue::stockType(*model)};
  if (key != _typesKey) {
    delete _types;
    _types = nullptr;
    _typesKey = key;
    if (key) {
      _types = new AssetTypes(_symbol, key->first, QMargins(), key->second);
      _badges->addWidget(_types);
    }
  } else if (_types) {
    _types->updateGeometry();
    _types->update();
  }
  if (_status) setText(_status, statusText(model), t.color().secondaryText);
  return _band;
}

}  // namespace qorvi::module::quotes
