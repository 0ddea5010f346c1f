// Where the quote window goes and how large it is, for the frames and
// screens of today's desktops. Every expected number is worked out by hand
// below each row, from the twips of the window's stored description: label
// top 960, one twip to the button, button 495 high, 460 twips from the
// button's bottom to the window's outer bottom, and at least 90 twips from
// the button's bottom to the client area's bottom.

#include "window/Arrangement.h"

#include <QTest>

#include <cmath>

using namespace quoteshow;

namespace {

const QRect kScreen(0, 0, 1280, 1024);

} // namespace

class ArrangementTest : public QObject {
    Q_OBJECT

private slots:
    void arrangement_data();
    void arrangement();
    void narrowAvailableArea_data();
    void narrowAvailableArea();
    void controlsAtStoredWidth_data();
    void controlsAtStoredWidth();
};

void ArrangementTest::arrangement_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("labelHeight");
    // left, top, right, bottom, as QMargins holds them.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("buttonTop");
    // The client area on the screen: the frame's corner plus its left and
    // top; null where no arrangement holds the label.
    QTest::addColumn<QRect>("client");
    // The band's height as shown; less than the label's, it scrolls.
    QTest::addColumn<int>("bandHeight");

    // 96 dpi, 15 twips a pixel, one line of 19 px = 285 twips: button top
    // 960 + 285 + 1 = 1246 twips = 83.07 -> 83 px; its bottom 1741 twips;
    // outer height 2201 twips = 146.73 -> 147 px; least client height 1831
    // twips = 122.07 -> 122 px; width 11340 twips = 756 px.

    // Client 147 = outer. x (1280 - 756) / 2 = 262, y (1024 - 147) / 2 = 438.
    QTest::newRow("no frame") << 96.0 << 19 << QMargins() << kScreen << kScreen << 83
                              << QRect(262, 438, 756, 147) << 19;
    // 147 - 25 = 122, just the least height: the rule holds as it is.
    // Frame 758 x 147 at (261, 438); client at (262, 458).
    QTest::newRow("openbox 1,1,20,5") << 96.0 << 19 << QMargins(1, 20, 1, 5) << kScreen << kScreen << 83
                                      << QRect(262, 458, 756, 122) << 19;
    // 147 - 26 = 121 < 122: the window grows to 122 + 26 = 148.
    // Frame 758 x 148 at (261, 438); client at (262, 459).
    QTest::newRow("frame one pixel past the allowance") << 96.0 << 19 << QMargins(1, 21, 1, 5) << kScreen << kScreen
                                                        << 83 << QRect(262, 459, 756, 122) << 19;
    // Qt's own Wayland decorations: 147 - 33 = 114 < 122. Frame 762 x 155
    // at ((1280 - 762) / 2, (1024 - 155) / 2) = (259, 434); client (262, 464).
    QTest::newRow("Wayland decorations 3,3,30,3") << 96.0 << 19 << QMargins(3, 30, 3, 3) << kScreen << kScreen
                                                  << 83 << QRect(262, 464, 756, 122) << 19;
    // 147 - 49 = 98 < 122. Frame 758 x 171 at (261, (1024 - 171) / 2 = 426);
    // client (262, 470).
    QTest::newRow("44-px title bar") << 96.0 << 19 << QMargins(1, 44, 1, 5) << kScreen << kScreen << 83
                                     << QRect(262, 470, 756, 122) << 19;

    // Xft.dpi 144: 10 twips a pixel, a 28-px line = 280 twips. Button top
    // 1241 twips = 124.1 -> 124; bottom 1736; outer 2196 = 219.6 -> 220;
    // least 1826 = 182.6 -> 183; width 1134. openbox's frame there is
    // 1,1,26,5: 220 - 31 = 189. Frame 1136 x 220 at (72, 402); client (73, 428).
    QTest::newRow("Xft.dpi 144 openbox") << 144.0 << 28 << QMargins(1, 26, 1, 5) << kScreen << kScreen << 124
                                         << QRect(73, 428, 1134, 189) << 28;
    // Xft.dpi 192: 7.5 twips a pixel, a 37-px line = 277.5 twips. Button
    // top 1238.5 twips = 165.13 -> 165; bottom 1733.5; outer 2193.5 =
    // 292.47 -> 292; least 1823.5 = 243.13 -> 243; width 1512. openbox's
    // frame 1,1,32,5: 292 - 37 = 255. The frame, 1514 wide, would be wider
    // than the screen: the client takes 1280 - 2 = 1278, the frame x 0; y
    // (1024 - 292) / 2 = 366. Client (1, 398).
    QTest::newRow("Xft.dpi 192 openbox") << 192.0 << 37 << QMargins(1, 32, 1, 5) << kScreen << kScreen << 165
                                         << QRect(1, 398, 1278, 255) << 37;
    // QT_SCALE_FACTOR=2 on 1280 x 1024: a 640 x 512 screen to Qt. 147 - 13
    // = 134. The frame, 758 wide, would be wider than the screen: the client
    // takes 640 - 2 = 638, the frame x 0; y (512 - 147) / 2 = 182. Client
    // (1, 192).
    QTest::newRow("screen narrower than the window")
        << 96.0 << 19 << QMargins(1, 10, 1, 3) << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 512) << 83
        << QRect(1, 192, 638, 134) << 19;
    // 63 lines of 19 px = 1197 px, under a 30-px panel: the window is as
    // tall as the 994 px left, and the band scrolls. A band of h px: button
    // top 961 + 15 h twips, bottom 1456 + 15 h, outer 1916 + 15 h = h +
    // 127.73 -> h + 128 px, client h + 128 - 25 = h + 103, and the least
    // client (1546 + 15 h) / 15 = h + 103.07 -> h + 103. h + 103 <= 994 - 25
    // gives h = 866; button top 961 + 12990 = 13951 twips = 930.07 -> 930.
    // Frame 758 x 994: y (1024 - 994) / 2 = 15, moved to the panel's 30.
    // Client (262, 50).
    QTest::newRow("taller than the screen, under a panel")
        << 96.0 << 1197 << QMargins(1, 20, 1, 5) << kScreen << QRect(0, 30, 1280, 994) << 930
        << QRect(262, 50, 756, 969) << 866;
    // 800 x 600, openbox's frame: h + 103 <= 575 gives h = 472, button top
    // 961 + 7080 = 8041 twips = 536.07 -> 536; client 575, outer 600 at
    // ((800 - 758) / 2 = 21, 0). Client (22, 20). A band of exactly 472 px
    // fits as it is; one pixel more, or 70 lines (1330 px), scrolls in the
    // same window.
    QTest::newRow("800 x 600, exactly fits") << 96.0 << 472 << QMargins(1, 20, 1, 5) << QRect(0, 0, 800, 600)
                                             << QRect(0, 0, 800, 600) << 536 << QRect(22, 20, 756, 575) << 472;
    QTest::newRow("800 x 600, one pixel too tall") << 96.0 << 473 << QMargins(1, 20, 1, 5) << QRect(0, 0, 800, 600)
                                                   << QRect(0, 0, 800, 600) << 536 << QRect(22, 20, 756, 575)
                                                   << 472;
    QTest::newRow("800 x 600, 70 lines") << 96.0 << 1330 << QMargins(1, 20, 1, 5) << QRect(0, 0, 800, 600)
                                         << QRect(0, 0, 800, 600) << 536 << QRect(22, 20, 756, 575) << 472;
    // However tall the quote, the window is that same one: taller than the
    // 32,767 pixels a window may be, and as tall as a widget may be.
    QTest::newRow("800 x 600, taller than any window") << 96.0 << 32640 << QMargins(1, 20, 1, 5)
                                                       << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 536
                                                       << QRect(22, 20, 756, 575) << 472;
    QTest::newRow("800 x 600, as tall as a widget") << 96.0 << 16777215 << QMargins(1, 20, 1, 5)
                                                    << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 536
                                                    << QRect(22, 20, 756, 575) << 472;
    // 1280 x 1024, no frame, 6,700 lines (127,300 px): h + 128 <= 1024
    // gives h = 896; button top 961 + 13440 = 14401 twips = 960.07 -> 960.
    // Client 756 x 1024 at (262, 0).
    QTest::newRow("1280 x 1024, 6,700 lines") << 96.0 << 127300 << QMargins() << kScreen << kScreen << 960
                                               << QRect(262, 0, 756, 1024) << 896;
    // 1366 x 768 less a 30-px panel at the top, 70 lines: h + 103 <= 738 -
    // 25 gives h = 610; button top 961 + 9150 = 10111 twips = 674.07 -> 674.
    // Frame 758 x 738 at ((1366 - 758) / 2 = 304, 15 moved to 30). Client
    // (305, 50).
    QTest::newRow("1366 x 768 under a panel, 70 lines")
        << 96.0 << 1330 << QMargins(1, 20, 1, 5) << QRect(0, 0, 1366, 768) << QRect(0, 30, 1366, 738) << 674
        << QRect(305, 50, 756, 713) << 610;
    // The same screen at scale 2 under Qt's Wayland decorations, in logical
    // pixels: 683 x 384. Client width 683 - 6 = 677. Outer h + 128, client
    // max(h + 128 - 33, h + 103) = h + 103 <= 351 gives h = 248; button top
    // 961 + 3720 = 4681 twips = 312.07 -> 312. Frame 683 x 384 at (0, 0);
    // client (3, 30).
    QTest::newRow("scale 2 on 1366 x 768, Wayland, 70 lines")
        << 96.0 << 1330 << QMargins(3, 30, 3, 3) << QRect(0, 0, 683, 384) << QRect(0, 0, 683, 384) << 312
        << QRect(3, 30, 677, 351) << 248;
    // No room even for the stored band's 300 twips (20 px): the band keeps
    // them and the window its top-left corner in the area. Client h + 128 =
    // 148; button top 961 + 300 = 1261 twips = 84.07 -> 84.
    QTest::newRow("320 x 100: no room for the least band")
        << 96.0 << 190 << QMargins() << QRect(0, 0, 320, 100) << QRect(0, 0, 320, 100) << 84
        << QRect(0, 0, 320, 148) << 20;
    // A window that fits is kept inside the available area: a 300-px panel
    // on the left moves the centred frame from x 261 to x 300.
    QTest::newRow("panel beside a centred window")
        << 96.0 << 19 << QMargins(1, 20, 1, 5) << kScreen << QRect(300, 0, 980, 1024) << 83
        << QRect(301, 458, 756, 122) << 19;
    // Screens need not start at the origin: a second screen right of the first.
    // x 1280 + 262, y (1024 - 147) / 2 = 438.
    QTest::newRow("second screen") << 96.0 << 19 << QMargins() << QRect(1280, 0, 1280, 1024)
                                   << QRect(1280, 0, 1280, 1024) << 83 << QRect(1542, 438, 756, 147) << 19;
    // 1e-36 dpi: 19 px are 19 * 1440 / 1e-36 = 2.7e40 twips, past single
    // precision's 3.4e38, and the tallest band's 16,777,215 px further still.
    QTest::newRow("twips past single precision") << 1e-36 << 19 << QMargins() << kScreen << kScreen << 0 << QRect()
                                                 << 0;
}

