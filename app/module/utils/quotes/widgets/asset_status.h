// A security's header line: name and upper-cased code with its kind badges,
// and below them the inline quote with the status and quote time; or, with a
// trailing component, that component in place of the badges and status.
// Brought up to date from the quote cache on each trading-status or snapshot
// push. The band and its parts are made once and updated in place: the inline
// quote in particular keeps its one subscription for the header's whole life
// (a new line per push would subscribe again, and the server answers every
// subscribe with a snapshot push, which would rebuild the header again).
#pragma once

#include "app/module/utils/quotes/widgets/quote_builder.h"
#include "app/quote/models/quote_model.h"

#include <QPointer>
#include <QString>

class QHBoxLayout;
class QLabel;

namespace qorvi::module::quotes {

class AssetStatusInline;
class AssetTypes;

class AssetStatus final : public QWidget {
  Q_OBJECT

public:
  // `trailing` is taken over and kept across updates.
  explicit AssetStatus(QString symbol, QWidget* trailing = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] QuoteBuilder<quote::QuoteModelPtr>* builder() const { return _builder; }
  // The status line's text ("--" without a quote).
  [[nodiscard]] static QString statusText(const quote::QuoteModelPtr& model);

private:
  [[nodiscard]] QWidget* build(QWidget* context, const std::optional<quote::QuoteModelPtr>& model);
  void makeBand();

  QString _symbol;
  QPointer<QWidget> _trailing;
  QuoteBuilder<quote::QuoteModelPtr>* _builder = nullptr;
  // The band (the builder's one child) and the parts updated in place.
  QPointer<QWidget> _band;
  QLabel* _name = nullptr;
  QLabel* _code = nullptr;
  QLabel* _status = nullptr;
  QHBoxLayout* _badges = nullptr;
  AssetTypes* _types = nullptr;
  std::optional<std::pair<quote::MarketType, quote::AssetTargetType>> _typesKey;
  AssetStatusInline* _inline = nullptr;
};

}  // namespace qorvi::module::quotes
