#include "app/module/utils/watchlist/dialogs/select_group_dialog.h"

#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <chrono>

namespace qorvi::module::watchlist {

namespace {

using namespace std::chrono_literals;

SelectGroupDialog::TestAnswer& testAnswer() {
  static SelectGroupDialog::TestAnswer answer;
  return answer;
}

ConfirmTestAnswer& confirmAnswer() {
  static ConfirmTestAnswer answer;
  return answer;
}

constexpr int kConfirmWidth = 88;

}  // namespace

SelectGroupList::SelectGroupList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("btn_select_group"));
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void SelectGroupList::setGroups(std::vector<WatchlistGroup> groups) {
  _groups = std::move(groups);
  _ticked.clear();
  setMinimumHeight(kRowHeight * static_cast<int>(_groups.size()));
  updateGeometry();
  update();
  Q_EMIT changed();
}

void SelectGroupList::toggle(int row) {
  if (row < 0 || row >= static_cast<int>(_groups.size())) return;
  const int id = _groups[static_cast<size_t>(row)].groupId;
  const auto it = std::find_if(_ticked.begin(), _ticked.end(), [id](const auto& g) { return g.groupId == id; });
  if (it != _ticked.end()) {
    _ticked.erase(it);
  } else {
    _ticked.push_back(_groups[static_cast<size_t>(row)]);
  }
  update();
  Q_EMIT changed();
}

int SelectGroupList::rowAt(const QPoint& pos) const {
  const int row = pos.y() / kRowHeight;
  return pos.y() >= 0 && row < static_cast<int>(_groups.size()) ? row : -1;
}

QSize SelectGroupList::sizeHint() const { return {kScrollBox.width(), kRowHeight * static_cast<int>(_groups.size())}; }

void SelectGroupList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const auto& c = t.color();
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  for (int i = 0; i < static_cast<int>(_groups.size()); ++i) {
    const WatchlistGroup& g = _groups[static_cast<size_t>(i)];
    const QRect row(0, i * kRowHeight, width(), kRowHeight);
    const bool ticked = std::any_of(_ticked.begin(), _ticked.end(), [&g](const auto& x) { return x.groupId == g.groupId; });
    if (ticked) {
      p.fillRect(row, c.tintBackground);
    } else if (i == _hovered) {
      p.fillRect(row, c.hoverBackground);
    }
    const QRectF box(row.left() + 12, row.center().y() - kCheckBoxSize / 2.0, kCheckBoxSize, kCheckBoxSize);
    p.setPen(QPen(ticked ? c.primary : c.tertiaryText, 1));
    p.setBrush(ticked ? c.primary : Qt::transparent);
    p.drawRoundedRect(box, 2, 2);
    if (ticked) {
      p.setPen(QPen(c.buttonText, 1.5));
      p.drawPolyline(QPolygonF{{box.left() + 3, box.center().y()},
                               {box.left() + 6, box.bottom() - 3.5},
                               {box.right() - 3, box.top() + 3.5}});
    }
    p.setPen(c.primaryText);
    const QString suffix = QStringLiteral("(%1)").arg(g.count);
    const int textLeft = static_cast<int>(box.right()) + kCheckGap;
    const int suffixWidth = p.fontMetrics().horizontalAdvance(suffix);
    const QString name =
        p.fontMetrics().elidedText(g.groupName(), Qt::ElideRight, std::max(0, width() - textLeft - suffixWidth - 12));
    const QRect text(textLeft, row.top(), width() - textLeft, kRowHeight);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, name + suffix);
  }
}

void SelectGroupList::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  if (row != _hovered) {
    _hovered = row;
    update();
  }
}

void SelectGroupList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) toggle(rowAt(event->position().toPoint()));
}

void SelectGroupList::leaveEvent(QEvent*) {
  _hovered = -1;
  update();
}

void SelectGroupDialog::setAnswerForTesting(TestAnswer answer) { testAnswer() = std::move(answer); }

std::vector<WatchlistGroup> SelectGroupDialog::offered(const std::vector<WatchlistGroup>& groups, const Filter& filter) {
  std::vector<WatchlistGroup> out;
  for (const WatchlistGroup& g : groups) {
    if (g.groupType == GroupType::custom && (!filter || filter(g))) out.push_back(g);
  }
  return out;
}

