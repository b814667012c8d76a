// A security's header line: name and upper-cased code with its kind badges,
// and below them the inline quote with the status and quote time; or, with a
// trailing component, that component in place of the badges and status.
// Rebuilt from the quote cache on each trading-status or snapshot push.
#pragma once

#include "app/module/quotes/widgets/quote_builder.h"
#include "app/quote/models/quote_model.h"

#include <QPointer>
#include <QString>

namespace qorvi::module::quotes {

class AssetStatus final : public QWidget {
  Q_OBJECT

public:
  // `trailing` is taken over and kept across rebuilds.
  explicit AssetStatus(QString symbol, QWidget* trailing = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] QuoteBuilder<quote::QuoteModelPtr>* builder() const { return _builder; }
  // The status line's text ("--" without a quote).
  [[nodiscard]] static QString statusText(const quote::QuoteModelPtr& model);

private:
  [[nodiscard]] QWidget* build(QWidget* context, const std::optional<quote::QuoteModelPtr>& model);

  QString _symbol;
  QPointer<QWidget> _trailing;
  QuoteBuilder<quote::QuoteModelPtr>* _builder;
};

}  // namespace qorvi::module::quotes
