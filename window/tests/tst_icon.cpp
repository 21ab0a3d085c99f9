#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdint>

namespace {

std::uint32_t readLittleEndian(const QByteArray &bytes, qsizetype offset, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes.at(offset + i));
    return value;
}

QString iconPath(const QString &name)
{
    return QStringLiteral(TARVEX_ICON_DIR "/") + name;
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void icoHoldsThreeImages_data();
    void icoHoldsThreeImages();
    void desktopImages_data();
    void desktopImages();
};

void IconTest::icoHoldsThreeImages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("colours");

    QTest::newRow("32 x 32, two colours") << 0 << 32 << 1 << 2;
    QTest::newRow("32 x 32, sixteen colours") << 1 << 32 << 4 << 16;
    QTest::newRow("16 x 16, sixteen colours") << 2 << 16 << 4 << 16;
}

void IconTest::icoHoldsThreeImages()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, colours);

    QFile file(iconPath(QStringLiteral("tarvex.ico")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QVERIFY(ico.size() > 6);
    QCOMPARE(readLittleEndian(ico, 0, 2), 0u); // reserved
    QCOMPARE(readLittleEndian(ico, 2, 2), 1u); // an icon, not a cursor
    QCOMPARE(readLittleEndian(ico, 4, 2), 3u);

    const qsizetype entry = 6 + 16 * index;
    QCOMPARE(int(std::uint8_t(ico.at(entry))), size);
    QCOMPARE(int(std::uint8_t(ico.at(entry + 1))), size);
    QCOMPARE(int(std::uint8_t(ico.at(entry + 2))), colours);
    QCOMPARE(int(readLittleEndian(ico, entry + 6, 2)), bitsPerPixel);
    const std::uint32_t length = readLittleEndian(ico, entry + 8, 4);
    const std::uint32_t offset = readLittleEndian(ico, entry + 12, 4);
    QVERIFY(offset + length <= std::uint32_t(ico.size()));

    // The image itself must agree with its directory entry.
    QCOMPARE(readLittleEndian(ico, offset, 4), 40u);
    QCOMPARE(int(readLittleEndian(ico, offset + 4, 4)), size);
    QCOMPARE(int(readLittleEndian(ico, offset + 8, 4)), 2 * size);
    QCOMPARE(int(readLittleEndian(ico, offset + 14, 2)), bitsPerPixel);
    const int rowBytes = ((size * bitsPerPixel + 31) / 32) * 4;
    const int maskRowBytes = ((size + 31) / 32) * 4;
    QCOMPARE(int(length), 40 + 4 * colours + (rowBytes + maskRowBytes) * size);
}

void IconTest::desktopImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 64, 128, 192, 512})
        QTest::newRow(qPrintable(QString::number(size))) << QStringLiteral("tarvex-%1.png").arg(size) << size;
}

void IconTest::desktopImages()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    const QImage image(iconPath(name));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                       // transparent corner
    QCOMPARE(image.pixel(size / 2, size * 3 / 4), qRgb(255, 255, 255)); // white client area
}

QTEST_APPLESS_MAIN(IconTest)
#include "tst_icon.moc"