QWidget* SelectGroupDialog::buildContent(SelectGroupList* list) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, SelectGroupList::kBottomMargin);
  column->setSpacing(0);
  if (static_cast<int>(list->groups().size()) <= SelectGroupList::kMaxColumnRows) {
    column->addWidget(list);
    return content;
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("select_group_scroll"));
  scroll->setFixedSize(SelectGroupList::kScrollBox);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  column->addWidget(scroll);
  return content;
}

QCoro::Task<std::optional<std::vector<WatchlistGroup>>> SelectGroupDialog::show(QWidget* context, QString title,
                                                                                 Filter filter) {
  QCoro::Task<std::vector<WatchlistGroup>> fetched = WatchlistWindowMethods::fetchGroups();
  const std::vector<WatchlistGroup> groups = offered(co_await std::move(fetched), filter);
  if (testAnswer()) co_return testAnswer()(groups);

  auto ticked = std::make_shared<std::vector<WatchlistGroup>>();
  const QString tip = l10n::L10n{}.selfTab_groupManageDialogSubmitTips();
  ui::DialogBuilder builder = [groups, ticked, title, tip](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* list = new SelectGroupList;
    list->setGroups(groups);
    QObject::connect(list, &SelectGroupList::changed, list, [list, ticked] { *ticked = list->ticked(); });
    const QString confirmText = l10n::L10n{}.selfTab_groupManageDialogSubmit();
    auto* confirm = new ui::QORVDialogAction({.text = confirmText,
                                              .onPressed = [dialog, ticked, tip] {
                                                if (ticked->empty()) {
                                                  ui::QORVLoading::showInfo(tip, {.duration = 2000ms});
                                                  return;
                                                }
                                                dialog.pop(true);
                                              },
                                              .width = kConfirmWidth,
                                              .order = 1,
                                              .autofocus = true});
    ui::QORVDialogOptions o;
    o.actions = {confirm};
    o.contentChild = SelectGroupDialog::buildContent(list);
    o.headerText = title;
    o.width = 400;
    o.type = ui::DialogActionType::none;
    return new ui::QORVDialog(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder));
  const QVariant answer = co_await std::move(shown);
  if (!answer.isValid() || ticked->empty()) co_return std::nullopt;
  co_return *ticked;
}

void setConfirmAnswerForTesting(ConfirmTestAnswer answer) { confirmAnswer() = std::move(answer); }

QCoro::Task<std::optional<bool>> showWatchlistConfirmDialog(QWidget* context, ConfirmDialogOptions options) {
  if (confirmAnswer()) {
    const std::optional<bool> answer = confirmAnswer()(options.title);
    if (answer != true || !options.confirm) co_return answer;
    QCoro::Task<bool> done = options.confirm();
    co_return co_await std::move(done);
  }
  auto confirm = options.confirm;
  const QString title = options.title;
  const QString content = options.content;
  ui::DialogBuilder builder = [confirm, title, content](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* action = new ui::QORVDialogAction({.text = l10n::L10n{}.selfTab_groupManageDialogSubmit(),
                                             .onPressed = [dialog, confirm] {
                                               if (!confirm) {
                                                 dialog.pop(true);
                                                 return;
                                               }
                                               async::spawn([](ui::DialogContext d, std::function<QCoro::Task<bool>()> c)
                                                                -> QCoro::Task<void> {
                                                 QCoro::Task<bool> done = c();
                                                 const bool ok = co_await std::move(done);
                                                 d.pop(ok);
                                               }(dialog, confirm));
                                             },
                                             .width = kConfirmWidth,
                                             .order = 1,
                                             .autofocus = true});
    ui::QORVDialogOptions o;
    o.actions = {action};
    o.title = title;
    o.content = content;
    o.width = 400;
    o.type = ui::DialogActionType::ask;
    return new ui::QORVDialog(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder));
  const QVariant answer = co_await std::move(shown);
  if (answer.typeId() != QMetaType::Bool) co_return std::nullopt;
  co_return answer.toBool();
}

QCoro::Task<std::optional<bool>> WatchlistAssetRemoveDialog::show(QWidget* context) {
  const l10n::L10n t{};
  QCoro::Task<std::optional<bool>> shown = showWatchlistConfirmDialog(
      context, {.title = t.self_tap_title_delete_stock(),
                .content = t.selfTab_groupManageDialogFavorDeleteConfirm(),
                .confirm = [] { return []() -> QCoro::Task<bool> { co_return false; }(); }});
  co_return co_await std::move(shown);
}

}  // namespace qorvi::module::watchlist
