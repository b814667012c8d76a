// The model of one canvas: its card records in insertion order, its canvas
// record (offset, lock), the front-most stacking value, the listeners that
// store every change, and the stream of view events (a refused edit on a
// locked canvas). Cards, frames, the canvas and the workspace change a canvas
// only through it.
//
// Records of a type this build cannot show stay in their place: they are not
// drawn and not counted for the front-most value, and they are exported
// unchanged, so a layout saved by another build keeps its cards.
//
// Owned through a shared_ptr by the tab's page and the workspace store; the
// canvas and its frames hold it weakly.
#pragma once

#include "ccview/cc_card_config.h"
#include "ccview/cc_layout_config.h"
#include "ccview/cc_magnet.h"
#include "ccview/cc_view_event.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ccview {

class CCCardManager;
class CCLayout;

class CCCardController final : public std::enable_shared_from_this<CCCardController> {
public:
  using ConfigListener = std::function<void(const std::vector<CCCardConfig>& configs, const CCLayoutConfig& layout)>;

  CCCardController(std::vector<CCCardConfig> configs, CCLayoutConfig layout);
  CCCardController(std::vector<CCCardConfig> configs, CCLayoutConfig layout, const CCCardManager& registry);
  ~CCCardController();
  CCCardController(const CCCardController&) = delete;
  CCCardController& operator=(const CCCardController&) = delete;

  [[nodiscard]] const CCLayoutConfig& ccLayoutConfig() const { return _layout; }
  // Every record, in map order (those not shown included).
  [[nodiscard]] const std::vector<CCCardConfig>& configs() const { return _configs; }
  [[nodiscard]] const CCCardConfig* find(const QString& id) const;
  // Whether the canvas draws the record (its type can be built here).
  [[nodiscard]] bool isShown(const QString& id) const;
  // The stacking value of the front card: a card is focused when its zIndex equals it.
  [[nodiscard]] int maxZIndex() const { return _maxZIndex; }

  // Replaces every record and the canvas record; tells no listener.
  void updateConfigs(std::vector<CCCardConfig> configs, CCLayoutConfig layout);
  // Stores the record under its id (a card with that id is replaced in its
  // place). False, after one LockedEvent, on a locked canvas.
  bool add(CCCardConfig config);
  // False, after one LockedEvent, on a locked canvas; false for an absent id.
  bool remove(const QString& id);
  // True, after sending a LockedEvent (unless the stream is closed), while
  // the canvas is locked.
  bool checkIsLocked();
  // Stores the record and tells the listeners; `refreshZIndex` recomputes the
  // front-most value, `rebuild` rebuilds the canvas. No lock check: moves are
  // refused when they start.
  void onConfigChange(const CCCardConfig& config, bool rebuild = false, bool refreshZIndex = false);
  // Takes the canvas record (the lock) and tells the listeners.
  void onLayoutConfigChange(const CCLayoutConfig& layout);
  // Raises the front-most value by one: no card stays focused.
  void loseFocusAnyone();
  [[nodiscard]] std::vector<CCCardConfig> exportConfigs() const { return _configs; }

  // The shift that snaps `moving` (the card `id`) onto the canvas edges or
  // the first other card in map order; nothing when none is near.
  [[nodiscard]] std::optional<QPointF> inMagnet(const QString& id, CCMagnetMatchType match, const QRectF& moving,
                                                const QRectF& canvas) const;

  // `id`, or `id` with the first free "_<n>" suffix when a card has that id.
  [[nodiscard]] QString freeId(const QString& id) const;
  // A new card of `type` at (x, y) in front of every other, with an id no
  // card of the canvas has; nothing for a type that is not registered.
  [[nodiscard]] std::optional<CCCardConfig> newCardConfig(const QString& type, double x, double y) const;

  // Told of every stored change, in registration order, with the records in
  // map order. A listener must not add or remove listeners while called.
  [[nodiscard]] streams::Subscription addConfigListener(ConfigListener listener);
  [[nodiscard]] std::size_t configListenerCount() const { return _listeners->size(); }

  // The view events, made on first use.
  [[nodiscard]] streams::PublishSubject<CCViewEvent>& eventPublishSubject();
  [[nodiscard]] streams::Subscription addEventListener(std::function<void(const CCViewEvent&)> listener);

  // Closes the event stream, drops the listeners and the canvas.
  void dispose();

  // The canvas showing this controller; the last one to attach wins.
  void attach(CCLayout* canvas);
  void detach(const CCLayout* canvas);
  [[nodiscard]] CCLayout* layoutState() const { return _canvas.data(); }

private:
  void fill(std::vector<CCCardConfig> configs);
  void store(const CCCardConfig& config);
  void refreshMaxZIndex();
  void notifyListeners();
  void rebuildCanvas();
  [[nodiscard]] bool canShow(const CCCardConfig& config) const;

  const CCCardManager& _registry;
  CCLayoutConfig _layout;
  std::vector<CCCardConfig> _configs;
  std::vector<bool> _shown;
  QHash<QString, int> _index;
  QPointer<CCLayout> _canvas;
  using Listeners = std::vector<std::pair<std::uint64_t, ConfigListener>>;
  // Shared with the subscriptions, which may outlive the controller.
  std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
  std::uint64_t _nextListener = 1;
  std::unique_ptr<streams::PublishSubject<CCViewEvent>> _events;
  int _maxZIndex = 0;
};

}  // namespace qorvi::ccview
