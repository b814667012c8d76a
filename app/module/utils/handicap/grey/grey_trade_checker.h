// Whether a security trades in grey-market mode now, for screens that build
// differently then (the grey detail page's order panel and bottom bar): the
// builder makes the child with false at once, and again with the provider's
// answer when it is true. A symbol outside Hong Kong is never asked about;
// while the answer is pending, on an error and when none comes the child
// stays built with false. An answer for a symbol no longer shown is dropped.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::handicap::grey {

class GreyTradeChecker final : public QWidget {
  Q_OBJECT

public:
  // Builds the child for the symbol's mode; the old child is deleted.
  using Builder = std::function<QWidget*(QWidget* parent, bool greyTradeMode)>;
  // The question; the engine's GreyMarketQuoteProvider::isGreyTradeMode by default.
  using Ask = std::function<QCoro::Task<bool>(QString symbol)>;

  GreyTradeChecker(QString symbol, Builder builder, QWidget* parent = nullptr, Ask ask = {});

  void setSymbol(QString symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] bool greyTradeMode() const { return _mode; }
  [[nodiscard]] QWidget* child() const { return _child; }

private:
  void check();
  void rebuild(bool mode);

  QString _symbol;
  Builder _builder;
  Ask _ask;
  bool _mode = false;
  QPointer<QWidget> _child;
  std::uint64_t _generation = 0;
};

}  // namespace qorvi::module::handicap::grey
