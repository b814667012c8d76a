#include "app/module/quotes/widgets/profile_scaffold.h"

#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/profile_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

QFont scaffoldFont(const QWidget* w, int pixelSize, int weight = 400) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

// Back button, centred title, actions at the right.
class ProfileScaffold::TitleBar final : public QWidget {
public:
  TitleBar(ProfileScaffold* owner, const QList<QWidget*>& actions) : QWidget(owner), _owner(owner) {
    const theme::ProfileScaffoldStyle s;
    setFixedHeight(static_cast<int>(s.titleBarHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(s.backBox), 0, static_cast<int>(s.sidePadding), 0);
    row->addStretch(1);
    for (QWidget* a : actions) row->addWidget(a);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QRectF backRect() const {
    const theme::ProfileScaffoldStyle s;
    return {s.sidePadding / 2, (height() - s.backBox) / 2, s.backBox, s.backBox};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const theme::ProfileScaffoldStyle s = theme::ProfileStyles::of(this).scaffold;
    p.fillRect(rect(), s.background);
    theme::paintIconGlyph(p, backRect(), theme::glyph::back, s.backSize, s.backFg);
    const QFont f = scaffoldFont(this, s.titlePixelSize, s.titleWeight);
    p.setFont(f);
    p.setPen(s.titleFg);
    const qreal side = s.backBox + s.sidePadding;
    const QRectF box(side, 0, width() - 2 * side, height());
    p.drawText(box, Qt::AlignCenter, QFontMetricsF(f).elidedText(_owner->titleText(), Qt::ElideRight, box.width()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && backRect().contains(event->position())) _owner->back();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(backRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

private:
  ProfileScaffold* _owner;
};

// The security's name and code over its inline quote, the extras at the
// right. Made once and updated in place: the inline quote keeps its one
// subscription for the frame's whole life.
class ProfileScaffold::NameRow final : public QWidget {
public:
  NameRow(QString symbol, const QList<QWidget*>& extras) : _symbol(std::move(symbol)) {
    const theme::ProfileScaffoldStyle s;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(s.sidePadding), 0, static_cast<int>(s.sidePadding), 0);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(s.statusGap));
    _line = new QWidget;
    _line->setFixedHeight(QFontMetrics(scaffoldFont(this, s.namePixelSize, s.nameWeight)).height());
    column->addStretch(1);
    column->addWidget(_line);
    _inline = new AssetStatusInline(_symbol);
    column->addWidget(_inline, 0, Qt::AlignLeft);
    column->addStretch(1);
    row->addLayout(column, 1);
    for (QWidget* e : extras) row->addWidget(e, 0, Qt::AlignVCenter);
    theme::AppTheme::repaintOnChange(this);
  }
  void setModel(const quote::QuoteModelPtr& model) {
    _name = nameOf(model);
    update();
  }
  [[nodiscard]] const QString& name() const { return _name; }
  [[nodiscard]] QString code() const { return _symbol.toUpper(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const theme::ProfileScaffoldStyle s = theme::ProfileStyles::of(this).scaffold;
    const QRect line = _line->geometry();
    const QFont nameFont = scaffoldFont(this, s.namePixelSize, s.nameWeight);
    const QString name = QFontMetricsF(nameFont).elidedText(_name, Qt::ElideRight, s.nameMaxWidth);
    const qreal nameW = QFontMetricsF(nameFont).horizontalAdvance(name);
    p.setFont(nameFont);
    p.setPen(s.nameFg);
    p.drawText(QRectF(line.left(), line.top(), nameW + 1, line.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    p.setFont(scaffoldFont(this, s.codePixelSize));
    p.setPen(s.codeFg);
    p.drawText(QRectF(line.left() + nameW + s.nameCodeGap, line.top(), line.width(), line.height()),
               Qt::AlignVCenter | Qt::AlignLeft, code());
  }

private:
  QString _symbol;
  QString _name = QStringLiteral("--");
  QWidget* _line;
  AssetStatusInline* _inline;
};

ProfileScaffold::ProfileScaffold(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  const theme::ProfileScaffoldStyle s;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _titleBar = new TitleBar(this, _options.actions);
  layout->addWidget(_titleBar);

  _header = new QWidget;
  _header->setFixedHeight(static_cast<int>(_options.tabs.isEmpty() ? s.headerHeight : s.headerHeightWithTabs));
  auto* headerLayout = new QVBoxLayout(_header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(0);
  auto* nameRow = _nameRow = new NameRow(_options.symbol, _options.headerExtras);
  QuoteBuilder<quote::QuoteModelPtr>::Config config;
  for (quote::MessageReqCmd cmd : {quote::MessageReqCmd::subscribeTradingStatus, quote::MessageReqCmd::subscribeSnapshot}) {
    quote::Subscriber sub;
    sub.cmd = cmd;
    sub.market = quote::MarketType::hk;
    sub.type = quote::Sb2Type::stock;
    sub.symbols = QStringList{_options.symbol};
    config.subscriptions.push_back(std::move(sub));
  }
  const QString symbol = _options.symbol;
  config.initialValue = quote::CacheManager::shared().getQuoteModel(symbol);
  // The cache is updated before a push is dispatched: the cached quote is the value.
  config.selector = [symbol](const quote::Dispatcher&) {
    return std::optional<quote::QuoteModelPtr>(quote::CacheManager::shared().getQuoteModel(symbol));
  };
  config.builder = [nameRow](QWidget*, const std::optional<quote::QuoteModelPtr>& model) -> QWidget* {
    nameRow->setModel(model.value_or(nullptr));
    return nameRow;
  };
  _builder = new QuoteBuilder<quote::QuoteModelPtr>(std::move(config));
  // With tabs the name row leaves the tab bar its height inside the header.
  _builder->setFixedHeight(
      static_cast<int>(_options.tabs.isEmpty() ? s.headerHeight : s.headerHeightWithTabs - s.tabBarHeight));
  headerLayout->addWidget(_builder);
  for (QWidget* tab : _options.tabs) headerLayout->addWidget(tab);
  headerLayout->addStretch(1);
  layout->addWidget(_header);

  QWidget* body = _options.body;
  auto* scrolling = qobject_cast<QAbstractScrollArea*>(body);
  if (scrolling && canPull()) {
    _refresher = new ui::SmartRefresher(scrolling, new ui::QORVHeader, [this] { async::spawn(pullToRefresh()); });
    body = _refresher;
  }
  if (body) layout->addWidget(body, 1);
  theme::AppTheme::repaintOnChange(this);
  async::spawn(loadQuote());
}

ProfileScaffold::~ProfileScaffold() = default;

QWidget* ProfileScaffold::titleBar() const { return _titleBar; }

void ProfileScaffold::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::ProfileStyles::of(this).scaffold.background);
}

ProfileScaffold::RefreshAction ProfileScaffold::pullAction(const Options& options) {
  return options.refreshable && options.refresh ? options.refresh : RefreshAction();
}

QString ProfileScaffold::titleText() const { return app_core::toSBC(_options.title); }

QString ProfileScaffold::nameOf(const quote::QuoteModelPtr& model) {
  if (!model) return QStringLiteral("--");
  for (const std::optional<QString>* n : {&model->nameCn, &model->nameEn, &model->name}) {
    if (*n && !(*n)->isEmpty()) return app_core::toSBC(**n);
  }
  return QStringLiteral("--");
}

QString ProfileScaffold::displayName() const {
  return nameOf(quote::CacheManager::shared().getQuoteModel(_options.symbol));
}

QString ProfileScaffold::code() const { return _options.symbol.toUpper(); }

QCoro::Task<void> ProfileScaffold::pullToRefresh() {
  const RefreshAction action = pullAction(_options);
  if (!action) co_return;
  auto alive = async::guard(this);
  QCoro::Task<void> task = action();
  co_await std::move(task);
  if (!alive) co_return;
  if (_refresher) _refresher->refreshCompleted();
}

void ProfileScaffold::back() {
  if (auto* navigator = navigator::Navigator::of(this)) navigator->pop();
}

QCoro::Task<void> ProfileScaffold::loadQuote() {
  auto alive = async::guard(this);
  QCoro::Task<quote::QuoteModels> task = quote::QuoteFetchHandler::getStockQuoteRts(QStringList{_options.symbol});
  try {
    (void)co_await std::move(task);
  } catch (const std::exception&) {
    // The header keeps the cached quote; pushes still update it.
  }
  if (!alive) co_return;
  // The answer went into the cache: show it.
  _nameRow->setModel(quote::CacheManager::shared().getQuoteModel(_options.symbol));
}

}  // namespace qorvi::module::quotes
