// The base of every workspace card type: the card holds its view model, offers
// it (with its refresh registry, and under every card host interface it
// implements) to the card's widgets, hands the view model's record changes
// to the canvas, and keeps the view model's link group whatever record the
// canvas gives it.
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/utils/custom/card_hosts.h"
#include "ccview/cc_card.h"
#include "state/provider_scope.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <type_traits>

namespace qorvi::module::custom {

// The card's widget around the frame's column: its background and a pop-up
// slot of its own, so pop-ups a card opens in its nearest overlay (a search
// list) stay inside the card.
class CardContainer final : public QWidget {
  Q_OBJECT

public:
  explicit CardContainer(QWidget* parent);

  // The column inside the card's pop-up slot.
  void setColumn(const ccview::CCCard::ColumnBuilder& column);
  [[nodiscard]] QWidget* overlayHost() const { return _overlay; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* _overlay = nullptr;
};

template <class VM>
class BaseCard : public ccview::CCCard {
  static_assert(std::is_base_of_v<CardViewModel, VM>, "a card's view model is a CardViewModel");

public:
  BaseCard(const ccview::CCCardConfig& config, std::shared_ptr<VM> viewModel)
      : CCCard(config), _viewModel(std::move(viewModel)) {}

  [[nodiscard]] VM& viewModel() const { return *_viewModel; }

  [[nodiscard]] const ccview::CCCardConfig& liveConfig() const override { return _viewModel->config(); }
  [[nodiscard]] int linkGroup() const override { return _viewModel->groupId(); }

  // Every record change of the view model goes to the canvas's controller.
  void init(QWidget* context) override {
    QPointer<QWidget> where = context;
    _records = _viewModel->recordStream().listen([this, where](const CardRecordChange& change) {
      if (where) updateConfig(where, change.config, change.rebuild);
    });
  }

  void dispose() override {
    _records.cancel();
    _viewModel->dispose();
  }

  void onConfigChanged(const ccview::CCCardConfig& config) override {
    _viewModel->onConfigChanged(config);
    CCCard::onConfigChanged(_viewModel->config());
  }

  [[nodiscard]] QWidget* buildContainer(QWidget* parent, const ColumnBuilder& column) override {
    auto* container = new CardContainer(parent);
    offer(state::ProviderScope::of(container));
    container->setColumn(column);
    return container;
  }

protected:
  void offer(state::ProviderScope& scope) const {
    VM* vm = _viewModel.get();
    scope.provide<VM>(vm);
    if constexpr (!std::is_same_v<VM, CardViewModel>) scope.provide<CardViewModel>(vm);
    scope.provide<providers::RefreshProvider>(&vm->refreshProvider());
    if constexpr (std::is_base_of_v<HandicapCardHost, VM>) scope.provide<HandicapCardHost>(vm);
    if constexpr (std::is_base_of_v<TradePanelCardHost, VM>) scope.provide<TradePanelCardHost>(vm);
    if constexpr (std::is_base_of_v<OrderTableCardHost, VM>) scope.provide<OrderTableCardHost>(vm);
    if constexpr (std::is_base_of_v<PositionTableCardHost, VM>) scope.provide<PositionTableCardHost>(vm);
  }

private:
  std::shared_ptr<VM> _viewModel;
  streams::Subscription _records;
};

}  // namespace qorvi::module::custom
