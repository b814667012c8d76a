#include "app/module/quotes/widgets/asset_status.h"

#include "app/module/quotes/quote_model_ext.h"
#include "app/module/quotes/widgets/asset_status_inline.h"
#include "app/module/quotes/widgets/asset_types.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color) {
  auto* l = new QLabel(text);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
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

QWidget* AssetStatus::build(QWidget* context, const std::optional<quote::QuoteModelPtr>& value) {
  const theme::AppTheme& t = theme::AppTheme::of(context);
  const quote::QuoteModelPtr model = value.value_or(nullptr);
  auto* band = new QWidget;
  band->setAutoFillBackground(true);
  QPalette pal = band->palette();
  pal.setColor(QPalette::Window, t.color().panelBackground);
  band->setPalette(pal);
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(12, 7, 12, 7);
  row->setSpacing(0);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* first = new QHBoxLayout;
  first->setSpacing(7);
  const QString name = model ? QuoteModelExt::getDisplayName(*model, context) : QStringLiteral("--");
  first->addWidget(label(name, 15, 500, t.color().primaryText));
  first->addWidget(label(_symbol.toUpper(), 12, 500, t.color().secondaryText));
  if (!_trailing && model) {
    first->addSpacing(20 - 7);
    first->addWidget(new AssetTypes(_symbol, quote::QuoteModelCValue::market(*model), QMargins(),
                                    quote::QuoteModelCValue::stockType(*model)));
  }
  first->addStretch(1);
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  auto* inlineQuote = new AssetStatusInline(_symbol);
  inlineQuote->setMinimumHeight(16);
  second->addWidget(inlineQuote, 0, Qt::AlignBottom);
  second->addStretch(1);
  if (!_trailing) second->addWidget(label(statusText(model), 11, 400, t.color().secondaryText), 0, Qt::AlignBottom);
  column->addLayout(second);
  row->addLayout(column, 1);

  if (_trailing) {
    row->addSpacing(8);
    row->addWidget(_trailing);
  }
  return band;
}

}  // namespace qorvi::module::quotes
