// The grey-market trading notice: the broker's tips document (title in the
// header, text below) with "今日不再显示" and "我知道了". Shown before trading
// on the grey market, every time until the user opts out for the account and
// the local day. The opt-out and the document live in the main window (group
// "TradeGrey"), so the notice behaves alike in every window.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class QScrollArea;

namespace qorvi::module::trade {

class TradeGreyMarketDialog final : public QWidget {
  Q_OBJECT

public:
  // The opt-out key of a local date and account: "2024-3-5-80000001".
  [[nodiscard]] static QString optOutKey(const QDate& localDate, const QString& accountNo);

  // Shows the notice unless it is opted out today or already showing in this
  // window. True when it was not needed, already up, or closed with
  // "我知道了"; false when closed by Esc or the close button (then nothing is
  // stored, whatever the tick says).
  static QCoro::Task<bool> toastGreyMarketTips(QWidget* context);
  // A notice is up in this window engine.
  [[nodiscard]] static bool showing();

  // The notice's content: `content` as plain text; `onChanged` hears every
  // toggle of the tick.
  TradeGreyMarketDialog(QString content, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  [[nodiscard]] bool ticked() const { return _ticked; }
  void toggle();
  // Closes the dialog it sits in with true.
  void submit();
  // The text's box and the tick row, whatever the width: the dialog sizes
  // itself from this before the notice is laid out.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return false; }

  // The window the notice shows in: the text scrolls beyond 70 % of it.
  void setWindowHeight(int height);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fitTextHeight();

  std::function<void(bool)> _onChanged;
  bool _ticked = false;
  int _windowHeight = 700;
  QScrollArea* _scroll = nullptr;
  QWidget* _text = nullptr;
  QWidget* _tick = nullptr;
};

}  // namespace qorvi::module::trade
