// The frame of the full-list pages of a security (company data sheets, the
// fund-flow history, the warrant search result): a title bar with a back
// button, the centred title and actions; a header with the security's name,
// upper-cased code and live inline quote (50 high, 94 with tabs, the tabs
// below the name row); then the body, which a pull past its top refreshes
// when the frame is refreshable and has a refresh action.
//
// When made it loads the security's real-time quote once into the quote
// cache; the header follows the cached quote on every trading-status or
// snapshot push.
#pragma once

#include "app/module/utils/quotes/widgets/quote_builder.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;

namespace qorvi::ui {
class SmartRefresher;
}

namespace qorvi::module::quotes {

class ProfileScaffold final : public QWidget {
  Q_OBJECT

public:
  using RefreshAction = std::function<QCoro::Task<void>()>;

  struct Options {
    QString symbol;
    QString title;
    // Shown below the name row inside the header; may be empty.
    QList<QWidget*> tabs;
    QWidget* body = nullptr;
    // At the right end of the name row.
    QList<QWidget*> headerExtras;
    RefreshAction refresh;
    // At the right of the title bar.
    QList<QWidget*> actions;
    bool refreshable = false;
  };

  explicit ProfileScaffold(Options options, QWidget* parent = nullptr);
  ~ProfileScaffold() override;

  // The action a pull runs: none unless refreshable with an action. A body
  // that pulls by itself (a big table) takes it from here.
  [[nodiscard]] static RefreshAction pullAction(const Options& options);
  [[nodiscard]] bool canPull() const { return static_cast<bool>(pullAction(_options)); }

  [[nodiscard]] const QString& symbol() const { return _options.symbol; }
  // The title as shown (half-width characters).
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QWidget* titleBar() const;
  [[nodiscard]] QWidget* header() const { return _header; }
  [[nodiscard]] QWidget* body() const { return _options.body; }
  // The pull-to-refresh around a scrolling body; null otherwise.
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  // The name and code the header shows now.
  [[nodiscard]] QString displayName() const;
  [[nodiscard]] QString code() const;
  [[nodiscard]] QuoteBuilder<quote::QuoteModelPtr>* quoteBuilder() const { return _builder; }

  // What the pull gesture does: runs the action and marks the pull completed.
  QCoro::Task<void> pullToRefresh();
  void back();

  // The name of a quote: nameCn, else nameEn, else name, else "--", in
  // half-width characters.
  [[nodiscard]] static QString nameOf(const quote::QuoteModelPtr& model);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  class TitleBar;
  class NameRow;
  QCoro::Task<void> loadQuote();

  Options _options;
  TitleBar* _titleBar = nullptr;
  QWidget* _header = nullptr;
  NameRow* _nameRow = nullptr;
  QuoteBuilder<quote::QuoteModelPtr>* _builder = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
};

}  // namespace qorvi::module::quotes
