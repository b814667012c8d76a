// Pieces the dialogs of this folder share.
#pragma once

#include <QString>
#include <QWidget>

class QScrollArea;

namespace qorvi::ui::dialog_parts {

// Tint of the type and tip icons: one orange for light themes, one for dark.
inline constexpr QRgb kLightIconTint = 0xFFF1922E;
inline constexpr QRgb kDarkIconTint = 0xFFF29B41;

// An SVG icon in the orange of the current theme's lightness.
class TipIcon final : public QWidget {
public:
  TipIcon(QString path, int size, QWidget* parent = nullptr);
  [[nodiscard]] QColor tintNow() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _path;
};

// A frameless, transparent, vertically scrolling area around `body`.
[[nodiscard]] QScrollArea* transparentScroll(QWidget* body, QWidget* parent);

// The height `body` needs at `width`.
[[nodiscard]] int heightAt(const QWidget* body, int width);

}  // namespace qorvi::ui::dialog_parts
