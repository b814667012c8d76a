// The page manager around a workspace's canvas pages: it keeps the page of
// each tab by tab id and carries their canvas events (a refused edit of a
// locked layout) to whoever listens: the tab bar in the main window, the lock
// tip of a card window.
#pragma once

#include "ccview/cc_view_event.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::ccview {
class CCCardController;
}

namespace qorvi::module::custom {

// What a tab's canvas page offers the page manager.
class CustomPageController {
public:
  virtual ~CustomPageController() = default;
  [[nodiscard]] virtual qint64 pageId() const = 0;
  [[nodiscard]] virtual std::shared_ptr<ccview::CCCardController> cardController() const = 0;
  // Sets the canvas's lock and stores it through the controller's listeners.
  virtual void changePageLocked(bool locked) = 0;
};

class PageManager {
public:
  virtual ~PageManager();

  // The nearest page manager at or above `context`, or null.
  [[nodiscard]] static PageManager* of(const QWidget* context);

  [[nodiscard]] streams::Subscription registerPageEvent(std::function<void(const ccview::CCViewEvent&)> callback);
  void publishPageEvent(const ccview::CCViewEvent& event);
  // A later page of the same id replaces the earlier.
  void bindPageController(qint64 pageId, CustomPageController* page);
  // Only `page`'s own entry goes (a newer page of the id stays).
  void unBindPageController(qint64 pageId, const CustomPageController* page = nullptr);
  [[nodiscard]] CustomPageController* getPageController(qint64 pageId) const;
  [[nodiscard]] int boundCount() const { return static_cast<int>(_pages.size()); }

protected:
  void disposePageManager();

private:
  streams::PublishSubject<ccview::CCViewEvent> _events;
  QHash<qint64, CustomPageController*> _pages;
};

class PageManagerContainer final : public QWidget, public PageManager {
  Q_OBJECT

public:
  using PageEventAction = std::function<void(QWidget& context, const ccview::CCViewEvent& event)>;

  // `child` is built with this container as its parent, so it finds the
  // manager above itself from its first moment.
  PageManagerContainer(const std::function<QWidget*(QWidget* parent)>& child, PageEventAction action,
                       QWidget* parent = nullptr);
  ~PageManagerContainer() override;

  [[nodiscard]] QWidget* child() const { return _child; }

private:
  PageEventAction _action;
  streams::Subscription _own;
  QPointer<QWidget> _child;
};

}  // namespace qorvi::module::custom
