#include "platform/qt/images.h"

#include <QImageReader>

namespace qx::qt {
namespace {

// An image built into the program, read in a format that Qt itself reads (PNG or BMP). The
// format is named and not guessed from the bytes: guessing asks every image plugin installed,
// which loads each of them and its libraries, the JPEG one included, before the first window.
QPixmap builtInImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    icon.addPixmap(builtInImage(QStringLiteral(":/qx410/qx410-16.png"), "png"));
    icon.addPixmap(builtInImage(QStringLiteral(":/qx410/qx410-32.png"), "png"));
    return icon;
}

QPixmap pixmapOf(Picture picture) {
    switch (picture) {
        case Picture::RegisteredMark:
            return builtInImage(QStringLiteral(":/qx410/registered.bmp"), "bmp");
        case Picture::None:
            break;
    }
    return {};
}

}  // namespace qx::qt
