#include "ui/program_icon.h"

#include <QtTest>

// The window icon must carry every rendered size, each read from the
// compiled-in PNGs; a wrong resource path would leave the window iconless.
class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeLoads_data();
    void everySizeLoads();
};

void TestProgramIcon::everySizeLoads_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestProgramIcon::everySizeLoads()
{
    QFETCH(int, size);
    const QIcon icon = ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // Drawn on a dark tile: the centre is opaque artwork, not a blank.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
