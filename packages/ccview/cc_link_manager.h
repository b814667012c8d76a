// Link groups of one canvas. Cards of one group (1 to 9; 0 is no group) follow
// each other's security: a card publishes to its group, every card of the
// group that listens to that kind receives it, and the hub remembers the
// group's last event of each kind for cards that join later.
//
// The hub holds its listeners weakly: a listener destroyed while registered
// is dropped and never called, and a delivery walks a copy of the group so a
// listener may leave, close its card or change groups inside onEvent.
#pragma once

#include "ccview/cc_link_event.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace qorvi::ccview {

class CCLinkListener {
public:
  virtual ~CCLinkListener() = default;
  [[nodiscard]] virtual CCLinkTypes listenTypes() const = 0;
  virtual void onEvent(const CCLinkEvent& event) = 0;
  // The object whose destruction ends the registration (a frame); null for none.
  [[nodiscard]] virtual QObject* linkLifetime() const { return nullptr; }
};

class CCLinkPublisher {
public:
  virtual ~CCLinkPublisher() = default;
  [[nodiscard]] virtual CCLinkTypes publishTypes() const = 0;
  // The publisher's current event of a kind (the symbol it shows), or null.
  [[nodiscard]] virtual std::shared_ptr<const CCLinkEvent> currentEvent(CCLinkEventType type) const = 0;
};

// Undoes one registration.
using CCLinkRemover = std::function<void()>;

class CCLinkManager final {
public:
  CCLinkManager() = default;
  CCLinkManager(const CCLinkManager&) = delete;
  CCLinkManager& operator=(const CCLinkManager&) = delete;

  // Appends `listener` to `group` (not searched first) and hands it the
  // group's remembered events of the kinds it listens to, before returning.
  // Nothing for a group below 1.
  CCLinkRemover addLinkListener(int group, CCLinkListener& listener);
  // Removes the first registration of `listener` in `group`; a group left
  // without listeners forgets its remembered events.
  void removeLinkListener(int group, const CCLinkListener& listener);
  // Takes `listener` out of every group (it is going away).
  void forget(const CCLinkListener& listener);
  // For each kind the publisher publishes and the group has no event of:
  // publishes the publisher's current event of that kind.
  void initPublish(int group, const CCLinkPublisher& publisher);
  // Delivers to the group's listeners of the event's kind in registration
  // order, then remembers it. A symbol forgets the group's remembered price:
  // a price clicked for one security must not reach a card that joins after
  // the group moved on. Nothing for a group below 1.
  void publish(int group, const std::shared_ptr<const CCLinkEvent>& event);

  [[nodiscard]] std::size_t listenerCount(int group) const;
  [[nodiscard]] std::shared_ptr<const CCLinkEvent> lastEvent(int group, CCLinkEventType type) const;

  // The hub of the nearest canvas at or above `context`, or null.
  [[nodiscard]] static CCLinkManager* of(const QWidget* context);
  // A card's way to publish: its frame publishes to the card's group when the
  // card publishes that kind.
  static void publishEvent(const QWidget* context, const std::shared_ptr<const CCLinkEvent>& event);
  // removeListener (old), then addListener (next).
  static void updateGroup(const QWidget* context, int old, int next);
  // With the frame and the hub of `context`: initPublish, then addLinkListener.
  static void addListener(const QWidget* context, int group);
  static void removeListener(const QWidget* context, int group);

private:
  struct Entry {
    CCLinkListener* listener = nullptr;
    QPointer<QObject> lifetime;
    bool guarded = false;
    std::uint64_t serial = 0;

    [[nodiscard]] bool alive() const { return !guarded || !lifetime.isNull(); }
  };
  struct Group {
    std::vector<Entry> listeners;
    std::array<std::shared_ptr<const CCLinkEvent>, 2> last{};
  };

  [[nodiscard]] bool stillListening(int group, std::uint64_t serial) const;
  void removeAt(std::map<int, Group>::iterator group, std::vector<Entry>::iterator entry);

  std::map<int, Group> _groups;
  std::uint64_t _nextSerial = 1;
};

// A card frame's roles: it publishes and listens on its card's behalf.
class CCLinker : public CCLinkListener, public CCLinkPublisher {
public:
  // The nearest frame at or above `context`, or null.
  [[nodiscard]] static CCLinker* of(const QWidget* context);

  // The group the card is in now.
  [[nodiscard]] virtual int linkGroup() const = 0;

  // initPublish, then addListener.
  void register_(const QWidget* context, int group);
  void initPublish(const QWidget* context, int group);
  void addListener(const QWidget* context, int group);
  // Publishes to the card's group when the card publishes that kind.
  void publish(const QWidget* context, const std::shared_ptr<const CCLinkEvent>& event);
  // Leaves the group the card is in at this moment.
  virtual void disposeListener();

protected:
  CCLinkRemover linkRemover;
};

}  // namespace qorvi::ccview
