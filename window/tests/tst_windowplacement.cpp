// Where the window belongs and when it goes back, without a display: the
// decisions every window front end takes from WindowPlacement.

#include "WindowPlacement.h"

#include <QTest>

using tarvex::ScreenPoint;
using tarvex::ScreenRect;
using tarvex::WindowPlacement;
using Step = WindowPlacement::Step;

namespace {
// Whether the window has given up returning: the next quiet moment, should
// it come, would bring no return (asked of a copy, which it changes).
bool restsForGood(WindowPlacement placement)
{
    return placement.quiet(false) == Step::Rest;
}
} // namespace

Q_DECLARE_METATYPE(ScreenRect)

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void home_data();
    void home();
    void goesBackOnceMovesAreQuiet();
    void waitsForTheDropOfADragHeldStill();
    void restsWhereAReturnDoesNotArrive();
    void aWindowManagerAnsweringElsewhereIsNoNewDisturbance();
    void startsAgainOnARealMoveOrAChangeOfHome();
    void goesBackEveryTimeItIsMovedAway();
};

void WindowPlacementTest::home_data()
{
    QTest::addColumn<ScreenRect>("monitor");
    QTest::addColumn<ScreenRect>("workArea");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");

    const ScreenRect fullHd{0, 0, 1920, 1080};
    QTest::newRow("centred on the monitor")
        << fullHd << fullHd << QSize(540, 520) << QPoint(690, 280);
    QTest::newRow("a task bar that leaves room keeps the centre")
        << fullHd << ScreenRect{0, 0, 1920, 1040} << QSize(540, 520) << QPoint(690, 280);
    QTest::newRow("second monitor to the right")
        << ScreenRect{1920, 0, 1280, 1024} << ScreenRect{1920, 0, 1280, 1024} << QSize(540, 520) << QPoint(2290, 252);
    // An odd pixel left over goes to the right and the bottom: the start
    // rounds down, every front end alike.
    QTest::newRow("an odd pixel over")
        << ScreenRect{0, 0, 1281, 1025} << ScreenRect{0, 0, 1281, 1025} << QSize(540, 520) << QPoint(370, 252);
    QTest::newRow("monitor left of the origin")
        << ScreenRect{-1280, -200, 1280, 1024} << ScreenRect{-1280, -200, 1280, 1024} << QSize(540, 520)
        << QPoint(-910, 52);
    // 1280x720 at 1.5 is 853x480 logical; the window with a 30-px title bar
    // is 809x522 and must not reach above the panel or below the task bar.
    QTest::newRow("too tall: inside the work area")
        << ScreenRect{0, 0, 853, 480} << ScreenRect{0, 0, 853, 440} << QSize(809, 430) << QPoint(22, 10);
    QTest::newRow("pushed below a top panel")
        << ScreenRect{0, 0, 853, 480} << ScreenRect{0, 40, 853, 440} << QSize(809, 430) << QPoint(22, 40);
    QTest::newRow("taller than the work area: title bar first")
        << ScreenRect{0, 0, 853, 480} << ScreenRect{0, 27, 853, 413} << QSize(809, 522) << QPoint(22, 27);
    QTest::newRow("wider than the work area: left edge first")
        << ScreenRect{0, 0, 800, 600} << ScreenRect{50, 0, 750, 600} << QSize(809, 522) << QPoint(50, 39);
}

void WindowPlacementTest::home()
{
    QFETCH(ScreenRect, monitor);
    QFETCH(ScreenRect, workArea);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    const ScreenPoint corner = WindowPlacement::home(monitor, workArea, outer.width(), outer.height());
    QCOMPARE(QPoint(corner.x, corner.y), expected);
}

void WindowPlacementTest::goesBackOnceMovesAreQuiet()
{
    WindowPlacement placement;
    // A drag: every move restarts the wait, none is fought.
    for (int move = 0; move < 5; ++move)
        QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    // The return arrives.
    QCOMPARE(placement.disturbed(true), Step::Rest);
    QVERIFY(!restsForGood(placement));
}

void WindowPlacementTest::waitsForTheDropOfADragHeldStill()
{
    // A drag that pauses over its drop place: the quiet moment comes with
    // the button still down, and the window waits for the drop, with no
    // timer, whatever tries the moves before it used.
    WindowPlacement placement;
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false, true), Step::WaitForRelease);
    QCOMPARE(placement.released(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
    // A drag after the window has given up tries afresh at the drop.
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false, true), Step::WaitForRelease);
    QCOMPARE(placement.released(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    // Dropped at home: nothing to do.
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false, true), Step::WaitForRelease);
    QCOMPARE(placement.released(true), Step::Rest);
    QVERIFY(!restsForGood(placement));
    // A drag begun while a return was on its way: the moves count toward
    // that return, but the drop is a disturbance of its own, with every try.
    QCOMPARE(placement.homeChanged(false), Step::GoHome);
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false, true), Step::WaitForRelease);
    QCOMPARE(placement.released(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
}

void WindowPlacementTest::restsWhereAReturnDoesNotArrive()
{
    // A window manager that refuses moves answers nothing: one more try,
    // then no timer runs until something changes.
    WindowPlacement placement;
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
    QVERIFY(restsForGood(placement));
}

void WindowPlacementTest::aWindowManagerAnsweringElsewhereIsNoNewDisturbance()
{
    // A window manager that keeps windows in its work area answers each
    // return with a move of its own to the same wrong place.
    WindowPlacement placement;
    QCOMPARE(placement.homeChanged(false), Step::GoHome);
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::Rest);
    QVERIFY(restsForGood(placement));
}

void WindowPlacementTest::startsAgainOnARealMoveOrAChangeOfHome()
{
    WindowPlacement placement;
    QCOMPARE(placement.homeChanged(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
    // A move while resting is somebody else's: try again.
    QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
    // A new screen or work area moves home: try again at once, and once
    // more where that return does not arrive either.
    QCOMPARE(placement.homeChanged(false), Step::GoHome);
    QVERIFY(!restsForGood(placement));
    QCOMPARE(placement.quiet(false), Step::GoHome);
    QCOMPARE(placement.quiet(false), Step::Rest);
    // Already home: nothing to do.
    QCOMPARE(placement.homeChanged(true), Step::Rest);
}

void WindowPlacementTest::goesBackEveryTimeItIsMovedAway()
{
    WindowPlacement placement;
    for (int round = 0; round < 10; ++round) {
        QCOMPARE(placement.disturbed(false), Step::WaitForQuiet);
        QCOMPARE(placement.quiet(false), Step::GoHome);
        QCOMPARE(placement.disturbed(true), Step::Rest);
    }
    QVERIFY(!restsForGood(placement));
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
