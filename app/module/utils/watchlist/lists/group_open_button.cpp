#include "app/module/utils/watchlist/lists/group_open_button.h"

#include "app/module/utils/watchlist/lists/watch_stocks_view_model.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {

// The arrow, coloured by whether the pointer is over the button.
class Arrow final : public QWidget {
public:
  explicit Arrow(QWidget* button) : _button(button) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(GroupOpenButton::kWidth, GroupOpenButton::kHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& palette = theme::AppTheme::of(this).color();
    const bool hovered = _button && _button->underMouse();
    theme::paintIconGlyph(p, rect(), theme::glyph::expand, GroupOpenButton::kGlyphSize,
                          hovered ? palette.secondary : palette.secondaryText);
  }

private:
  QPointer<QWidget> _button;
};

}  // namespace

GroupOpenButton::GroupOpenButton(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _trigger = new menu::MenuDialogContainer(new Arrow(this), {}, {});
  _trigger->setCursor(Qt::PointingHandCursor);
  layout->addWidget(_trigger);
  setObjectName(QStringLiteral("open_group_index_0"));
}

WatchStocksViewModel* GroupOpenButton::model() const { return state::maybeRead<WatchStocksViewModel>(this); }

void GroupOpenButton::refreshItems() {
  WatchStocksViewModel* m = model();
  if (m != _model) {
    QObject::disconnect(_listening);
    _model = m;
    // The tab moving notifies the model too.
    if (_model) _listening = _model->listen(this, [this] { refreshItems(); });
  }
  std::vector<menu::DTMenuItem> items;
  const int current = m && m->tabController() ? m->tabController()->index() : (m ? m->currentTabIndex() : -1);
  const auto groups = WatchStocksViewModel::getGroupList();
  for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
    const WatchlistGroup& g = groups[static_cast<std::size_t>(i)];
    menu::DTMenuItem item;
    item.title = g.groupName() + QStringLiteral("(%1)").arg(g.count);
    item.isSelect = i == current;
    item.willCloseDialog = true;
    item.onItemTap = [m = QPointer<WatchStocksViewModel>(m), i] {
      if (m) m->updateTabIndex(i);
    };
    items.push_back(std::move(item));
  }
  _trigger->setItems(std::move(items));
  setObjectName(QStringLiteral("open_group_index_%1").arg(m ? m->currentTabIndex() : 0));
}

bool GroupOpenButton::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
      refreshItems();
      break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
      _trigger->update();
      for (QWidget* child : _trigger->findChildren<QWidget*>()) child->update();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

}  // namespace qorvi::module::watchlist
