// The more-functions popup of the trade tab: every service entry in its
// group (股票, 资金, 账户) over the window's content, blurred once when the
// popup opens, under black at 62 %. It slides down from above in 200 ms;
// only "回到交易" closes it, so it stays under whatever an entry opens.
#pragma once

#include "app/module/utils/trade/entry/entry_collect.h"

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvi::module::main2 {

// One group: its title over the entries' round icons, wrapped into lines.
// A tap runs the entry with `context` (the popup).
[[nodiscard]] QWidget* renderRowList(QWidget* context, const QString& title, std::vector<module::trade::EntryItem> entries);

class TradeMorePopup final : public QWidget {
  Q_OBJECT

public:
  // `background`: the window's content, blurred here once.
  explicit TradeMorePopup(const QImage& background, QWidget* parent = nullptr);

  // Pushes the popup on the navigator of `context`, over a picture of its window.
  static void open(QWidget* context);

  [[nodiscard]] QRectF backRect() const;
  [[nodiscard]] const QImage& blurred() const { return _blurred; }
  [[nodiscard]] QWidget* column() const { return _column; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();

  QImage _blurred;
  QWidget* _scroll = nullptr;
  QWidget* _column = nullptr;
  QWidget* _back = nullptr;
};

// A Gaussian-like blur of `image` with standard deviation `sigma` (three
// box passes each way).
[[nodiscard]] QImage blurredImage(const QImage& image, qreal sigma);

}  // namespace qorvi::module::main2
