// The premium panels of the detail page: the same company listed in another
// market, one click away.
//
// - AssetABPremium: the other share of an A/B pair with its price, change
//   rate and the A/B price ratio.
// - AssetPremium (market mode): the A share on a Hong Kong page, the H share
//   on a Shanghai, Shenzhen or US page, with the A/H premium except on US pages.
// - AssetPremium (ADR mode): the US listing's price converted to Hong Kong
//   dollars and its change relative to the Hong Kong share.
//
// Values come from the premium records the page loads into the security's
// cached quote and the market-premium pushes update; a panel rebuilds on a
// market-premium push of any symbol or on any push of its own symbol.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/module/quotes/pages/asset_detail/panels/inline_panel_row.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class BatchAssetSubscribe;
}
namespace qorvi::quote {
struct Dispatcher;
}

namespace qorvi::module::quotes {

// What the two premium panels share: the cached quote, the counterpart picked
// at start (kept for the tap), its static information loaded once, the
// subscription and the painted row.
class PremiumPanel : public QWidget {
  Q_OBJECT

public:
  ~PremiumPanel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // Picked at start; none when the record names none.
  [[nodiscard]] const std::optional<QString>& counterpartSymbol() const { return _counterpartSymbol; }
  [[nodiscard]] const InlinePanelContent& content() const;
  [[nodiscard]] InlinePanelRow* row() const { return _row; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // Rebuilds since creation (a push that concerns the panel rebuilds it).
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  // Reads the cached records again and repaints.
  void rebuild();
  // The subscription's handler: rebuilds on a market-premium push or a push of the panel's symbol.
  void onPush(const quote::Dispatcher& push);
  // The tap.
  virtual void navigateTo() = 0;

protected:
  PremiumPanel(QString symbol, QWidget* parent);
  // Runs the start step: picks the counterpart, loads its static information, builds the row.
  void start(std::optional<QString> counterpart, std::optional<QString> staticInfoOf);
  [[nodiscard]] virtual InlinePanelContent buildContent(const quote::QuoteModel& model) const = 0;
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }

  bool event(QEvent* event) override;

private:
  void applySubscribeFlag();

  QString _symbol;
  quote::QuoteModelPtr _quoteModel;
  std::optional<QString> _counterpartSymbol;
  InlinePanelRow* _row = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  int _rebuilds = 0;
};

class AssetPremium final : public PremiumPanel {
  Q_OBJECT

public:
  // `isADR`: the ADR panel; else the market premium panel.
  AssetPremium(QString symbol, bool isADR, QWidget* parent = nullptr);

  [[nodiscard]] bool isADR() const { return _isADR; }

  // The counterpart of a page's security: market mode cnSymbol on Hong Kong
  // pages, hkSymbol on US, Shanghai and Shenzhen ones; ADR mode usSymbol.
  [[nodiscard]] static std::optional<QString> pickCounterpart(const quote::QuoteModel& model, bool isADR);
  // Price decimals of the counterpart: 2 on Hong Kong pages, 3 elsewhere.
  [[nodiscard]] static int premiumFloat(const quote::QuoteModel& model);
  // The row of `model` in `context`'s theme and language.
  [[nodiscard]] static InlinePanelContent contentFor(const quote::QuoteModel& model, bool isADR, const QWidget* context);

  // Market mode: the counterpart becomes the current security. ADR mode: the
  // same for the US listing, only from a Hong Kong page and not for an OTC listing.
  void navigateTo() override;

protected:
  [[nodiscard]] InlinePanelContent buildContent(const quote::QuoteModel& model) const override;

private:
  bool _isADR;
};

class AssetABPremium final : public PremiumPanel {
  Q_OBJECT

public:
  explicit AssetABPremium(QString symbol, QWidget* parent = nullptr);

  // A B share's A share (asymbol), any other security's B share (bsymbol).
  [[nodiscard]] static std::optional<QString> pickCounterpart(const quote::QuoteModel& model);
  // 2 on a B-share page, 3 on a Shanghai page that is not a B share, else 2.
  [[nodiscard]] static int premiumFloat(const quote::QuoteModel& model);
  [[nodiscard]] static InlinePanelContent contentFor(const quote::QuoteModel& model, const QWidget* context);

  void navigateTo() override;

protected:
  [[nodiscard]] InlinePanelContent buildContent(const quote::QuoteModel& model) const override;
};

}  // namespace qorvi::module::quotes
