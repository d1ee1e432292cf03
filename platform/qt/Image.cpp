// SPDX-License-Identifier: MIT
#include "platform/Image.h"
#include "platform/common/ImagePeer.h"

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// Shows a picture at its own size in the widget's top left corner, unscaled. ImagePeer makes the
// widget, loads a built-in picture into it by name and reads the size back from it. The image's
// Transparent is read at each repaint, and the see-through copy is made anew each time, so the
// loaded picture stays whole.
class ImageWidget : public QWidget, public AccessibleWidget {
public:
    ImageWidget(QWidget* parent, TImage& image)
        : QWidget(parent)
        , image_(image)
    {
    }

    QAccessibleInterface* NewAccessible() override
    {
        return new ControlAccessible(this, QAccessible::Graphic);
    }

    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_.Transparent ? Masked() : picture);
    }

private:
    QImage Masked() const
    {
        QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
        // The bottom left pixel names the colour to leave out: if it is white, each pixel of
        // exactly that white becomes 0, fully transparent, and a slightly greyer one stays.
        const QRgb key = picture.pixel(0, picture.height() - 1);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
        return masked;
    }

    TImage& image_;
};

} // namespace

NativeWidget ImagePeer::Make(NativeWidget parent, TImage& image)
{
    return AsNative(new ImageWidget(AsQWidget(parent), image));
}

bool ImagePeer::Load(TImage& image, const String& name)
{
    auto* widget = static_cast<ImageWidget*>(QtWidget(&image));
    // A failed load replaces the earlier picture too: the widget then paints nothing and
    // PictureSize gives 0 by 0.
    widget->picture = BuiltInPicture(QStringLiteral(":/") + ToQString(name));
    return !widget->picture.isNull();
}

ImagePeer::Size ImagePeer::PictureSize(const TImage& image)
{
    const QImage& picture = static_cast<const ImageWidget*>(QtWidget(&image))->picture;
    return {picture.width(), picture.height()};
}
