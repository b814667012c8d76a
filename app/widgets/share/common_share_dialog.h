// The share panel of the in-app web page: the channels this machine offers in
// one row (icon and name), a strip, and the cancel row, sliding up from the
// bottom. A click beside the panel does not close it (it reaches the route's
// barrier, which keeps the dialog): only cancel or a channel does.
#pragma once

#include "app/widgets/sheet/sliding_panel.h"
#include "share/channel_info.h"

#include <QList>
#include <functional>

namespace qorvi::ui {

class CommonShareDialog final : public SlidingPanel {
  Q_OBJECT

public:
  struct Options {
    std::function<void(QWidget* context)> onCancel;
    std::function<void(const QString& channelId)> onShare;
  };

  explicit CommonShareDialog(Options options, QWidget* parent = nullptr);

  // Empty until the share configuration answers.
  [[nodiscard]] const QList<share::ChannelInfo>& channels() const;
  [[nodiscard]] QWidget* sharePanel() const { return panel(); }

Q_SIGNALS:
  void channelsArrived();

private:
  void load();

  Options _options;
};

// The share panel's geometry and its answer to a point.
struct SharePanelLayout {
  struct Hit {
    enum class Kind { none, channel, cancel } kind = Kind::none;
    int index = -1;
  };

  QRectF channelPanel;
  QRectF strip;
  QRectF cancelRow;
  QList<QRectF> channelCells;
  QList<QRectF> icons;
  QList<QRectF> titles;

  [[nodiscard]] Hit hitTest(QPointF point) const;
};

}  // namespace qorvi::ui
