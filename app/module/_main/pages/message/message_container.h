// The message centre's screens: the window's root (`MessageContainer`, a page
// state on a fresh store), the page (the 280-px overview column with a divider
// beside the list of the chosen category, made anew on every change), and the
// category list pages the route table also opens.
#pragma once

#include "app/providers/message_center/message_center_view_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::module::main2 {

class MessageList;
class MessageNotification;
class MessageViewModel;

class MessagePage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kOverviewWidth = 280;

  explicit MessagePage(MessageViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] MessageNotification* overview() const { return _overview; }
  [[nodiscard]] MessageList* list() const;

private:
  void showCategory();

  MessageViewModel& _model;
  MessageNotification* _overview;
  QPointer<MessageList> _list;
};

class MessageContainer final : public QWidget {
  Q_OBJECT

public:
  explicit MessageContainer(QWidget* parent = nullptr);
  ~MessageContainer() override;

  [[nodiscard]] MessageViewModel& viewModel() const { return *_model; }
  [[nodiscard]] MessagePage* page() const { return _page; }

private:
  std::unique_ptr<MessageViewModel> _model;
  MessagePage* _page;
};

// The route pages: the overview alone, or one category's list.
[[nodiscard]] QWidget* messageNotificationPage(QWidget* parent);
[[nodiscard]] QWidget* messageListPage(providers::MsgCategory category, QWidget* parent);

}  // namespace qorvi::module::main2
