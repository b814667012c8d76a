// The real application in a sub-window, with one more method of the group
// "common" ("workspace_probe") through which the tests and the card window's
// bench read a child: its window (size, titles, when its first frame was
// painted), the card window's lock icon, lock tip and cards (window
// coordinates, for the pointer the tests drive), and this process's copy of
// the workspace. {"action": "moveCard", "tabId", "cardId", "x", "y"} moves a
// card through the child's store, as a drag's end does; {"action": "close"}
// closes the window as its close button does.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/locked_tips.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"
#include "ccview/cc_view_drag.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QTimer>
#include <QWindow>

namespace {

using namespace qorvi;
using namespace qorvi::module::custom;
using providers::custom::CustomManager;

// When the first frame of a top-level window had been painted (ms since the
// epoch): the turn after the first paint of a shown top level.
qint64 gFirstFrameMs = 0;

class FirstFrameWatch final : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (gFirstFrameMs == 0 && !_queued && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow() && widget->isVisible()) {
        _queued = true;
        QTimer::singleShot(0, qApp, [] { gFirstFrameMs = QDateTime::currentMSecsSinceEpoch(); });
      }
    }
    return false;
  }

private:
  bool _queued = false;
};

void watchFirstFrame() { qApp->installEventFilter(new FirstFrameWatch()); }
Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)

Json point(const QWidget* widget, QPointF local) {
  const QPoint at = widget->mapTo(widget->window(), local.toPoint());
  return Json{{"x", at.x()}, {"y", at.y()}};
}

Json rectOf(const QWidget* widget) {
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  return Json{{"x", at.x()}, {"y", at.y()}, {"width", widget->width()}, {"height", widget->height()}};
}

QWidget* shownWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowType() == Qt::Window) return top;
  }
  return nullptr;
}

Json cardsOf(qint64 tabId) {
  Json out = Json::array();
  if (const auto page = CustomManager::shared().getCustomInfoByTabId(tabId)) {
    for (const auto& c : page->cardsInfo) {
      out.push_back(Json{{"id", c.id.toStdString()}, {"x", c.x}, {"y", c.y}, {"width", c.width}, {"height", c.height}});
    }
  }
  return out;
}

Json state() {
  Json out = Json::object();
  out["firstFrameMs"] = gFirstFrameMs;
  QWidget* window = shownWindow();
  if (window == nullptr) return out;
  out["window"] = Json{{"id", std::to_string(window->winId())},
                       {"width", window->width()},
                       {"height", window->height()},
                       {"minWidth", window->minimumWidth()},
                       {"minHeight", window->minimumHeight()},
                       {"nativeTitle", window->windowTitle().toStdString()}};
  Json tabs = Json::array();
  for (const auto& page : CustomManager::shared().data().tabList()) tabs.push_back(page.id());
  out["tabs"] = tabs;
  auto* content = window->findChild<CustomContentContainer*>();
  if (content == nullptr) return out;
  out["tabId"] = content->pageId();
  out["storeCards"] = cardsOf(content->pageId());
  if (auto* lock = window->findChild<QWidget*>(QStringLiteral("ccWindowLock")); lock != nullptr && lock->isVisible()) {
    out["lock"] = rectOf(lock);
  }
  Json cards = Json::array();
  if (CustomContentPage* page = content->page(); page != nullptr && page->canvas() != nullptr) {
    for (auto* card : page->canvas()->findChildren<ccview::CCViewContainer*>()) {
      Json c = rectOf(card);
      if (auto* drag = card->findChild<ccview::CCViewDrag*>()) {
        // The middle of the title row, clear of its buttons at the right.
        c["grip"] = point(drag, QPointF(drag->width() / 2.0, drag->height() / 2.0));
        c["gripWidget"] = drag->childAt(drag->width() / 2, drag->height() / 2) != nullptr
                              ? drag->childAt(drag->width() / 2, drag->height() / 2)->metaObject()->className()
                              : "";
      }
      cards.push_back(c);
    }
  }
  out["cards"] = cards;
  Json tips = Json::array();
  for (auto* tip : window->findChildren<LockTipView*>()) {
    if (!tip->isVisible()) continue;
    tips.push_back(Json{{"text", tip->text().toStdString()},
                        {"x", tip->mapTo(window, tip->tipRect().topLeft().toPoint()).x()},
                        {"y", tip->mapTo(window, tip->tipRect().topLeft().toPoint()).y()}});
  }
  out["tips"] = tips;
  out["pointerAt"] = [] {
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    return std::string(under != nullptr ? under->metaObject()->className() : "");
  }();
  return out;
}

Json moveCard(const Json& data) {
  const qint64 tabId = data.value("tabId", qint64{0});
  auto page = CustomManager::shared().getCustomInfoByTabId(tabId);
  if (!page) return Json{{"moved", false}};
  auto cards = page->cardsInfo;
  bool moved = false;
  for (auto& c : cards) {
    if (c.id.toStdString() != data.value("cardId", std::string())) continue;
    c.x = data.value("x", 0.0);
    c.y = data.value("y", 0.0);
    moved = true;
  }
  if (moved) {
    CustomManager::shared().updateTabConfigs(tabId, cards, page->tabInfo.ccLayoutConfig);
    if (auto controller = CustomManager::shared().getPageController(tabId)) {
      controller->updateConfigs(cards, page->tabInfo.ccLayoutConfig);
    }
  }
  return Json{{"moved", moved}};
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "moveCard") co_return moveCard(data);
  if (action == "close") {
    // As the title row's close button does, after this answer has gone.
    if (QWidget* window = shownWindow()) QTimer::singleShot(50, window, [window] { window->close(); });
    co_return Json{{"closing", true}};
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("workspace_probe"), &probe);
  });
}
