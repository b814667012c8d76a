// The company-data window's header: the security's name (one line, at most
// 400 px), its price, the rise or fall arrow when it changed, the change and
// the change rate, all but the name in the rise/fall colour. It shows the
// quote the window was aimed with; it does not follow live quotes.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QWidget>

namespace qorvi::module::quotes {

class StockInfoWidget final : public QWidget {
  Q_OBJECT

public:
  struct Parts {
    QString name;
    QString price;
    // 0 without an arrow.
    char32_t arrow = 0;
    QString change;
    QString changeRate;
    QColor color;
  };

  explicit StockInfoWidget(quote::QuoteModel quote, QWidget* parent = nullptr);

  [[nodiscard]] const quote::QuoteModel& quote() const { return _quote; }
  [[nodiscard]] Parts parts() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  quote::QuoteModel _quote;
};

}  // namespace qorvi::module::quotes
