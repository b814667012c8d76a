// The follow toggle of the bottom bars ("自选"): filled while the watchlist
// holds the symbol. A click removes it, or adds it and then offers the
// custom groups. Adding and removing are broker requests: clicks while one
// runs are ignored, so a double click sends one request.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

namespace qorvi::module::quotes {

class ActionItem;

class FollowBtn final : public QWidget {
  Q_OBJECT

public:
  static constexpr char32_t kFollowedGlyph = 59083;
  static constexpr char32_t kNotFollowedGlyph = 59084;

  explicit FollowBtn(QString symbol, QWidget* parent = nullptr);

  void setSymbol(const QString& symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] bool isFollowed() const;
  // An add or a removal is running.
  [[nodiscard]] bool isBusy() const { return _busy; }
  [[nodiscard]] ActionItem* item() const { return _item; }

  // What a click does; nothing while busy.
  QCoro::Task<void> toggle();

Q_SIGNALS:
  // A toggle answered (true: the server took it).
  void toggled(bool accepted);

private:
  void refresh();

  QString _symbol;
  ActionItem* _item = nullptr;
  bool _busy = false;
};

}  // namespace qorvi::module::quotes
