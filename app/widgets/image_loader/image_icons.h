// Icons from a single source text: an application asset ("assets://…"), a
// local file ("file://…", only inside the application's own folders) or a web
// address (https only, downloaded once into the cache). A bitmap (PNG, JPEG,
// GIF, played while visible), an SVG picture, or a '.riv' animation, for which
// no runtime is packaged here: it shows the empty box.
//
// Until a picture is ready, and whenever it cannot be shown (unknown scheme,
// unreadable file, failed download, over the size limits), the icon is an
// empty 0 × 0 box; errors never reach the screen. Decoding is bounded: a
// bitmap whose header declares more than 4096 × 4096 is not decoded, nor an
// SVG file over 1 MiB, and bitmaps are decoded straight at the box's size.
// Decoded pictures are kept in QPixmapCache by file and size.
#pragma once

#include "app/core/enums/image_asset_type.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QMovie;

namespace qorvi::image {

class BaseIcon : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxBitmapSide = 4096;
  static constexpr int kAllocationLimitMb = 64;
  static constexpr qint64 kMaxSvgBytes = 1024 * 1024;

  enum class Kind { bitmap, svg, riv };

  BaseIcon(Kind kind, QString source, int width, int height, QWidget* parent = nullptr);
  ~BaseIcon() override;

  [[nodiscard]] const QString& source() const { return _source; }
  [[nodiscard]] Kind kind() const { return _kind; }
  [[nodiscard]] core::AssetType assetType() const;
  // Host and path of the source ("assets://assets/x.svg" → "assets/x.svg"); an
  // unparseable source as it is.
  [[nodiscard]] QString assetPath() const;
  [[nodiscard]] static core::AssetType assetTypeOf(const QString& source);
  [[nodiscard]] static QString assetPathOf(const QString& source);

  // A picture is showing (the box has its size).
  [[nodiscard]] bool isReady() const { return _ready; }
  // Ready, or known to stay empty.
  [[nodiscard]] bool isSettled() const { return _settled; }
  [[nodiscard]] bool isAnimated() const { return _movie != nullptr; }
  [[nodiscard]] QMovie* movie() const { return _movie; }
  // The file the picture came from; empty until ready.
  [[nodiscard]] const QString& shownFile() const { return _file; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
  // The icon settled: ready, or left empty.
  void settled(bool ready);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void load();
  void showFile(const QString& path);
  bool showBitmap(const QString& path);
  bool showSvg(const QString& path);
  void settle(bool ready);

  Kind _kind;
  QString _source;
  QSize _box;
  bool _ready = false;
  bool _settled = false;
  QString _file;
  QPixmap _pixmap;
  QMovie* _movie = nullptr;
};

class CommonImageIcon final : public BaseIcon {
  Q_OBJECT

public:
  CommonImageIcon(QString source, int width, int height, QWidget* parent = nullptr)
      : BaseIcon(Kind::bitmap, std::move(source), width, height, parent) {}
};

class SvgImageIcon final : public BaseIcon {
  Q_OBJECT

public:
  SvgImageIcon(QString source, int width, int height, QWidget* parent = nullptr)
      : BaseIcon(Kind::svg, std::move(source), width, height, parent) {}
};

class RiveImageIcon final : public BaseIcon {
  Q_OBJECT

public:
  RiveImageIcon(QString source, int width, int height, QWidget* parent = nullptr)
      : BaseIcon(Kind::riv, std::move(source), width, height, parent) {}
};

}  // namespace qorvi::image
