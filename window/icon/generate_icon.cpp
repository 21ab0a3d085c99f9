// Draws tarvex's icon, a plain window, and writes it as the Windows icon
// (32 x 32 in two colours, 32 x 32 and 16 x 16 in sixteen colours), as PNGs
// for the desktop (16, 32, 48, 64 and 128 pixels; the larger ones are the
// 16- or 32-pixel image scaled up without smoothing), as a scalable SVG of
// the 32-pixel image, and as raw RGBA bytes (16, 32 and 64 pixels) that the
// window takes without decoding anything at start-up.
//
// Usage: generate_icon OUTPUT-DIRECTORY

#include <QDir>
#include <QFile>
#include <QImage>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The sixteen colours of the classic Windows palette, in its order.
constexpr std::array<QRgb, 16> palette16{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};
constexpr std::array<QRgb, 2> palette2{0xFF000000, 0xFFFFFFFF};

enum Colour : std::uint8_t {
    Black = 0,
    Navy = 4,
    Silver = 7,
    Grey = 8,
    White = 15,
    Transparent = 0xFF,
};

// An image as indexes into a palette.
struct IndexedImage {
    int size;
    std::vector<std::uint8_t> pixels;

    explicit IndexedImage(int side) : size(side), pixels(std::size_t(side) * side, Transparent) {}
    std::uint8_t &at(int x, int y) { return pixels[std::size_t(y) * size + x]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * size + x]; }
    void fill(int left, int top, int right, int bottom, std::uint8_t colour)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                at(x, y) = colour;
    }
    void frame(int left, int top, int right, int bottom, std::uint8_t colour)
    {
        fill(left, top, right, top, colour);
        fill(left, bottom, right, bottom, colour);
        fill(left, top, left, bottom, colour);
        fill(right, top, right, bottom, colour);
    }
};

// A window: black outline, navy title bar with three silver buttons, white
// client area, and a grey shadow to the right and below.
IndexedImage drawWindow32()
{
    IndexedImage image(32);
    image.fill(2, 4, 30, 29, Grey);           // shadow
    image.fill(1, 3, 29, 28, White);          // client area
    image.frame(1, 3, 29, 28, Black);         // outline
    image.fill(2, 4, 28, 9, Navy);            // title bar
    image.fill(2, 10, 28, 10, Black);         // below the title bar
    for (int left : {16, 20, 24}) {           // minimize, maximize, close
        image.fill(left, 5, left + 2, 8, Silver);
    }
    image.fill(3, 6, 12, 7, White);           // the title's text
    return image;
}

IndexedImage drawWindow16()
{
    IndexedImage image(16);
    image.fill(1, 2, 15, 15, Grey);
    image.fill(0, 1, 14, 14, White);
    image.frame(0, 1, 14, 14, Black);
    image.fill(1, 2, 13, 4, Navy);
    image.fill(1, 5, 13, 5, Black);
    image.fill(11, 3, 12, 3, Silver);
    image.fill(2, 3, 6, 3, White);
    return image;
}

// Two colours: the shadow goes, everything dark becomes black, everything
// light white.
IndexedImage toTwoColours(const IndexedImage &image)
{
    IndexedImage result = image;
    for (std::uint8_t &pixel : result.pixels) {
        if (pixel == Grey)
            pixel = Transparent;
        if (pixel == Transparent)
            continue;
        const QRgb rgb = palette16[pixel];
        pixel = qGray(rgb) >= 128 ? 1 : 0;
    }
    return result;
}

