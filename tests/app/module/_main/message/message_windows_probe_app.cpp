// The real application in a sub-window, with one more method of the group
// "common" ("message_probe") through which the tests read the message-centre
// window (its overview, its list and this window's copy of the shared state)
// and tap a category as the user would.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/_main/pages/message/message_card.h"
#include "app/module/_main/pages/message/message_container.h"
#include "app/module/_main/pages/message/message_list.h"
#include "app/module/_main/pages/message/message_notification.h"
#include "app/module/_main/pages/message/message_view_model.h"
#include "app/providers/message_center/message_center_view_model.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using namespace qorvi;
using namespace qorvi::module::main2;
using providers::MessageCenterViewModel;
using providers::MsgCategory;

constexpr MsgCategory kCategories[] = {MsgCategory::systemMsg, MsgCategory::accountMsg, MsgCategory::orderMsg,
                                       MsgCategory::extensionMsg};

MessageContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<MessageContainer*>()) return found;
  }
  return nullptr;
}

// Keyed by the category's index: the overview's item and the shared copy.
Json state() {
  Json out = Json::object();
  const MessageCenterViewModel& shared = MessageCenterViewModel::shared();
  Json items = Json::object();
  Json copy = Json::object();
  MessageContainer* root = container();
  for (MsgCategory c : kCategories) {
    const std::string key = std::to_string(static_cast<int>(c));
    const MessageCenterViewModel::Category& values = shared.category(c);
    copy[key] = Json{{"count", values.count}, {"text", values.text.toStdString()}, {"noContext", values.noContext}};
    if (root == nullptr || root->page() == nullptr) continue;
    if (MessageNotificationItem* item = root->page()->overview()->item(c)) {
      items[key] = Json{{"count", item->count()},
                        {"text", item->text().toStdString()},
                        {"time", item->timeText().toStdString()},
                        {"enabled", item->isEnabled()},
                        {"selected", item->selected()}};
    }
  }
  out["shared"] = copy;
  out["items"] = items;
  out["currentCategory"] = static_cast<int>(providers::currentMessageCategoryNotifier().value());
  if (root != nullptr) {
    const QWidget* window = root->window();
    out["window"] = Json{{"width", window->width()},
                         {"height", window->height()},
                         {"fixed", window->minimumSize() == window->maximumSize()}};
  }
  if (root != nullptr && root->page() != nullptr) {
    out["category"] = static_cast<int>(root->viewModel().category());
    if (MessageList* list = root->page()->list()) {
      out["listCategory"] = static_cast<int>(list->category());
      out["listStatus"] = static_cast<int>(list->status());
      Json titles = Json::array();
      for (const MessageCardLayout* card : list->cards()) titles.push_back(card->title().toStdString());
      out["cards"] = titles;
    }
  }
  return out;
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.value("action", std::string("state"));
  if (action == "tap") {
    // A click on a category's row of the overview.
    MessageContainer* root = container();
    const int index = data.value("index", -1);
    if (root != nullptr && root->page() != nullptr && index >= 0 && index <= 3) {
      if (MessageNotificationItem* item = root->page()->overview()->item(static_cast<MsgCategory>(index))) {
        const QPointF at = item->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, item->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, item->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(item, &press);
        QCoreApplication::sendEvent(item, &release);
      }
    }
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("message_probe"), &probe);
  });
}
