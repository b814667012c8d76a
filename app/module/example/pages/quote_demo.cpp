#include "app/module/example/pages/quote_demo.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/big_table/big_table.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/sample_pages_style.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

// The page's own layout sizes.
constexpr int kButtonRowHeight = 60;
constexpr int kTableHeight = 300;
constexpr int kColumnWidth = 100;
constexpr int kBookHeaderHeight = 36;
constexpr int kBookHeight = 340;
constexpr int kBookListWidth = 180;
constexpr int kLevelHeight = 30;
constexpr int kLevels = 10;
constexpr double kTenThousand = 10'000;
constexpr double kHundredMillion = 100'000'000;

const QString kNoValue = QStringLiteral("--");

big_table::TableColumn demoColumn(const char* key, const QString& title, bool fixed = false) {
  big_table::TableColumn c;
  c.key = QString::fromLatin1(key);
  c.title = title;
  c.width = kColumnWidth;
  c.fixed = fixed;
  c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  return c;
}

QString real(const std::optional<double>& value) { return value ? QString::number(*value) : QString(); }

}  // namespace

QuoteDemo::QuoteDemo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QuoteDemo"));
  setWindowTitle(QStringLiteral("行情测试"));
  setAutoFillBackground(true);
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);

  auto* buttons = new QWidget(this);
  buttons->setFixedHeight(kButtonRowHeight);
  auto* buttonRow = new QHBoxLayout(buttons);
  _quotes = new QPushButton(QStringLiteral("获取股票行情"), buttons);
  _order = new QPushButton(QStringLiteral("获取买卖十档"), buttons);
  _quotes->setFlat(true);
  _order->setFlat(true);
  buttonRow->addStretch(1);
  buttonRow->addWidget(_quotes);
  buttonRow->addStretch(1);
  buttonRow->addWidget(_order);
  buttonRow->addStretch(1);
  column->addWidget(buttons);

  std::vector<big_table::TableColumn> columns{
      demoColumn("name", texts.tradeTab_name(), true),  demoColumn("last", texts.tradePage_rowItem3()),
      demoColumn("volume", texts.marketTab_turnover()), demoColumn("amount", texts.main_trade_turnover_money()),
      demoColumn("change", texts.marketTab_rise_and_fall()), demoColumn("changeRate", texts.marketTab_price_limit())};
  _table = new big_table::BigTable(std::move(columns), {}, this);
  _table->setFixedHeight(kTableHeight);
  column->addWidget(_table);

  auto* header = new QWidget(this);
  header->setFixedHeight(kBookHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  for (const QString& title : {QStringLiteral("买盘十档"), QStringLiteral("卖盘十档")}) {
    auto* label = new QLabel(title, header);
    QFont f = label->font();
    f.setPointSize(20);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::samplePagesStyle().demoBookTitleFg.name()));
    headerRow->addWidget(label, 1);
  }
  column->addWidget(header);

  auto* book = new QWidget(this);
  book->setObjectName(QStringLiteral("orderBook"));
  book->setFixedHeight(kBookHeight);
  const QColor bookBg = theme::samplePagesStyle().demoBookBg;
  book->setStyleSheet(QStringLiteral("#orderBook { background: rgba(%1, %2, %3, %4); }")
                          .arg(bookBg.red())
                          .arg(bookBg.green())
                          .arg(bookBg.blue())
                          .arg(bookBg.alpha()));
  auto* sides = new QHBoxLayout(book);
  for (auto* rows : {&_bidRows, &_askRows}) {
    auto* list = new QWidget(book);
    list->setFixedWidth(kBookListWidth);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    for (int i = 0; i < kLevels; ++i) {
      auto* line = new QWidget(list);
      line->setFixedHeight(kLevelHeight);
      auto* lineRow = new QHBoxLayout(line);
      lineRow->setContentsMargins(0, 0, 0, 0);
      auto* price = new QLabel(kNoValue, line);
      auto* volume = new QLabel(kNoValue, line);
      lineRow->addWidget(price);
      lineRow->addStretch(1);
      lineRow->addWidget(volume);
      listColumn->addWidget(line);
      rows->emplace_back(price, volume);
    }
    sides->addWidget(list);
  }
  column->addWidget(book);
  column->addStretch(1);

  connect(_quotes, &QPushButton::clicked, this, &QuoteDemo::fetchQuotes);
  connect(_order, &QPushButton::clicked, this, &QuoteDemo::fetchOrderBook);
}

