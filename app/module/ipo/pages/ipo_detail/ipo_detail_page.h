// The IPO detail page of one new listing: the header with the timeline, a
// pinned tab bar over the subscription, finance, notice, news and company
// summary panes (the notice and news panes only when not embedded in the
// security detail page), and the bottom bar with the subscribe button and the
// watchlist toggle. Every pane is built with the page; only the selected one
// shows, and each loads its own data.
//
// Route "/ipo/ipo_detail" builds it with `isEmbedded` false; the security
// detail container embeds it for a Hong Kong security that is not listed yet.
#pragma once

#include "app/module/ipo/pages/ipo_detail/bottom_subscription_btn.h"
#include "app/module/ipo/pages/ipo_detail/company_profile.h"
#include "app/module/utils/ipo/ipo_detail_view_model.h"
#include "app/quote/ipo/available_item.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::ui {
class CaptureController;
class SliverGroup;
class SliverScrollView;
class TabController;
class CustomTabBar;
}  // namespace qorvi::ui

namespace qorvi::module::ipo {

class IpoDetailHeader;
class StepWidget;

class IpoDetailPage final : public QWidget {
  Q_OBJECT

public:
  enum class Pane { subscription, finance, notice, news, briefing };

  // What the page reaches beyond itself; the defaults are the IPO window,
  // the engine's URL opener and the remote requests.
  struct Hooks {
    std::function<void(QString stockCode, quote::ipo::AvailableItem item)> showApply;
    std::function<void(QString orderNumber, QString stockCode, QString stockName)> showRecodeDetail;
    CompanyProfile::Options profile;
    std::optional<IpoDetailSource> source;
  };

  IpoDetailPage(QString assetId, bool isEmbedded, std::optional<QString> name = std::nullopt,
                std::optional<quote::ipo::AvailableItem> availableItem = std::nullopt, QWidget* parent = nullptr,
                Hooks hooks = {});
  ~IpoDetailPage() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] bool isEmbedded() const { return _embedded; }
  [[nodiscard]] const QStringList& tabs() const { return _tabs; }
  [[nodiscard]] const std::vector<Pane>& panes() const { return _panes; }
  [[nodiscard]] int tabIndex() const { return _tabIndex; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  // The pane of a tab (the widget, or the notice and news lists), and
  // whether it shows.
  [[nodiscard]] QObject* pane(Pane pane) const;
  [[nodiscard]] bool isPaneShown(Pane pane) const;

  [[nodiscard]] IPODetailViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] IpoDetailHeader* header() const { return _header; }
  [[nodiscard]] StepWidget* steps() const;
  [[nodiscard]] CompanyProfile* companyProfile() const { return _profile; }
  [[nodiscard]] BottomSubscriptionBtn* bottomBar() const { return _bottom; }
  [[nodiscard]] ui::SliverScrollView* scrollView() const { return _scroll; }
  [[nodiscard]] ui::CaptureController* captureController() const { return _captureController; }

  // The values the bottom bar is built with, from the item: its presence,
  // its status (1 without an item or a whole number), isEffect "1", and an
  // application number.
  [[nodiscard]] static BottomSubscriptionBtn::Values barValues(const std::optional<quote::ipo::AvailableItem>& item);

  // The bottom bar's taps.
  void onSubscribe();
  void onToggleFollow();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void build();
  void selectTab(int index);
  // At the bottom of the notice or news tab: its list's next page, one
  // request at a time, none once the list has no more.
  void loadMoreAtEnd();
  void scheduleSync();
  void sync();
  QCoro::Task<void> signInThenReload();

  QString _assetId;
  bool _embedded;
  QString _name;
  std::optional<quote::ipo::AvailableItem> _initialItem;
  Hooks _hooks;
  std::unique_ptr<IPODetailViewModel> _viewModel;
  QStringList _tabs;
  std::vector<Pane> _panes;
  int _tabIndex = 0;
  ui::CaptureController* _captureController = nullptr;
  ui::TabController* _tabController = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  ui::SliverScrollView* _scroll = nullptr;
  ui::SliverGroup* _paneGroup = nullptr;
  std::vector<QPointer<QObject>> _paneObjects;
  IpoDetailHeader* _header = nullptr;
  CompanyProfile* _profile = nullptr;
  BottomSubscriptionBtn* _bottom = nullptr;
  bool _syncScheduled = false;
  bool _signingIn = false;
  bool _loadingMore = false;
  // A list's page came in (ours or another's): the end may show now.
  streams::Subscription _pageLanded;
};

}  // namespace qorvi::module::ipo
