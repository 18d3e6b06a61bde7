// Writes a picture's pixels as they are in memory: 8-bit red, green, blue and alpha, row after
// row, not premultiplied. The program carries its window icon in this form, ready to use at
// start-up without an image decoder. Run by the build.
//   pixels INPUT OUTPUT SIZE

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pixels INPUT OUTPUT SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull() || image.width() != size || image.height() != size) {
        std::fprintf(stderr, "pixels: %s is not a %d x %d picture\n", argv[1], size, size);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
        if (out.write(row, qint64(size) * 4) != qint64(size) * 4)
            return 1;
    }
    return 0;
}
