// The stock column of the self-select page's right pane (and of the news and
// assets pages' right detail): 372 wide with a divider at its left, the
// embedded security detail of the current security. A new selection key
// builds the detail afresh; the same key keeps it with its inner state.
#pragma once

#include "state/watch.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::quotes {

class RightStockDetail final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 372;

  // `showKLine`: whether the embedded detail draws its own small K-line.
  explicit RightStockDetail(bool showKLine, QWidget* parent = nullptr);

  [[nodiscard]] bool showKLine() const { return _showKLine; }
  [[nodiscard]] QWidget* detail() const { return _detail; }
  [[nodiscard]] int builds() const { return _builds; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();

  bool _showKLine;
  bool _built = false;
  quint64 _key = 0;
  int _builds = 0;
  QPointer<QWidget> _detail;
  state::WatchHandle _currentWatch;
};

}  // namespace qorvi::module::quotes
