#include "app/module/_main/pages/message/message_container.h"

#include "app/module/_main/pages/message/message_list.h"
#include "app/module/_main/pages/message/message_notification.h"
#include "app/module/_main/pages/message/message_view_model.h"
#include "app_theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>

namespace qorvi::module::main2 {

using providers::MessageCenterViewModel;

MessagePage::MessagePage(MessageViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _overview(new MessageNotification(model, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _overview->setFixedWidth(kOverviewWidth - 1);
  row->addWidget(_overview);
  auto* divider = new QFrame(this);
  divider->setFixedWidth(1);
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, theme::AppTheme::of(this).color().primaryDivider);
  divider->setPalette(palette);
  row->addWidget(divider);
  showCategory();
  model.store().category.listen(this, [this] { showCategory(); });
}

void MessagePage::showCategory() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (_list) {
    // Every category's page starts again: its first page is reloaded.
    row->removeWidget(_list);
    _list->hide();
    _list->deleteLater();
  }
  _list = new MessageList(_model.category(), _model.shared(), this);
  row->addWidget(_list, 1);
}

MessageContainer::MessageContainer(QWidget* parent)
    : QWidget(parent),
      _model(std::make_unique<MessageViewModel>(std::make_shared<MessageStore>(), MessageCenterViewModel::shared())) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new MessagePage(*_model, this);
  layout->addWidget(_page);
}

MessageContainer::~MessageContainer() {
  // The page's screens listen to the model: they go first.
  delete _page;
}

namespace {

// A route page owns its page state.
class OwnedOverview final : public QWidget {
public:
  explicit OwnedOverview(QWidget* parent)
      : QWidget(parent),
        _model(std::make_shared<MessageStore>(), MessageCenterViewModel::shared()),
        _overview(new MessageNotification(_model, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_overview);
  }
  ~OwnedOverview() override { delete _overview; }

private:
  MessageViewModel _model;
  MessageNotification* _overview;
};

}  // namespace

QWidget* messageNotificationPage(QWidget* parent) { return new OwnedOverview(parent); }

QWidget* messageListPage(providers::MsgCategory category, QWidget* parent) {
  return new MessageList(category, MessageCenterViewModel::shared(), parent);
}

MessageList* MessagePage::list() const { return _list; }

}  // namespace qorvi::module::main2
