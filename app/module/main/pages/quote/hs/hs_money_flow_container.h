// The mainland overview's "资金概况" block: its own money-flow view model
// (started when made), a header whose refresh shows while the pointer is over
// the block, and the money-flow page in the refresh group "quote/hs". The
// whole block also answers the refreshes of every group.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

class MoneyFlowPage;
class MoneyFlowViewModel;

class HSMoneyFlowContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HSMoneyFlowContainer(QWidget* parent = nullptr);

  [[nodiscard]] MoneyFlowViewModel& model() const { return *_model; }
  [[nodiscard]] MoneyFlowPage* page() const;
  [[nodiscard]] ui::TitlePanel* panel() const;

private:
  MoneyFlowViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
