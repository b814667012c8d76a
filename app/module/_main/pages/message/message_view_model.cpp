#include "app/module/_main/pages/message/message_view_model.h"

namespace qorvi::module::main2 {

MessageViewModel::MessageViewModel(std::shared_ptr<MessageStore> store, providers::MessageCenterViewModel& shared)
    : _store(std::move(store)), _shared(shared) {}

void MessageViewModel::setCategory(providers::MsgCategory category) {
  _store->category.setValue(category);
  // The shared state has no place for the order notices.
  if (category != providers::MsgCategory::orderMsg) _shared.setCurrentCategory(category);
}

}  // namespace qorvi::module::main2