void appendLittleEndian(QByteArray &bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The icon resource's image: a BITMAPINFOHEADER, the palette, the colour
// bitmap and the transparency mask, rows bottom-up, each padded to 4 bytes.
QByteArray iconImage(const IndexedImage &image, int bitsPerPixel, const QRgb *colours, int colourCount)
{
    const int colourRowBytes = ((image.size * bitsPerPixel + 31) / 32) * 4;
    const int maskRowBytes = ((image.size + 31) / 32) * 4;
    QByteArray bytes;
    appendLittleEndian(bytes, 40, 4);                 // header size
    appendLittleEndian(bytes, image.size, 4);         // width
    appendLittleEndian(bytes, image.size * 2, 4);     // height: colour bitmap and mask
    appendLittleEndian(bytes, 1, 2);                  // planes
    appendLittleEndian(bytes, bitsPerPixel, 2);
    appendLittleEndian(bytes, 0, 4);                  // no compression
    appendLittleEndian(bytes, (colourRowBytes + maskRowBytes) * image.size, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, colourCount, 4);        // colours used
    appendLittleEndian(bytes, 0, 4);
    for (int i = 0; i < colourCount; ++i) {
        bytes.append(char(qBlue(colours[i])));
        bytes.append(char(qGreen(colours[i])));
        bytes.append(char(qRed(colours[i])));
        bytes.append('\0');
    }
    for (int y = image.size - 1; y >= 0; --y) {
        QByteArray row(colourRowBytes, '\0');
        for (int x = 0; x < image.size; ++x) {
            const std::uint8_t pixel = image.at(x, y) == Transparent ? 0 : image.at(x, y);
            const int bit = x * bitsPerPixel;
            row[bit / 8] = char(row[bit / 8] | (pixel << (8 - bitsPerPixel - bit % 8)));
        }
        bytes.append(row);
    }
    for (int y = image.size - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < image.size; ++x) {
            if (image.at(x, y) == Transparent)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(row);
    }
    return bytes;
}

struct IconEntry {
    int size;
    int bitsPerPixel;
    int colourCount;
    QByteArray image;
};

QByteArray iconFile(const std::vector<IconEntry> &entries)
{
    QByteArray bytes;
    appendLittleEndian(bytes, 0, 2); // reserved
    appendLittleEndian(bytes, 1, 2); // icon
    appendLittleEndian(bytes, std::uint32_t(entries.size()), 2);
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const IconEntry &entry : entries) {
        bytes.append(char(entry.size));
        bytes.append(char(entry.size));
        bytes.append(char(entry.colourCount));
        bytes.append('\0');
        appendLittleEndian(bytes, 1, 2);
        appendLittleEndian(bytes, entry.bitsPerPixel, 2);
        appendLittleEndian(bytes, std::uint32_t(entry.image.size()), 4);
        appendLittleEndian(bytes, offset, 4);
        offset += std::uint32_t(entry.image.size());
    }
    for (const IconEntry &entry : entries)
        bytes.append(entry.image);
    return bytes;
}

QImage toPng(const IndexedImage &image, int scale)
{
    QImage png(image.size * scale, image.size * scale, QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const std::uint8_t pixel = image.at(x / scale, y / scale);
            png.setPixel(x, y, pixel == Transparent ? 0u : palette16[pixel]);
        }
    return png;
}

// The image as squares of colour, a rectangle for each run of one colour
// along a row, drawn with crisp edges at any size.
QByteArray toSvg(const IndexedImage &image)
{
    QByteArray svg = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"")
        + QByteArray::number(image.size) + "\" height=\"" + QByteArray::number(image.size) + "\" viewBox=\"0 0 "
        + QByteArray::number(image.size) + ' ' + QByteArray::number(image.size)
        + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size;) {
            const std::uint8_t pixel = image.at(x, y);
            int end = x + 1;
            while (end < image.size && image.at(end, y) == pixel)
                ++end;
            if (pixel != Transparent) {
                svg += "  <rect x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) + "\" width=\""
                    + QByteArray::number(end - x) + "\" height=\"1\" fill=\"#"
                    + QByteArray::number(palette16[pixel] & 0xFFFFFF, 16).rightJustified(6, '0') + "\"/>\n";
            }
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: generate_icon OUTPUT-DIRECTORY\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const IndexedImage window32 = drawWindow32();
    const IndexedImage window16 = drawWindow16();

    const std::vector<IconEntry> entries{
        {32, 1, 2, iconImage(toTwoColours(window32), 1, palette2.data(), 2)},
        {32, 4, 16, iconImage(window32, 4, palette16.data(), 16)},
        {16, 4, 16, iconImage(window16, 4, palette16.data(), 16)},
    };
    bool ok = writeFile(out.filePath(QStringLiteral("tarvex.ico")), iconFile(entries));
    ok = ok && toPng(window16, 1).save(out.filePath(QStringLiteral("tarvex-16.png")));
    ok = ok && toPng(window16, 3).save(out.filePath(QStringLiteral("tarvex-48.png")));
    // 16 to 128 for desktops; 192 and 512 for the page installed as an app.
    for (int scale : {1, 2, 4, 6, 16})
        ok = ok && toPng(window32, scale).save(out.filePath(QStringLiteral("tarvex-%1.png").arg(32 * scale)));
    ok = ok && writeFile(out.filePath(QStringLiteral("tarvex.svg")), toSvg(window32));
    for (const QImage &image : {toPng(window16, 1), toPng(window32, 1), toPng(window32, 2)}) {
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        const QByteArray bytes(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
        ok = ok && writeFile(out.filePath(QStringLiteral("tarvex-%1.rgba").arg(image.width())), bytes);
    }
    if (!ok) {
        std::fputs("generate_icon: could not write the icon files\n", stderr);
        return 1;
    }
    return 0;
}
