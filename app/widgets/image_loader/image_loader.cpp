#include "app/widgets/image_loader/image_loader.h"

#include <QRegion>
#include <QResizeEvent>

namespace qorvi::image {

namespace {

// A fixed box with the icon centred in it.
class ImageIconBox final : public QWidget {
public:
  ImageIconBox(BaseIcon* icon, QSize size, QWidget* parent) : QWidget(parent), _icon(icon) {
    setFixedSize(size);
    icon->setParent(this);
    connect(icon, &BaseIcon::settled, this, [this] { place(); });
    place();
  }

private:
  void place() { _icon->move((width() - _icon->width()) / 2, (height() - _icon->height()) / 2); }
  BaseIcon* _icon;
};

}  // namespace

BaseIcon* ImageLoader::getIcon(ImgType type, const QString& source, int width, int height, QWidget* parent) {
  switch (type) {
    case ImgType::svg:
      return new SvgImageIcon(source, width, height, parent);
    case ImgType::riv:
      return new RiveImageIcon(source, width, height, parent);
    default:
      return new CommonImageIcon(source, width, height, parent);
  }
}

BaseIcon* ImageLoader::circle(const QString& source, QWidget* owner) {
  auto* picture = new CommonImageIcon(source, owner->width(), owner->height(), owner);
  picture->setGeometry(owner->rect());
  picture->setMask(QRegion(owner->rect(), QRegion::Ellipse));
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  QObject::connect(picture, &BaseIcon::settled, owner, [owner, picture](bool ready) {
    picture->setVisible(ready);
    owner->update();
  });
  picture->setVisible(true);
  return picture;
}

QWidget* ImageLoader::load(ImgType type, const QString& source, int width, int height, QWidget* parent) {
  return new ImageIconBox(getIcon(type, source, width, height), QSize(width, height), parent);
}

}  // namespace qorvi::image
