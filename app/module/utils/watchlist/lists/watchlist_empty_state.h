// The empty state of a watchlist group list other than the all-stocks group:
// the no-position picture and text for the positions group, the generic
// empty picture and "暂无数据" for the others. A tap anywhere reports it.
#pragma once

#include <QWidget>

namespace qorvi::module::watchlist {

class WatchlistEmptyState final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPictureHeight = 80;

  explicit WatchlistEmptyState(int groupId, QWidget* parent = nullptr);
  [[nodiscard]] QString picture() const;
  [[nodiscard]] QString text() const;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int _groupId;
};

}  // namespace qorvi::module::watchlist
