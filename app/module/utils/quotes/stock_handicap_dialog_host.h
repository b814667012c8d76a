// The page of the "/main2/stockHandicap" dialog (the ticks and trade
// statistics of one security). The route table's module cannot reach the
// page's module, so the composition root binds the page's builder once per
// engine (app/root/shell/layer_binding.cpp).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module {

class StockHandicapDialogHost final {
public:
  StockHandicapDialogHost() = delete;

  using Builder = std::function<QWidget*(const QString& symbol, QWidget* parent)>;

  static constexpr int kWidth = 784;
  static constexpr int kHeight = 520;
  // Fixed, not localised.
  inline static const QString kTitle = QStringLiteral("逐笔明细");

  static void bind(Builder builder);
  [[nodiscard]] static bool isBound();
  // The page for `symbol`; null with no binding.
  [[nodiscard]] static QWidget* build(const QString& symbol, QWidget* parent);
};

}  // namespace qorvi::module
