#include "app/core/utils/logPanel/debug_log_panel_page.h"

#include "app/core/utils/logPanel/debug_log_list_model.h"
#include "app/core/utils/logPanel/debug_log_row_delegate.h"
#include "app/core/utils/logPanel/debug_log_style.h"
#include "app/core/utils/logPanel/debug_logger.h"
#include "app_theme/app_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvi::core {

namespace style = debug_log_style;

namespace {

// A list whose rows sit at the bottom when they do not fill it, the newest in
// view, like a console. Ctrl+C copies the selected rows.
class BottomAnchoredList final : public QListView {
public:
  explicit BottomAnchoredList(QWidget* parent) : QListView(parent) {}

  void anchor() {
    const int available = viewport()->height() + viewportMargins().top();
    int used = 0;
    const int rows = model() ? model()->rowCount() : 0;
    for (int r = 0; r < rows && used < available; ++r) used += sizeHintForRow(r);
    setViewportMargins(0, std::max(0, available - used), 0, 0);
    scrollToBottom();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QListView::resizeEvent(event);
    anchor();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      copySelection();
      return;
    }
    QListView::keyPressEvent(event);
  }

private:
  void copySelection() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    for (const QModelIndex& i : rows) {
      lines << i.data(DebugLogListModel::TimeRole).toString() + QLatin1String(" [") +
                   i.data(DebugLogListModel::TagRole).toString() + QLatin1String("] ") + i.data().toString();
    }
    QApplication::clipboard()->setText(lines.join(u'\n'));
  }
};

}  // namespace

DebugLogPanelPage::DebugLogPanelPage(QWidget* parent) : DebugLogPanelPage(DebugLogger::instance(), parent) {}

DebugLogPanelPage::DebugLogPanelPage(DebugLogger& logger, QWidget* parent) : QWidget(parent), _logger(logger) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(style::kPagePadding, style::kPagePadding, style::kPagePadding, style::kPagePadding);
  root->setSpacing(style::kSpacing);

  auto* header = new QHBoxLayout();
  auto* title = new QLabel(QStringLiteral("📋 调试日志"), this);
  title->setObjectName(QStringLiteral("title"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(style::kTitlePixelSize);
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* clear = new QPushButton(QStringLiteral("清空"), this);
  clear->setObjectName(QStringLiteral("clearButton"));
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  header->addWidget(title);
  header->addStretch(1);
  header->addWidget(clear);
  header->addWidget(close);
  root->addLayout(header);

  auto* filterRow = new QHBoxLayout();
  _search = new QLineEdit(this);
  _search->setObjectName(QStringLiteral("searchField"));
  _search->setPlaceholderText(QStringLiteral("搜索日志..."));
  _search->setClearButtonEnabled(true);
  _chipRow = new QHBoxLayout();
  _chipRow->setSpacing(style::kSpacing / 2);
  filterRow->addWidget(_search, 1);
  filterRow->addLayout(_chipRow);
  root->addLayout(filterRow);

  _count = new QLabel(this);
  _count->setObjectName(QStringLiteral("countLine"));
  root->addWidget(_count);

  _body = new QStackedWidget(this);
  auto* list = new BottomAnchoredList(_body);
  _list = list;
  _list->setObjectName(QStringLiteral("logList"));
  _model = new DebugLogListModel(_list);
  _list->setModel(_model);
  _list->setItemDelegate(new DebugLogRowDelegate(_list));
  _list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setResizeMode(QListView::Adjust);
  _list->setFrameShape(QFrame::NoFrame);
  // The space above short lists shows the page, so the rows read as anchored.
  _list->viewport()->setBackgroundRole(QPalette::Window);
  // The badges take the palette's colours: a theme switch repaints them.
  theme::AppTheme::repaintOnChange(_list->viewport());
  _empty = new QLabel(QStringLiteral("暂无日志"), _body);
  _empty->setObjectName(QStringLiteral("emptyState"));
  _empty->setAlignment(Qt::AlignCenter);
  _body->addWidget(_list);
  _body->addWidget(_empty);
  root->addWidget(_body, 1);

  connect(clear, &QPushButton::clicked, this, [this] {
    _logger.clear();
    rebuild();
  });
  connect(close, &QToolButton::clicked, this, &DebugLogPanelPage::closeRequested);
  connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    _filter.search = text.toLower();
    rebuild();
  });

  rebuild();
}

const QList<LogEntry>& DebugLogPanelPage::shownEntries() const { return _model->entries(); }

void DebugLogPanelPage::rebuild() {
  const QList<LogEntry> entries = _logger.logs();
  const QStringList tags = distinctTags(entries);
  // A selected tag that no entry carries any more has no chip to undo it with.
  _filter.tags.removeIf([&](const QString& t) { return !tags.contains(t); });
  rebuildChips(tags);

  _model->setEntries(_filter.apply(entries));
  const int shown = _model->rowCount();
  _count->setText(QStringLiteral("共 %1 条日志").arg(shown));
  if (shown == 0) {
    _body->setCurrentWidget(_empty);
  } else {
    _body->setCurrentWidget(_list);
    static_cast<BottomAnchoredList*>(_list)->anchor();
  }
}

void DebugLogPanelPage::rebuildChips(const QStringList& tags) {
  bool same = tags.size() == qsizetype(_chips.size());
  for (qsizetype i = 0; same && i < tags.size(); ++i) same = _chips[size_t(i)].tag == tags[i];
  if (!same) {
    for (const Chip& chip : _chips) {
      _chipRow->removeWidget(chip.button);
      chip.button->hide();
      chip.button->setParent(nullptr);
      chip.button->deleteLater();  // may be the sender of the signal being handled
    }
    _chips.clear();
    for (const QString& tag : tags) {
      // "&" would otherwise turn into a shortcut marker.
      auto* button = new QPushButton(QString(tag).replace(u'&', QLatin1String("&&")), this);
      button->setObjectName(QStringLiteral("tagChip"));
      button->setCheckable(true);
      connect(button, &QPushButton::toggled, this, [this, tag](bool on) { toggleTag(tag, on); });
      _chipRow->addWidget(button);
      _chips.push_back(Chip{tag, button});
    }
  }
  for (const Chip& chip : _chips) {
    const QSignalBlocker block(chip.button);
    chip.button->setChecked(_filter.tags.contains(chip.tag));
  }
}

void DebugLogPanelPage::toggleTag(const QString& tag, bool selected) {
  if (selected && !_filter.tags.contains(tag)) _filter.tags.append(tag);
  if (!selected) _filter.tags.removeAll(tag);
  rebuild();
}

}  // namespace qorvi::core
