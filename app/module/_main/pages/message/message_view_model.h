// The message-centre window's page state: the category shown (a new window
// starts at the account notices) and the choice of another one, which also
// tells every window, except for the order notices the shared state does not
// follow.
#pragma once

#include "app/providers/message_center/message_center_view_model.h"
#include "state/change_notifier.h"

#include <memory>

namespace qorvi::module::main2 {

class MessageStore final {
public:
  state::ValueNotifier<providers::MsgCategory> category{providers::MsgCategory::accountMsg};
};

class MessageViewModel final {
public:
  MessageViewModel(std::shared_ptr<MessageStore> store, providers::MessageCenterViewModel& shared);

  [[nodiscard]] MessageStore& store() const { return *_store; }
  [[nodiscard]] providers::MessageCenterViewModel& shared() const { return _shared; }
  [[nodiscard]] providers::MsgCategory category() const { return _store->category.value(); }
  [[nodiscard]] bool isAccount() const { return category() == providers::MsgCategory::accountMsg; }
  [[nodiscard]] bool isOrder() const { return category() == providers::MsgCategory::orderMsg; }
  [[nodiscard]] bool isSystem() const { return category() == providers::MsgCategory::systemMsg; }
  [[nodiscard]] bool isExtension() const { return category() == providers::MsgCategory::extensionMsg; }

  void setCategory(providers::MsgCategory category);

private:
  std::shared_ptr<MessageStore> _store;
  providers::MessageCenterViewModel& _shared;
};

}  // namespace qorvi::module::main2
