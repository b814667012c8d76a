// The clock card: the date and time of one market zone in large digits, the
// zone chosen from its title. It takes no part in linking and has no
// refresh button.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/clock/clock_card_view_model.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::custom {

// The body: the date above hour, minute and second, each number in a box of
// its own width so the digits do not shift.
class ClockCardBody final : public QWidget {
  Q_OBJECT

public:
  explicit ClockCardBody(ClockCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] int paints() const { return _paints; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<ClockCardViewModel> _viewModel;
  int _paints = 0;
};

class ClockCard final : public BaseCard<ClockCardViewModel>, public ccview::EventPublishProvider {
public:
  ClockCard(const ccview::CCCardConfig& config, std::shared_ptr<ClockCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;
  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return EventPublishProvider::publishTypes(); }
};

}  // namespace qorvi::module::custom