void ArrangementTest::arrangement()
{
    QFETCH(double, dpi);
    QFETCH(int, labelHeight);
    QFETCH(QMargins, frame);
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(int, buttonTop);
    QFETCH(QRect, client);
    QFETCH(int, bandHeight);

    const std::optional<WindowArrangement> arranged =
        arrangedWindow(TwipScale(dpi, dpi), labelHeight, frame, screen, available, 1.0);
    const std::optional<int> tallestBand = tallestBandPixels(TwipScale(dpi, dpi), frame, screen, available, 1.0);
    if (client.isNull()) {
        QVERIFY(!arranged);
        QVERIFY(!tallestBand);
        return;
    }
    QVERIFY(arranged);
    QVERIFY(tallestBand);
    const WindowArrangement &arrangement = *arranged;
    QCOMPARE(arrangement.bandHeightPixels, bandHeight);
    // A quote that scrolls does so in the tallest band, and a taller one,
    // however much taller, is arranged alike; one shown whole is no taller.
    const int tallest = *tallestBand;
    if (bandHeight < labelHeight) {
        QCOMPARE(tallest, bandHeight);
        const WindowArrangement taller =
            arrangedWindow(TwipScale(dpi, dpi), labelHeight + 1000, frame, screen, available, 1.0).value();
        QCOMPARE(taller.bandHeightPixels, arrangement.bandHeightPixels);
        QCOMPARE(taller.buttonTopPixels, arrangement.buttonTopPixels);
        QCOMPARE(taller.clientPixels, arrangement.clientPixels);
        QCOMPARE(taller.framePositionPixels, arrangement.framePositionPixels);
    } else {
        QVERIFY2(tallest >= labelHeight, qPrintable(QString::number(tallest)));
    }

    QCOMPARE(arrangement.buttonTopPixels, buttonTop);
    QCOMPARE(arrangement.clientPixels, client.size());
    QCOMPARE(arrangement.framePositionPixels + QPoint(frame.left(), frame.top()), client.topLeft());
}

