// How a panel serves the workspace card it sits in. A card's view model
// implements the interface of its kind and offers itself under it to the
// card's widgets; a panel that finds one above it is "in a card" and reads
// and changes the card's settings through it (which stores them with the
// layout). Panels publish to the card's link group directly with
// ccview::CCLinkManager::publishEvent.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/core/profile/app_profile.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace qorvi::module {

// An order-book card (horizontal or vertical).
class HandicapCardHost {
public:
  virtual ~HandicapCardHost();
  [[nodiscard]] virtual core::HandicapType handicapType() const = 0;
  // The depth the book shows: the horizontal card's chosen level, the
  // vertical card's permitted one.
  [[nodiscard]] virtual profile::Level depthLevel() const = 0;
  virtual void updateLevel(QWidget* context, profile::Level level) = 0;
  // A price row was tapped (0 for a row without price) …
  virtual void setClickedPrice(double price) = 0;
  // … and is published to the card's group with the book's security.
  virtual void publishClickedPrice(QWidget* context) = 0;
};

// The trade panel card around an order-entry panel.
class TradePanelCardHost {
public:
  virtual ~TradePanelCardHost();
  // The name of the application action that reloads the panel.
  [[nodiscard]] virtual QString actionId() const = 0;
  [[nodiscard]] virtual core::CurrencyType currency() const = 0;
  // The user picked a security in the panel's own search.
  virtual void updateAssetId(QWidget* context, const QString& symbol) = 0;
  virtual void switchCurrency(QWidget* context, core::CurrencyType currency) = 0;
};

// Today's and past orders cards: the order table's filters.
class OrderTableCardHost {
public:
  virtual ~OrderTableCardHost();
  // Indexes of the table's side, status and date-range lists (0 when unset).
  [[nodiscard]] virtual int selectDirect() const = 0;
  [[nodiscard]] virtual int selectStatus() const = 0;
  [[nodiscard]] virtual int selectDate() const = 0;
  // The custom range.
  [[nodiscard]] virtual QDateTime startDate() const = 0;
  [[nodiscard]] virtual QDateTime endDate() const = 0;
  virtual void changeDirectItem(int index) = 0;
  virtual void changeStatusItem(int index) = 0;
  virtual void changeDateItem(int index) = 0;
  virtual void changeStartDate(const QDateTime& date) = 0;
  virtual void changeEndDate(const QDateTime& date) = 0;
  // The security of a tapped order.
  virtual void updateAssetId(QWidget* context, const QString& symbol) = 0;
};

// The positions card: the table's market filter.
class PositionTableCardHost {
public:
  virtual ~PositionTableCardHost();
  [[nodiscard]] virtual int selectValue() const = 0;
  virtual void changeSelectItem(int index) = 0;
  // The security of a tapped position.
  virtual void updateAssetId(QWidget* context, const QString& symbol) = 0;
};

}  // namespace qorvi::module
