// The quote centre's detail pane: the selected fund's web page kept at the
// bottom, and over it the embedded detail of the selected stock (nothing
// while a fund is selected, so its page shows through).
#pragma once

#include "app/module/utils/webview/value_keep_container.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::webview {
class ValueKeepContainer;
}

namespace qorvi::module::main {

class QuoteIndexViewModel;

class MixedDetail final : public QWidget {
  Q_OBJECT

public:
  explicit MixedDetail(QuoteIndexViewModel& model, QWidget* parent = nullptr);

  // Follows the view model's selection.
  void rebuild();

  // The fund page layer; null before the first fund.
  [[nodiscard]] webview::ValueKeepContainer* fundLayer() const { return _fund; }
  // The stock detail over it; null while a fund is selected.
  [[nodiscard]] QWidget* stockLayer() const { return _stock; }
  // The address the fund layer shows ("" before the first fund).
  [[nodiscard]] QString fundAddress() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QuoteIndexViewModel& _model;
  QPointer<webview::ValueKeepContainer> _fund;
  QPointer<QWidget> _stock;
  QString _fundSymbol;
  QString _stockSymbol;
  quint64 _stockKey = 0;
};

}  // namespace qorvi::module::main
