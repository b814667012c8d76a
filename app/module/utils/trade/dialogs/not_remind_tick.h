// The "no reminder next time" tick of the trade tips and its saved form: a
// plain preference holding "1" while ticked, removed when unticked. Reading
// or writing failures are logged and leave the tip shown.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::module::trade {

// True only when `key` holds "1" (log "获取缓存失败" when unreadable).
[[nodiscard]] bool readNotRemind(const QString& key);
// "1" while ticked, removed when not (log "更新缓存失败" when it fails).
void writeNotRemind(const QString& key, bool notRemind);

// The tick picture in a square box, a gap and the text; a click anywhere
// on it runs `onClick`.
class NotRemindTick final : public QWidget {
  Q_OBJECT

public:
  struct Look {
    qreal box = 20;
    qreal icon = 16;
    qreal gap = 6;
    int pixelSize = 13;
    QColor textColor;
  };

  NotRemindTick(Look look, std::function<void()> onClick, QWidget* parent = nullptr);

  void setOn(bool on);
  [[nodiscard]] bool isOn() const { return _on; }
  [[nodiscard]] QRectF boxRect() const { return {0, 0, _look.box, _look.box}; }
  [[nodiscard]] QLabel* label() const { return _text; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Look _look;
  std::function<void()> _onClick;
  QLabel* _text = nullptr;
  bool _on = false;
};

}  // namespace qorvi::module::trade