QStringList QuoteDemo::symbols() {
  return {QStringLiteral("00700.hk"), QStringLiteral("09626.hk"), QStringLiteral("00388.hk"),
          QStringLiteral("01211.hk"), QStringLiteral("03690.hk")};
}

QVariantMap QuoteDemo::row(const quote::QuoteModel& model) {
  const quote::SnapshotModel* s = model.snapshot.get();
  const auto field = [s](auto member) { return s ? s->*member : std::nullopt; };
  const std::optional<qint64> volume = field(&quote::SnapshotModel::volume);
  const std::optional<double> amount = field(&quote::SnapshotModel::amount);
  const std::optional<double> changeRate = field(&quote::SnapshotModel::changeRate);
  return {
      {QStringLiteral("name"), model.name.value_or(QString())},
      {QStringLiteral("last"), real(field(&quote::SnapshotModel::last))},
      {QStringLiteral("volume"), QString::number(volume ? *volume / kTenThousand : 0.0, 'f', 2) + QStringLiteral("万")},
      {QStringLiteral("amount"),
       QString::number(amount ? *amount / kHundredMillion : 0.0, 'f', 2) + QStringLiteral("亿")},
      {QStringLiteral("change"), real(field(&quote::SnapshotModel::change))},
      {QStringLiteral("changeRate"), changeRate ? real(changeRate) + QLatin1Char('%') : QString()},
  };
}

std::vector<quote::Subscriber> QuoteDemo::subscriptions() const {
  quote::Subscriber snapshot;
  snapshot.cmd = quote::MessageReqCmd::subscribeSnapshot;
  snapshot.market = quote::MarketType::hk;
  snapshot.type = quote::Sb2Type::stock;
  snapshot.symbols = symbols();
  return {snapshot};
}

void QuoteDemo::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  QString text;
  if (const auto* snapshot = dispatcher.payload<std::shared_ptr<quote::SnapshotModel>>(); snapshot && *snapshot) {
    text = QString::fromStdString((*snapshot)->toJson().dump());
  } else if (const auto* order = dispatcher.payload<quote::OrderModel>()) {
    text = QString::fromStdString(order->toJson().dump());
  } else {
    text = QString::fromLatin1(utils::enumName(dispatcher.cmd).data()) + QLatin1Char(' ') + dispatcher.symbol;
  }
  app_core::QORVLog::debug(QStringLiteral("dispatched message: ") + text);
  rebuild();
}

void QuoteDemo::fetchQuotes() {
  async::spawn([self = QPointer<QuoteDemo>(this)]() -> QCoro::Task<void> {
    quote::QuoteModels models = co_await quote::QuoteFetchHandler::getStockBasicQuoteList(symbols());
    if (self) {
      self->_models = std::move(models);
      self->rebuild();
    }
  });
}

void QuoteDemo::fetchOrderBook() {
  async::spawn([self = QPointer<QuoteDemo>(this)]() -> QCoro::Task<void> {
    (void)co_await quote::HandicapFetchHandler::getOrderModel(symbols().first());
    if (self) {
      self->rebuild();
    }
  });
}

QStringList QuoteDemo::levelTexts(bool bid) const {
  QStringList out;
  for (const auto& [price, volume] : bid ? _bidRows : _askRows) {
    out << price->text() + QLatin1Char(' ') + volume->text();
  }
  return out;
}

void QuoteDemo::rebuild() {
  std::vector<QVariantMap> rows;
  rows.reserve(_models.size());
  for (const quote::QuoteModelPtr& model : _models) {
    rows.push_back(row(*model));
  }
  _table->setData(std::move(rows));
  const quote::OrderModel* book = _models.empty() ? nullptr : _models.front()->order.get();
  const auto fill = [](std::vector<std::pair<QLabel*, QLabel*>>& labels,
                       const std::vector<quote::OrderListElement>* levels) {
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
      const bool present = levels && i < static_cast<int>(levels->size());
      labels[i].first->setText(present ? real((*levels)[i].price) : kNoValue);
      labels[i].second->setText(present && (*levels)[i].volume ? QString::number(*(*levels)[i].volume)
                                                                : (present ? QString() : kNoValue));
    }
  };
  fill(_bidRows, book ? &book->bidList : nullptr);
  fill(_askRows, book ? &book->askList : nullptr);
  Q_EMIT rebuilt();
}

}  // namespace qorvi::module::example
