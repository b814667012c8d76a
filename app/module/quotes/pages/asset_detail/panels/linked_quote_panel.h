// A one-row panel that shows another security linked to the page's one (the
// other counter of a dual-counter stock, the owner of a warrant): its display
// name on the left, its live price, change and change rate on the right in
// its rise/fall colour. It fetches that security's real-time quote on start
// and on every load, and follows its pushes while the page lets it subscribe.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/market_enums.h"
#include "app/module/quotes/pages/asset_detail/panels/inline_panel_row.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::ui {
class BatchAssetSubscribe;
}
namespace qorvi::quote {
struct Dispatcher;
}

namespace qorvi::module::quotes {

class LinkedQuotePanel : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  ~LinkedQuotePanel() override;

  // The linked security.
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] const InlinePanelContent& content() const;
  [[nodiscard]] InlinePanelRow* row() const { return _row; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  // Fetches the linked security's real-time quote, then rebuilds; true.
  QCoro::Task<bool> loadData() override;
  void rebuild();
  // The row of `model` in `context`'s theme and language.
  [[nodiscard]] static InlinePanelContent contentFor(const quote::QuoteModel& model, QWidget* context);

  virtual void onPush(const quote::Dispatcher& push) = 0;
  virtual void onTap() = 0;

protected:
  LinkedQuotePanel(QString symbol, std::optional<base::LoadableKey> key, QWidget* parent);
  // Builds the row and the subscription, then starts the first load.
  void start();
  // Another linked security: the cached model read again, the subscription moved and the load run again.
  void setLinkedSymbol(QString symbol);
  [[nodiscard]] virtual std::vector<core::MessageReqCmd> commands() const = 0;
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }

  bool event(QEvent* event) override;

private:
  void applySubscribeFlag();
  void resubscribe();

  QString _symbol;
  std::optional<base::LoadableKey> _key;
  quote::QuoteModelPtr _quoteModel;
  InlinePanelRow* _row = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  int _rebuilds = 0;
};

}  // namespace qorvi::module::quotes
