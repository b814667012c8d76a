// The hot sectors page ("/hot-stock"): Hong Kong industries (type 0) or
// concepts (any other type) ranked by change rate, each with its leading
// stock. Its own title bar carries the back and search buttons.
//
// The page keeps its fixed red/green/grey, but swaps red and green when the
// user reverses the rise and fall colours, so a rise never reads as a fall.
#pragma once

#include "app/module/quotes/pages/hot_stock/plate_model.h"
#include "app/widgets/big_table/big_table2.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::module::quotes {

class PlatePageContent final : public QWidget {
  Q_OBJECT

public:
  PlatePageContent(PlateViewModel& viewModel, int type, QString title, QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  // The header's "涨跌幅": page 1 in the other order.
  void toggleSort();
  // The colour of a change rate on this page.
  [[nodiscard]] static QColor rateColour(std::optional<double> rate, bool reversed);
  [[nodiscard]] QString nameTitle() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QRect backRect() const { return QRect(8, 11, 22, 22); }
  [[nodiscard]] QRect searchRect() const { return QRect(width() - 30, 11, 22, 22); }

  PlateViewModel& _viewModel;
  int _type;
  QString _title;
  QPointer<big_table::BigTable2> _table;
  big_table::TableController _controller;
  bool _rebuildPending = false;
};

class PlatePage final : public QWidget {
  Q_OBJECT

public:
  PlatePage(int type, QString title, QWidget* parent = nullptr);
  [[nodiscard]] PlateViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] PlatePageContent* content() const { return _content; }

private:
  std::shared_ptr<PlateViewModel> _viewModel;
  PlatePageContent* _content = nullptr;
};

}  // namespace qorvi::module::quotes
