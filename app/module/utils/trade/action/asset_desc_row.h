// The notes row under the order form: two title-and-value pairs side by side
// on one line, the first taking four parts of the width and the second three;
// texts at 12 px shrink down to 7 px to fit.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace qorvi::module::trade {

struct AssetDesc {
  QString title;
  QString value;
};

class AssetDescRow final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 32;

  explicit AssetDescRow(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<AssetDesc>& pairs() const { return _pairs; }
  // The text size a pair is painted at in the current width.
  [[nodiscard]] int pixelSizeOf(std::size_t index) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QRect boxOf(std::size_t index) const;

  std::vector<AssetDesc> _pairs;
};

}  // namespace qorvi::module::trade
