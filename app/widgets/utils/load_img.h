// A picture of a given size from an address: a web picture when the address
// contains "http" anywhere, else an asset (after the theme's "[theme]"
// substitution), scaled to cover. Only https is fetched, through the image
// loader's downloader (no session headers, its own TLS set-up); any other web
// address, and every failure, shows the placeholder picture at the same size.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace qorvi::ui {

class LoadImg final : public QWidget {
  Q_OBJECT

public:
  static constexpr char kPlaceholder[] = "assets/images/default_img_load.svg";
  enum class Shown { loading, picture, placeholder };

  LoadImg(QString address, int width, int height, QWidget* parent = nullptr);

  [[nodiscard]] Shown shown() const { return _shown; }
  [[nodiscard]] QString address() const { return _address; }
  // Whether the address is taken as a web address.
  [[nodiscard]] static bool isNetwork(const QString& address) { return address.contains(QStringLiteral("http")); }

Q_SIGNALS:
  void settled();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void showPicture(QImage image);
  void showPlaceholder();
  void fetch();

  QString _address;
  QImage _picture;
  Shown _shown = Shown::loading;
};

// loadImg(context, address, width, height): the component to place.
[[nodiscard]] LoadImg* loadImg(QWidget* context, const QString& address, int width, int height);

}  // namespace qorvi::ui
