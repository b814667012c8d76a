// The IPO detail page's bottom bar: the subscribe button (only with an IPO
// as open for subscription) and the watchlist toggle. One painted element:
// it lays out, paints and hit-tests both; the page decides what a tap does.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::ipo {

class BottomSubscriptionBtn final : public QWidget {
  Q_OBJECT

public:
  struct Values {
    bool hasAvailableItem = false;
    int ipoStatus = 1;
    bool isEffect = false;
    bool hasOrder = false;

    friend bool operator==(const Values&, const Values&) = default;
  };
  struct Button {
    QString label;
    bool enabled = true;

    friend bool operator==(const Button&, const Button&) = default;
  };

  BottomSubscriptionBtn(std::function<void()> onSubscribe, std::function<void()> onToggle, QWidget* parent = nullptr);

  // The page's rebuild with the item's values, and the follow state.
  void setValues(Values values);
  void setFollowed(bool followed);
  [[nodiscard]] const Values& values() const { return _values; }
  [[nodiscard]] bool followed() const { return _followed; }

  // Whether the current trade account is signed in.
  [[nodiscard]] static bool isLogin();
  // The label and state of the subscribe button: without a trade login
  // "立即认购"; with one "认购详情" for an application, else "立即认购" while
  // the status is 1 and "认购已截止" (disabled) after it.
  [[nodiscard]] static Button buttonFor(bool isLogin, bool hasOrder, int ipoStatus);
  [[nodiscard]] Button button() const { return buttonFor(isLogin(), _values.hasOrder, _values.ipoStatus); }

  // Where each part takes taps; the button's box is empty without an item.
  [[nodiscard]] QRectF buttonRect() const;
  [[nodiscard]] QRectF toggleRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::function<void()> _onSubscribe;
  std::function<void()> _onToggle;
  Values _values;
  bool _followed = false;
};

}  // namespace qorvi::module::ipo
