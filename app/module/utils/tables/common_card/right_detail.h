// The right-hand area of the news and assets pages for the current security:
// the self-select page's stock detail column for a stock (or no security),
// the fund's detail page without earnings for a fund. The stock column
// belongs to the self-select page, above this area: it registers its
// builder here; until it does, the area shows the empty view.
#pragma once

#include "state/watch.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module {

class RightDetail final : public QWidget {
  Q_OBJECT

public:
  using StockDetailBuilder = std::function<QWidget*(QWidget* parent)>;

  explicit RightDetail(QWidget* parent = nullptr);

  // Installs the builder of the stock detail column (null removes it).
  static void setStockDetailBuilder(StockDetailBuilder builder);
  [[nodiscard]] static bool hasStockDetailBuilder();

  // Whether the fund page shows now, and for which address.
  [[nodiscard]] bool showsFund() const { return _fund; }
  [[nodiscard]] QString fundUrl() const;
  [[nodiscard]] QWidget* content() const { return _content; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void follow(const QString& symbol);

  bool _fund = false;
  bool _built = false;
  QString _symbol;
  QPointer<QWidget> _content;
  state::WatchHandle _currentWatch;
};

}  // namespace qorvi::module
