// The K-line card: a title with the security search field and the name of
// the security shown; under it the price header with the watchlist star and
// the quote block, the cross-line read-out laid over them, a divider, and
// the K-line section of the detail page with this card's own settings.
//
// A pick in the search field re-targets the card and tells its link group
// (also when the security did not change); a symbol from the group re-targets
// it and puts the symbol into the field without opening the list. The
// header, the quote block and the chart are made once and follow every new
// security in place (the chart with a new key and controller).
// The watchlist hot keys act on the card's symbol only while the card is
// visible and the front card.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/card/kline/kline_cc_view_model.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace qorvi::hot_keys {
class HotKeyWidget;
}
namespace qorvi::module::kline {
class KLine;
}
namespace qorvi::module::search {
class SearchBoxOverlay;
}

namespace qorvi::module::custom {

class AssetQuoteInfo;
class CrossLineInfoWidget;
class StockCCViewHeaderWidget;


// The body: header and quote block (with the read-out over them), divider, chart.
class KlineCardBody final : public QWidget {
  Q_OBJECT

public:
  explicit KlineCardBody(KLineCCViewModel& viewModel, QWidget* parent = nullptr);
  ~KlineCardBody() override;

  [[nodiscard]] StockCCViewHeaderWidget* header() const { return _header; }
  [[nodiscard]] AssetQuoteInfo* quoteBlock() const { return _quoteBlock; }
  [[nodiscard]] CrossLineInfoWidget* crossLine() const { return _crossLine; }
  [[nodiscard]] qorvi::module::kline::KLine* chart() const;
  [[nodiscard]] hot_keys::HotKeyWidget* hotKeys() const { return _hotKeys; }
  // The watchlist and chart hot keys are live: the card is visible and in front.
  [[nodiscard]] bool hotKeyEnable() const;
  // The key the header, block and chart were built for.
  [[nodiscard]] int builtKey() const { return _builtKey; }

  // Follows the card's focus, visibility and security.
  void refreshHotKeys();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void rebuildForSecurity();
  void rebuildForKind();
  // Makes header and block, or re-targets them.
  void showQuoteParts();
  void layoutParts();
  void onHotKey(const QString& id);
  void watchFrame();

  QPointer<KLineCCViewModel> _viewModel;
  hot_keys::HotKeyWidget* _hotKeys = nullptr;
  QWidget* _column = nullptr;
  StockCCViewHeaderWidget* _header = nullptr;
  AssetQuoteInfo* _quoteBlock = nullptr;
  CrossLineInfoWidget* _crossLine = nullptr;
  QPointer<qorvi::module::kline::KLine> _chart;
  QPointer<QObject> _watchedFrame;
  int _builtKey = -1;
  core::AssetTargetType _builtType = core::AssetTargetType::stock;
  bool _chartHotKeys = false;
};

class KlineCCView final : public BaseCard<KLineCCViewModel> {
public:
  KlineCCView(const ccview::CCCardConfig& config, std::shared_ptr<KLineCCViewModel> viewModel);

  void init(QWidget* context) override;
  void dispose() override;

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> symbolEvent() const;
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;
  void onEvent(const ccview::CCLinkEvent& event) override;

  // The search field's pick: re-target, report a basic-market-price use when
  // the security changed, and tell the group either way.
  void onSearchPick(const QString& assetId, core::AssetTargetType targetType);

  [[nodiscard]] SecurityCardTitle* title() const { return _title; }
  [[nodiscard]] KlineCardBody* body() const { return _body; }

private:
  QPointer<QWidget> _context;
  QPointer<SecurityCardTitle> _title;
  QPointer<KlineCardBody> _body;
  streams::Subscription _settings;
};

// The type's view builder: the view model from the record, the card around it.
[[nodiscard]] std::shared_ptr<ccview::CCCard> buildKlineCard(const ccview::CCCardConfig& config);

}  // namespace qorvi::module::custom
