// A developer page for the quote fetchers and cache: five Hong Kong quotes in
// a big table and the order book of the first one. It is a socket observer
// with a snapshot subscription for the same symbols, but it never registers
// itself: only a caller that registers it gets pushes to it.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/quote/socket/socket_observer.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace qorvi::big_table {
class BigTable;
}

namespace qorvi::module::example {

class QuoteDemo final : public QWidget, public quote::SocketObserver {
  Q_OBJECT

public:
  explicit QuoteDemo(QWidget* parent = nullptr);

  [[nodiscard]] static QStringList symbols();
  // The table's rows as shown (column key → text).
  [[nodiscard]] static QVariantMap row(const quote::QuoteModel& model);

  [[nodiscard]] std::vector<quote::Subscriber> subscriptions() const override;
  void onQuoteChanged(const quote::Dispatcher& dispatcher) override;

  void fetchQuotes();
  void fetchOrderBook();
  // "price  volume" texts of the ten bid or ask rows.
  [[nodiscard]] QStringList levelTexts(bool bid) const;
  [[nodiscard]] big_table::BigTable* table() const { return _table; }
  [[nodiscard]] QPushButton* quotesButton() const { return _quotes; }
  [[nodiscard]] QPushButton* orderButton() const { return _order; }

Q_SIGNALS:
  void rebuilt();

private:
  void rebuild();

  std::vector<quote::QuoteModelPtr> _models;
  QPushButton* _quotes;
  QPushButton* _order;
  big_table::BigTable* _table;
  std::vector<std::pair<QLabel*, QLabel*>> _bidRows;
  std::vector<std::pair<QLabel*, QLabel*>> _askRows;
};

}  // namespace qorvi::module::example
