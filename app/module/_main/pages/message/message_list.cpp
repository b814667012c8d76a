#include "app/module/_main/pages/message/message_list.h"

#include "app/module/_main/pages/message/message_card_layout.h"
#include "app/module/_main/pages/message/message_list_rows.h"
#include "app/module/_main/pages/message/message_rules.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/status/empty_data.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

using finance::LoadStatus;

namespace {

// The round button that returns to the top.
class BackToTopButton final : public QWidget {
public:
  static constexpr int kSize = 44;
  BackToTopButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& colors = theme::AppTheme::of(this).color();
    QColor shadow = colors.background;
    shadow.setAlphaF(0.07);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(1, 3, kSize - 2, kSize - 3));
    p.setBrush(colors.panelBackground);
    p.drawEllipse(QRectF(2, 1, kSize - 4, kSize - 5));
    p.setPen(QPen(colors.secondaryText, 1.5));
    const qreal c = kSize / 2.0;
    p.drawPolyline(QPolygonF({{c - 7, c + 2}, {c, c - 5}, {c + 7, c + 2}}));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};


}  // namespace

MessageListFooter::MessageListFooter(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setFixedHeight(kHeight);
  setStatus(ui::LoadStatus::idle);
}

void MessageListFooter::setStatus(ui::LoadStatus status) {
  _status = status;
  const bool tappable = status == ui::LoadStatus::idle || status == ui::LoadStatus::failed;
  setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

QString MessageListFooter::text() const {
  const l10n::L10n l10n = l10n::L10n::of(this);
  switch (_status) {
    case ui::LoadStatus::idle:
      return QStringLiteral("点击加载更多");
    case ui::LoadStatus::loading:
      return l10n.newsTab_working_on_load();
    case ui::LoadStatus::failed:
      return l10n.newsTab_load_failed_try_again_later();
    case ui::LoadStatus::canLoading:
      return l10n.main_asset_message_release_to_refresh();
    case ui::LoadStatus::noMore:
      break;
  }
  return l10n.other_noMoreTips_with_line();
}

void MessageListFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& colors = theme::AppTheme::of(this).color();
  const QFont font = messageFont(13);
  const QString label = text();
  const int textWidth = QFontMetrics(font).horizontalAdvance(label);
  const bool arrow = _status == ui::LoadStatus::idle;
  const int total = textWidth + (arrow ? 14 + 6 : 0);
  int x = (width() - total) / 2;
  p.setPen(QPen(colors.tertiaryText, 1));
  if (arrow) {
    const QRectF box(x + 0.5, (height() - 14) / 2.0 + 0.5, 13, 13);
    p.drawRoundedRect(box, 7, 7);
    const QPointF c = box.center();
    p.drawLine(QPointF(c.x(), c.y() + 3), QPointF(c.x(), c.y() - 3));
    p.drawPolyline(QPolygonF({{c.x() - 3, c.y()}, {c.x(), c.y() - 3}, {c.x() + 3, c.y()}}));
    x += 20;
  }
  p.setFont(font);
  p.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

void MessageListFooter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton &&
      (_status == ui::LoadStatus::idle || _status == ui::LoadStatus::failed) && _onTap) {
    _onTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

MessageList::MessageList(providers::MsgCategory category, providers::MessageCenterViewModel& shared, QWidget* parent)
    : QWidget(parent), _category(category), _shared(shared) {
  _rows = new MessageRows;
  _footer = new MessageListFooter([this] {
    scrollToEnd();
    async::spawn(loadMore());
  });
  _rows->setFooter(_footer);
  _refresher = new ui::SmartRefresher(_rows, new ui::QORVHeader, [this] { async::spawn(refresh(false)); });
  finance::LoadStatusView::Options options;
  options.retry = [this] { initialLoad(); };
  _statusView = new finance::LoadStatusView(LoadStatus::loading, _refresher, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_statusView);
  _backToTop = new BackToTopButton([this] { scrollToTop(); }, this);
  _backToTop->hide();
  // Pulling up at the end loads the next page.
  connect(_rows->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    QScrollBar* bar = _rows->verticalScrollBar();
    if (bar->maximum() > bar->minimum() && value >= bar->maximum() && _footer->status() == ui::LoadStatus::idle) {
      async::spawn(loadMore());
    }
  });
  // The system list is also paged by the main window and shared.
  _shared.listen(this, [this] {
    if (_shared.category(_category).messageList != _shown) rebuild();
  });
}

