// One line of a security's live quote: price, change, change rate and the
// rise/fall arrow, in the quote's colour. Subscribes to the symbol's snapshot
// only while it is shown and its part of the screen is visible, and paints
// itself on the next frame of its window's frame clock after a push, so any
// number of pushes between two frames repaint it once.
#pragma once

#include "app/widgets/utils/next_frame_call.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::quotes {

class AssetStatusInline final : public QWidget {
  Q_OBJECT

public:
  explicit AssetStatusInline(QString symbol, QWidget* parent = nullptr);
  ~AssetStatusInline() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
  // The subscription wrapper (for tests and tools).
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // The three texts as last painted or measured.
  [[nodiscard]] QStringList texts() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void applySubscribeFlag();
  // A push came: repaint (and re-measure) on the next frame.
  void markDirty();
  void onFrame();

  QString _symbol;
  ui::BatchAssetSubscribe* _subscribe;
  QPointer<QObject> _watchedFlag;
  ui::NextFrameCall _nextFrame{*this, [this] { onFrame(); }};
  bool _dirty = false;
};

}  // namespace qorvi::module::quotes
