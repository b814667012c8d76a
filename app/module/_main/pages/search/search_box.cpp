#include "app/module/_main/pages/search/search_box.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/search/history.h"
#include "app/module/_main/pages/search/hot_stocks_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/focus/focus_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

namespace {

constexpr int kTopBarHeight = 56;
constexpr int kShadowHeight = 3;
constexpr char16_t kSearchGlyph = 58918;
constexpr char16_t kClearGlyph = 58903;

// The pill around the field.
class Pill final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(path, theme::AppTheme::of(this).color().placeholderBackground);
  }
};

QLabel* glyph(char16_t code, QWidget* parent) {
  auto* label = new QLabel(QString(QChar(code)), parent);
  label->setFont(theme::iconFont(15));
  return label;
}

}  // namespace

SearchBox::SearchBox(std::optional<search::SearchTypes> searchType, QWidget* parent)
    : view_model::BaseState(parent), _searchType(searchType) {
  _model.initSetState(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(kTopBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  auto* pill = new Pill(bar);
  auto* inner = new QHBoxLayout(pill);
  inner->setContentsMargins(12, 0, 12, 0);
  inner->setSpacing(6);
  inner->addWidget(glyph(kSearchGlyph, pill));
  _field = new QLineEdit(pill);
  _field->setFrame(false);
  _field->setPlaceholderText(l10n::L10n::of(this).search_inputTips());
  QFont fieldFont = _field->font();
  fieldFont.setPixelSize(14);
  _field->setFont(fieldFont);
  _field->setStyleSheet(QStringLiteral("background: transparent;"));
  // A tap outside the field while it holds the focus takes the focus away.
  inner->addWidget(new ui::FocusWidget(_field, pill), 1);
  auto* clear = glyph(kClearGlyph, pill);
  clear->setCursor(Qt::PointingHandCursor);
  clear->installEventFilter(this);
  clear->hide();
  _clear = clear;
  inner->addWidget(clear);
  row->addWidget(pill, 1);
  auto* cancel = new QLabel(l10n::L10n::of(this).search_inputCancel(), bar);
  QFont cancelFont = cancel->font();
  cancelFont.setPixelSize(15);
  cancel->setFont(cancelFont);
  cancel->setCursor(Qt::PointingHandCursor);
  cancel->setObjectName(QStringLiteral("searchCancel"));
  cancel->installEventFilter(this);
  row->addWidget(cancel);
  _cancel = cancel;
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  _body = new QWidget(scroll);
  auto* bodyColumn = new QVBoxLayout(_body);
  bodyColumn->setContentsMargins(16, 8, 16, 16);
  bodyColumn->setSpacing(8);
  _history = new History(
      [this](const QString& keyword) {
        _model.textController().setText(keyword);
        _field->setCursorPosition(static_cast<int>(keyword.size()));
      },
      _model.clearHistoryFn(), _body);
  bodyColumn->addWidget(_history);
  if (_searchType != search::SearchTypes::warrant) {
    _hot = new HotStocksView(_model.addHistoryFn(), {}, _body);
    _hot->popToRoot = [] {
      if (auto* app = controller::AppController::instance()) app->pop2Root();
    };
    bodyColumn->addWidget(_hot);
  }
  bodyColumn->addStretch(1);
  scroll->setWidget(_body);
  // The page paints the theme's background; the scroll area would fill its
  // own from the default palette.
  _body->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  pop = [] {
    if (auto* app = controller::AppController::instance()) app->pop();
  };
  _model.attachField(_field);
  // The page's field is a plain one: type-to-search never targets this box.
  _field->setFocusPolicy(Qt::StrongFocus);
  connect(_field, &QLineEdit::returnPressed, this, [this] { submit(); });
  async::spawn(_model.initModelState(_searchType));
  async::spawn([]() -> QCoro::Task<void> {
    QCoro::Task<core::Result<QList<quote::GreyMarketQuote>, core::CError>> fetching =
        quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList();
    (void)co_await std::move(fetching);
  });
  if (_hot) _hot->reload();
  rebuild();
}

SearchBox::~SearchBox() = default;

bool SearchBox::bodyShown() const { return _body->isVisibleTo(const_cast<SearchBox*>(this)); }

void SearchBox::rebuild() {
  const bool typed = !_model.state().keyword.value().isEmpty();
  if (_shadow != typed) {
    _shadow = typed;
    update();
  }
  _clear->setVisible(typed);
  const bool wasShown = !_body->isHidden();
  _body->setVisible(!typed);
  _history->setHistory(_model.state().history.value());
  // Emptied again: six new hot stocks.
  if (_hot && !typed && !wasShown) _hot->reload();
}

void SearchBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  p.fillRect(rect(), c.background);
  if (_shadow) {
    // Elevation 0.2 in the divider colour: a faint shade fading below the bar.
    QLinearGradient shade(0, kTopBarHeight, 0, kTopBarHeight + kShadowHeight);
    QColor from = c.primaryDivider;
    QColor to = from;
    to.setAlpha(0);
    shade.setColorAt(0, from);
    shade.setColorAt(1, to);
    p.fillRect(QRect(0, kTopBarHeight, width(), kShadowHeight), shade);
  }
}

void SearchBox::cancel() {
  if (!_model.state().keyword.value().isEmpty()) _model.addHistory();
  _model.clearSearch();
  if (pop) pop();
}

void SearchBox::submit() {
  _model.updateKeywords(true);
  if (!_model.state().keyword.value().isEmpty()) _model.addHistory();
}

void SearchBox::visibilityChanged(bool fullyVisible) {
  // Only leaving and coming back count: the field hidden before it was ever
  // on screen (the window not yet exposed) left nothing.
  const bool leaving = !fullyVisible && _onScreen == true;
  const bool returning = fullyVisible && _onScreen == false && _left;
  if (leaving) _left = true;
  if (fullyVisible) _left = leaving;
  _onScreen = fullyVisible;
  if (_model.state().keyword.value().isEmpty()) return;
  if (returning) _model.updateKeywords(true);
  else if (leaving) _model.addHistory();
}

void SearchBox::showEvent(QShowEvent* event) {
  view_model::BaseState::showEvent(event);
  // The field fully on screen again (the route above it went) searches again;
  // fully hidden, what is typed is recorded. Watched from the first show, in
  // the window the page ended up in.
  if (!_visibility.isWatching()) {
    _visibility = frame::VisibilityWatcher::of(_field).watch(_field, [this](bool visible) { visibilityChanged(visible); });
  }
  _field->setFocus();
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == _clear) {
      _model.clearSearch();
      return true;
    }
    if (watched == _cancel) {
      cancel();
      return true;
    }
  }
  return view_model::BaseState::eventFilter(watched, event);
}

}  // namespace qorvi::module::main2
