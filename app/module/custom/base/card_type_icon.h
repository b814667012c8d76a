// A card type's picture in the toolbox: its SVG scaled to cover 40 × 40.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module::custom {

class CardTypeIcon final : public QWidget {
  Q_OBJECT

public:
  CardTypeIcon(QString assetPath, QWidget* parent = nullptr);

  [[nodiscard]] const QString& assetPath() const { return _assetPath; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _assetPath;
};

}  // namespace qorvi::module::custom
