// The asset summary card: "我的账户", the account number and the account
// type's badge in its title, and a scrolling body of the total-asset block
// over the money block, both following the card's view model. The refresh
// button brings the body back to the top (200 ms, linear) before it reloads.
// The card takes no part in linking.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/asset_detail/custom_asset_detail_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>

class QPropertyAnimation;
class QScrollArea;

namespace qorvi::module::custom {

class MyFund;
class TotalAsset;

// The title part: the label, the account number and the badge, painted.
class AssetCardTitle final : public QWidget {
  Q_OBJECT

public:
  explicit AssetCardTitle(CustomAssetDetailCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] QString accountText() const;
  [[nodiscard]] QString badgeText() const;
  // Empty without a current account.
  [[nodiscard]] QRectF badgeRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<CustomAssetDetailCardViewModel> _viewModel;
};

class AssetDetailBody final : public QWidget {
  Q_OBJECT

public:
  explicit AssetDetailBody(CustomAssetDetailCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] TotalAsset* totalAsset() const { return _total; }
  [[nodiscard]] MyFund* myFund() const { return _fund; }
  // Takes the view model's account, figures and masks into both blocks.
  void sync();

  // Animates the body to offset 0; completes when it is there.
  QCoro::Task<void> scrollToTop();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<CustomAssetDetailCardViewModel> _viewModel;
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  TotalAsset* _total = nullptr;
  MyFund* _fund = nullptr;
  QPointer<QPropertyAnimation> _animation;
};

class CustomAssetDetailCard final : public BaseCard<CustomAssetDetailCardViewModel> {
public:
  CustomAssetDetailCard(const ccview::CCCardConfig& config, std::shared_ptr<CustomAssetDetailCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  // Back to the top first, then the reload.
  QCoro::Task<void> refresh();

  [[nodiscard]] AssetDetailBody* body() const { return _body; }
  [[nodiscard]] AssetCardTitle* title() const { return _title; }

private:
  QPointer<AssetDetailBody> _body;
  QPointer<AssetCardTitle> _title;
};

[[nodiscard]] ccview::CCCardInfo::CardBuilder customAssetDetailCardBuilder();

}  // namespace qorvi::module::custom