void ArrangementTest::narrowAvailableArea_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("buttonTop");
    // Left and width of the header and the band, left of the button.
    QTest::addColumn<QList<int>>("columns");
    // How much taller than stored the header box had to grow.
    QTest::addColumn<int>("headerGrowth");
    QTest::addColumn<double>("devicePixelRatio");

    // At 96 dpi the stored client is 756 px: header 176 + 393 (right margin
    // 187), band 24 + 720 (right margin 12), button 312 + 121 (centre at
    // 745 / 2). A narrower client w scales the margins and the button's
    // centre by w / 756. Two band lines (38 px) at the narrower band: button
    // top 960 + 570 + 1 = 1531 twips = 102.07 -> 102; bottom 2026; outer
    // 2486 = 165.73 -> 166; least client 2116 = 141.07 -> 141.

    // 640 x 480 without a frame: w 640. Header 176 * 640 / 756 = 148.99 ->
    // 149, margin 187 * 640 / 756 = 158.31 -> 158, width 640 - 307 = 333.
    // Band 20.32 -> 20, margin 10.16 -> 10, width 610. Button (745 * 640 /
    // 756 - 121) / 2 = 254.84 -> 255. Client 166 high at (0, (480 - 166) / 2
    // = 157).
    QTest::newRow("640 px available") << QMargins() << QRect(0, 0, 640, 480) << 38 << QRect(0, 157, 640, 166)
                                      << 102 << QList<int>{149, 333, 20, 610, 255} << 0 << 1.0;
    // With openbox's frame 1,1,20,5: w 638. Header 148.53 -> 149, margin
    // 157.81 -> 158, width 331; band 20.25 -> 20, margin 10.13 -> 10, width
    // 608; button (628.72 - 121) / 2 = 253.86 -> 254. Client max(166 - 25,
    // 141) = 141; frame 640 x 166 at (0, 157); client (1, 177).
    QTest::newRow("640 px available, framed") << QMargins(1, 20, 1, 5) << QRect(0, 0, 640, 480) << 38
                                              << QRect(1, 177, 638, 141) << 102
                                              << QList<int>{149, 331, 20, 608, 254} << 0 << 1.0;
    // QT_SCALE_FACTOR=2 on 1280 x 1024, frame 1,1,10,3 in logical pixels:
    // 640 logical pixels may be as few as 1279 device ones, of which 639.5
    // logical fit: w 639 - 2 = 637. Header 148.30 -> 148, margin 157.56 ->
    // 158, width 331; band 20.22 -> 20, margin 10.11 -> 10, width 607;
    // button (745 * 637 / 756 - 121) / 2 = 253.36 -> 253. Client max(166 -
    // 13, 141) = 153; frame 639 x 166 at (0, (512 - 166) / 2 = 173); client
    // (1, 183).
    QTest::newRow("scale 2 on 1280 x 1024") << QMargins(1, 10, 1, 3) << QRect(0, 0, 640, 512) << 38
                                            << QRect(1, 183, 637, 153) << 102
                                            << QList<int>{148, 331, 20, 607, 253} << 0 << 2.0;
    // Device pixels at a scale s: Qt rounds each logical figure from device
    // ones on its own, so a screen of L logical pixels has at least
    // ceil((L - 0.5) s) device ones, a frame margin of m logical pixels at
    // most ceil((m + 0.5) s) - 1, and a client at logical offset x and w
    // wide covers device pixels round(x s) to round(x s) + round(w s).

    // QT_SCALE_FACTOR=3 on 800 x 600: 266.67 logical pixels, which Qt calls
    // 267, 200 high. No frame reported, but one of up to 1 device pixel
    // each side hides in that 0: the client stands at x 1 (device 3, frame
    // from 2) and 800 - 3 - 1 = 796 device pixels leave w = 265 (795).
    // Header 61.69 -> 62, margin 65.55 -> 66, width 137; band 8.41 -> 8,
    // margin 4.21 -> 4, width 253; button (745 * 265 / 756 - 121) / 2 =
    // 70.07 -> 70. Client 166 high at y (200 - 166) / 2 = 17: device 51, the
    // frame 50 to 51 + 498 + 1 = 550 of at least ceil(199.5 * 3) = 599.
    QTest::newRow("scale 3 on 800 x 600") << QMargins() << QRect(0, 0, 267, 200) << 38 << QRect(1, 17, 265, 166)
                                          << 102 << QList<int>{62, 137, 8, 253, 70} << 0 << 3.0;
    // QT_SCALE_FACTOR=3 on 1366 x 768 under openbox (1, 20, 1, 5 device
    // pixels, 0, 7, 0, 2 logical; at most 1, 22, 1, 7): a screen of 455 x
    // 256, at least 1364 x 767 device pixels. Across: x >= 1 (device 3,
    // frame from 2); 1364 - 1 - 3 = 1360 leave w = 453 (1359). Header
    // 105.46 -> 105, margin 112.05 -> 112, width 236; band 14.38 -> 14,
    // margin 7.19 -> 7, width 432; button (446.41 - 121) / 2 = 162.71 ->
    // 163. Centred: frame x (455 - 453) / 2 = 1, client 1; device 3 + 1359
    // + 1 = 1363. Down, one line (19 px): button top 83, outer 147, client
    // max(147 - 9, 122) = 138; y >= ceil((22 - 0.5) / 3) = 8; frame y (256
    // - 147) / 2 = 54, client 61.
    QTest::newRow("scale 3 on 1366 x 768, one line") << QMargins(0, 7, 0, 2) << QRect(0, 0, 455, 256) << 19
                                                     << QRect(1, 61, 453, 138) << 83
                                                     << QList<int>{105, 236, 14, 432, 163} << 0 << 3.0;
    // The same with 30 lines (570 px): y >= 8 (device 24) leaves 767 - 7 -
    // 24 = 736 device pixels, a client of at most 245 (735). A band of h
    // px: outer h + 128, client max(h + 119, h + 103) = h + 119 <= 245
    // gives h = 126, button top 961 + 1890 = 2851 twips = 190.07 -> 190.
    // Frame y (256 - 254) / 2 = 1, client 8: device 24 - 22 = 2 to 24 +
    // 735 + 7 = 766.
    QTest::newRow("scale 3 on 1366 x 768, 30 lines") << QMargins(0, 7, 0, 2) << QRect(0, 0, 455, 256) << 570
                                                     << QRect(1, 8, 453, 245) << 190
                                                     << QList<int>{105, 236, 14, 432, 163} << 0 << 3.0;
    // QT_SCALE_FACTOR=3 on 1280 x 800 under openbox: 427 x 267, at least
    // 1280 x 800 device pixels. x >= 1; 1280 - 1 - 3 = 1276 leave w = 425
    // (1275). Header 98.94 -> 99, margin 105.13 -> 105, width 221; band
    // 13.49 -> 13, margin 6.75 -> 7, width 405; button (418.82 - 121) / 2 =
    // 148.91 -> 149. Frame x (427 - 425) / 2 = 1. One line: client 138,
    // frame y (267 - 147) / 2 = 60, client 67.
    QTest::newRow("scale 3 on 1280 x 800, one line") << QMargins(0, 7, 0, 2) << QRect(0, 0, 427, 267) << 19
                                                     << QRect(1, 67, 425, 138) << 83
                                                     << QList<int>{99, 221, 13, 405, 149} << 0 << 3.0;
    // QT_SCALE_FACTOR=1.5 on 1366 x 768 under openbox (1, 13, 1, 3 logical;
    // at most 2, 20, 2, 5 device): 911 x 512, at least 1366 x 768 device
    // pixels. The stored width fits (908 would). Down: y >= ceil(19.5 /
    // 1.5) = 13, device round(19.5) = 20, leaves 768 - 5 - 20 = 743, a
    // client of at most 495 (742.5 -> 743). 30 lines: h + 112 <= 495 gives
    // h = 383, button top 961 + 5745 = 6706 twips = 447.07 -> 447. Frame y
    // (512 - 511) / 2 = 0, client 13: device 0 to 20 + 743 + 5 = 768. (As
    // 496 logical pixels, the frame would be 769 device pixels tall.) Frame
    // x (911 - 758) / 2 = 76, client 77.
    QTest::newRow("scale 1.5 on 1366 x 768, 30 lines") << QMargins(1, 13, 1, 3) << QRect(0, 0, 911, 512) << 570
                                                       << QRect(77, 13, 756, 495) << 447
                                                       << QList<int>{176, 393, 24, 720, 312} << 0 << 1.5;
    // QT_SCALE_FACTOR=2.5 on 1920 x 1080 under openbox (0, 8, 0, 2 logical;
    // at most 1, 21, 1, 6 device): 768 x 432, at least 1919 x 1079. The
    // stored width fits. y >= ceil(20.5 / 2.5) = 9, device round(22.5) = 23,
    // leaves 1079 - 6 - 23 = 1050, a client of at most 420 (1050). 30
    // lines: h + 118 <= 420 gives h = 302, button top 961 + 4530 = 5491
    // twips = 366.07 -> 366. Frame y (432 - 430) / 2 = 1, client 9; frame x
    // (768 - 756) / 2 = 6.
    QTest::newRow("scale 2.5 on 1920 x 1080, 30 lines") << QMargins(0, 8, 0, 2) << QRect(0, 0, 768, 432) << 570
                                                        << QRect(6, 9, 756, 420) << 366
                                                        << QList<int>{176, 393, 24, 720, 312} << 0 << 2.5;

    // Too narrow for the header on the stored box's lines: it grows by 29 px
    // (435 twips) and the band, the button and the window with it. Band of
    // 38 px: button top 960 + 435 + 570 + 1 = 1966 twips = 131.07 -> 131;
    // bottom 2461; outer 2921 = 194.73 -> 195; least client 2551 = 170.07
    // -> 170.

    // 320 x 240 without a frame: w 320. Header 176 * 320 / 756 = 74.50 ->
    // 74, margin 187 * 320 / 756 = 79.15 -> 79, width 167. Band 10.16 -> 10,
    // margin 5.08 -> 5, width 305. Button (315.34 - 121) / 2 = 97.17 -> 97.
    // Client 195 high at (0, (240 - 195) / 2 = 22).
    QTest::newRow("320 px, header grown") << QMargins() << QRect(0, 0, 320, 240) << 38 << QRect(0, 22, 320, 195)
                                          << 131 << QList<int>{74, 167, 10, 305, 97} << 29 << 1.0;
    // 400 x 300 with openbox's frame: w 398. Header 92.66 -> 93, margin
    // 98.45 -> 98, width 207; band 12.63 -> 13, margin 6.32 -> 6, width 379;
    // button (392.21 - 121) / 2 = 135.6 -> 136. Client max(195 - 25, 170) =
    // 170; frame 400 x 195 at (0, (300 - 195) / 2 = 52); client (1, 72).
    QTest::newRow("400 px framed, header grown") << QMargins(1, 20, 1, 5) << QRect(0, 0, 400, 300) << 38
                                                 << QRect(1, 72, 398, 170) << 131
                                                 << QList<int>{93, 207, 13, 379, 136} << 29 << 1.0;
}

