// A card placed on a canvas, as the layout engine sees it. The frame asks it
// for its title bar and content, starts it after its first frame, hands it
// every new record, and links it to its group. Card types derive from the
// workspace's base card; the engine knows only this face.
#pragma once

#include "ccview/cc_card_config.h"
#include "ccview/cc_link_event.h"

#include <functional>
#include <memory>

class QWidget;

namespace qorvi::ccview {

class CCCard {
public:
  // Builds the frame's column (title bar above content) as a child of `parent`.
  using ColumnBuilder = std::function<QWidget*(QWidget* parent)>;

  explicit CCCard(CCCardConfig config) : _config(std::move(config)) {}
  virtual ~CCCard();
  CCCard(const CCCard&) = delete;
  CCCard& operator=(const CCCard&) = delete;

  // The record as the canvas last gave it.
  [[nodiscard]] const CCCardConfig& config() const { return _config; }
  // The canvas's fresh copy of the record, before the frame compares it with
  // its own (it tells the card through onConfigChanged when they differ).
  void takeCanvasConfig(CCCardConfig config) { _config = std::move(config); }

  // The record the card works on now, with the data and link group the card
  // itself may have changed since the canvas last gave it one.
  [[nodiscard]] virtual const CCCardConfig& liveConfig() const { return _config; }
  // The card's link group (a card's own choice survives records from the canvas).
  [[nodiscard]] virtual int linkGroup() const { return liveConfig().groupId; }

  // Once, after the frame's first frame; `context` is the frame.
  virtual void init(QWidget* context);
  virtual void dispose();
  // A new record from the canvas (a move, a resize, a rebuild).
  virtual void onConfigChanged(const CCCardConfig& config);
  // Stores a record in the canvas's controller; nothing outside a canvas.
  void updateConfig(const QWidget* context, const CCCardConfig& config, bool rebuild = false);

  [[nodiscard]] virtual QWidget* buildTitleBar(QWidget* parent) = 0;
  [[nodiscard]] virtual QWidget* buildContent(QWidget* parent) = 0;
  // Wraps the frame's column: the base card offers its view model to the
  // column's widgets here. By default the column itself.
  [[nodiscard]] virtual QWidget* buildContainer(QWidget* parent, const ColumnBuilder& column);

  [[nodiscard]] virtual CCLinkTypes publishTypes() const { return {}; }
  [[nodiscard]] virtual CCLinkTypes listenTypes() const { return {}; }
  [[nodiscard]] virtual std::shared_ptr<const CCLinkEvent> currentEvent(CCLinkEventType /*type*/) const {
    return nullptr;
  }
  virtual void onEvent(const CCLinkEvent& /*event*/) {}

protected:
  CCCardConfig _config;
};

// The role of a card that publishes nothing, so it never seeds a group.
class EventPublishProvider {
public:
  [[nodiscard]] static CCLinkTypes publishTypes() { return {}; }
};

}  // namespace qorvi::ccview