MessageList::~MessageList() = default;

QList<const MessageCardLayout*> MessageList::cards() const { return _rows->cards(); }

QAbstractScrollArea* MessageList::scrollArea() const { return _rows; }

LoadStatus MessageList::status() const { return _statusView->status(); }

bool MessageList::showsBackToTop() const { return int(_shown.size()) > kBackToTopFrom; }

void MessageList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  // After the first frame.
  QTimer::singleShot(0, this, [this] { initialLoad(); });
}

void MessageList::initialLoad() {
  _statusView->setStatus(LoadStatus::loading);
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    auto loading = refresh(true);
    co_await std::move(loading);
    if (!alive) co_return;
    auto summary = _shared.getUnreadMessageSummary();
    (void)co_await std::move(summary);
  });
}

QCoro::Task<void> MessageList::refresh(bool initial) {
  const async::Alive alive = async::guard(this);
  auto fetching = _shared.fetchMessageList(_category, 1, kMessagePageSize);
  const auto result = co_await std::move(fetching);
  if (!alive) co_return;
  std::optional<Json> answer;
  if (result && result->isSuccess()) answer = result->success();
  const RefreshOutcome outcome = refreshOutcome(answer, initial);
  if (outcome.failed) {
    _refresher->refreshFailed();
  } else {
    _refresher->refreshCompleted();
    _footer->setStatus(outcome.footer);
  }
  if (outcome.status) _statusView->setStatus(*outcome.status);
  rebuild();
}

QCoro::Task<void> MessageList::loadMore() {
  if (_loadingMore) co_return;
  _loadingMore = true;
  _footer->setStatus(ui::LoadStatus::loading);
  const async::Alive alive = async::guard(this);
  const int pageNo = _shared.category(_category).pageNo + 1;
  auto fetching = _shared.fetchMessageList(_category, pageNo, kMessagePageSize);
  const auto result = co_await std::move(fetching);
  if (!alive) co_return;
  _loadingMore = false;
  std::optional<Json> answer;
  if (result && result->isSuccess()) answer = result->success();
  const LoadMoreOutcome outcome = loadMoreOutcome(answer, pageNo);
  _footer->setStatus(outcome.footer);
  // A failed next page keeps the rows already shown.
  if (answer) _statusView->setStatus(outcome.status);
  rebuild();
}

void MessageList::rebuild() {
  const Json& list = _shared.category(_category).messageList;
  const int count = list.is_array() ? int(list.size()) : 0;
  const int shown = _rows->count();
  // A next page only adds rows; anything else starts over.
  bool prefix = count >= shown;
  for (int i = 0; prefix && i < shown; ++i) prefix = list[std::size_t(i)] == _shown[std::size_t(i)];
  if (!prefix && shown > 0) {
    _rows->clear();
    _shown = Json::array();
  }
  if (count > 0 && _empty) {
    _rows->setPlaceholder(nullptr);
    _empty = nullptr;
  }
  if (count == 0) {
    if (!_empty) {
      ui::EmptyDataOptions options;
      options.text = l10n::L10n::of(this).message_no_information();
      auto* holder = new QWidget;
      auto* box = new QVBoxLayout(holder);
      box->setContentsMargins(0, 20, 0, 100);
      box->addWidget(new ui::EmptyData(std::move(options), holder));
      _empty = holder;
      _rows->setPlaceholder(_empty);
    }
  } else if (count > _rows->count()) {
    const int from = _rows->count();
    for (int i = from; i < count; ++i) _shown.push_back(list[std::size_t(i)]);
    _rows->append(list, from);
  }
  _backToTop->setVisible(showsBackToTop() && status() == LoadStatus::success);
  placeBackToTop();
}

void MessageList::scrollToTop() { _rows->verticalScrollBar()->setValue(0); }

void MessageList::scrollToEnd() {
  QScrollBar* bar = _rows->verticalScrollBar();
  auto* glide = new QPropertyAnimation(bar, "value", this);
  glide->setDuration(kScrollToEndMs);
  glide->setEndValue(bar->maximum());
  glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void MessageList::placeBackToTop() {
  _backToTop->move(width() - 12 - BackToTopButton::kSize, height() - 163 - BackToTopButton::kSize);
  _backToTop->raise();
}

void MessageList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBackToTop();
}

}  // namespace qorvi::module::main2
