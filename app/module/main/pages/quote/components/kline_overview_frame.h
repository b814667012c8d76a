// An index card in its 1-px divider-coloured border, as the index panels
// place their cards.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class KLineOverviewFrame final : public QWidget {
  Q_OBJECT

public:
  explicit KLineOverviewFrame(QWidget* card, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* card() const { return _card; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* _card;
};

}  // namespace qorvi::module::main