void ArrangementTest::narrowAvailableArea()
{
    QFETCH(QMargins, frame);
    QFETCH(QRect, screen);
    QFETCH(int, labelHeight);
    QFETCH(QRect, client);
    QFETCH(int, buttonTop);
    QFETCH(QList<int>, columns);
    QFETCH(int, headerGrowth);
    QFETCH(double, devicePixelRatio);

    const TwipScale scale(96.0, 96.0);
    QCOMPARE(arrangedClientWidth(scale, frame, screen, screen, devicePixelRatio), client.width());
    const ControlColumns placed = columnsFor(scale, client.width());
    QCOMPARE((QList<int>{placed.headerLeft, placed.headerWidth, placed.bandLeft, placed.bandWidth,
                         placed.buttonLeft}),
             columns);
    // Everything inside the client area, the button under the band.
    QVERIFY(placed.headerLeft + placed.headerWidth <= client.width());
    QVERIFY(placed.bandLeft + placed.bandWidth <= client.width());
    QVERIFY(placed.buttonLeft >= placed.bandLeft && placed.buttonLeft + 121 <= placed.bandLeft + placed.bandWidth);

    const std::optional<WindowArrangement> arranged =
        arrangedWindow(scale, labelHeight, frame, screen, screen, devicePixelRatio, headerGrowth);
    QVERIFY(arranged);
    const WindowArrangement &arrangement = *arranged;
    // Within the screen in device pixels too.
    QVERIFY((arrangement.framePositionPixels.x() + client.width() + frame.left() + frame.right()) * devicePixelRatio
            <= std::ceil((screen.right() + 0.5) * devicePixelRatio));
    QCOMPARE(arrangement.buttonTopPixels, buttonTop);
    QCOMPARE(arrangement.clientPixels, client.size());
    QCOMPARE(arrangement.framePositionPixels + QPoint(frame.left(), frame.top()), client.topLeft());
}

void ArrangementTest::controlsAtStoredWidth_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QList<int>>("columns");

    // Where the window fits, the controls stand where the stored twips put
    // them: 2640, 5895, 360, 10800 and 4680 twips.
    QTest::newRow("96 dpi") << 96.0 << QList<int>{176, 393, 24, 720, 312};
    // 10 twips a pixel.
    QTest::newRow("144 dpi") << 144.0 << QList<int>{264, 590, 36, 1080, 468};
}

void ArrangementTest::controlsAtStoredWidth()
{
    QFETCH(double, dpi);
    QFETCH(QList<int>, columns);

    const TwipScale scale(dpi, dpi);
    const int width = arrangedClientWidth(scale, QMargins(1, 20, 1, 5), kScreen, kScreen, 1.0);
    QCOMPARE(width, scale.xPixels(11340));
    const ControlColumns placed = columnsFor(scale, width);
    QCOMPARE((QList<int>{placed.headerLeft, placed.headerWidth, placed.bandLeft, placed.bandWidth,
                         placed.buttonLeft}),
             columns);
}

QTEST_GUILESS_MAIN(ArrangementTest)
#include "tst_arrangement.moc"
