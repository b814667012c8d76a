// One index card of the quote centre: a 32-high quote line (name, last price,
// change, change rate, turnover) over a divider and the security's intraday
// mini chart. A tap selects the security in the quote centre; a double tap
// makes it the current security and opens the home page.
//
// The card registers itself with the market-data service for as long as it
// exists (index quotes for an index, snapshots for an ETF) and formats and
// paints its line again on such pushes and on its model's notifications, at
// most once per frame of the window's frame clock however many arrive.
#pragma once

#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/quote/socket/socket_observer.h"
#include "app/widgets/utils/next_frame_call.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStaticText>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::market {
class KLines;
}

namespace qorvi::module::main {

// What the quote line shows, formatted.
struct KLineOverviewTexts {
  QString name;
  QString last;
  QString change;
  QString changeRate;
  QString turnover;
  QColor changeColor;
};

class KLineOverview final : public QWidget, public quote::SocketObserver {
  Q_OBJECT

public:
  // `chartHeight` none: the chart takes the card's height below the quote line.
  explicit KLineOverview(KLineOverviewViewModel& model, std::optional<qreal> chartHeight = std::nullopt,
                         QWidget* parent = nullptr);
  ~KLineOverview() override;

  [[nodiscard]] KLineOverviewViewModel& model() const { return *_model; }
  [[nodiscard]] const KLineOverviewTexts& texts() const { return _texts; }
  [[nodiscard]] market::KLines* chart() const { return _chart; }
  // The texts formatted again (rebuilds) and the quote line painted so far.
  [[nodiscard]] int rebuilds() const { return _rebuilds; }
  [[nodiscard]] int paints() const { return _paints; }

  // A rebuild in the next frame (one for every request of this frame).
  void scheduleRebuild();

  // SocketObserver.
  [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const override;
  void onQuoteChanged(const quote::Dispatcher& dispatcher) override;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  // The taps, as the pointer gives them.
  void tap();
  void doubleTap();

  // The texts as the card would show them now.
  [[nodiscard]] static KLineOverviewTexts textsOf(const KLineOverviewViewModel& model, const QWidget* context);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  // One text of the quote line, laid out when the texts, the width or the
  // look change, never in a paint.
  struct LaidText {
    QString source;  // before any ellipsis
    qreal room = 0;  // the width it had
    qreal width = 0;  // the width it takes
    QStaticText text;
    QPointF at;
    QFont font;
    QColor color;
  };

  void rebuild();
  void onFrame();
  void layoutLine();

  QPointer<KLineOverviewViewModel> _model;
  std::optional<qreal> _chartHeight;
  market::KLines* _chart = nullptr;
  KLineOverviewTexts _texts;
  std::vector<LaidText> _line;
  ui::NextFrameCall _nextFrame{*this, [this] { onFrame(); }};
  bool _rebuildDue = false;
  bool _pressed = false;
  int _rebuilds = 0;
  int _paints = 0;
};

}  // namespace qorvi::module::main
