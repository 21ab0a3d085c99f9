#pragma once

#include "Form1Settings.h"
#include "WindowPlacement.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

class QScreen;
class QWidget;

namespace tarvex {

class ButtonReleaseWatch;
class FrameExtents;
class WaylandWindowStates;

// Where Form1 is and how it goes back, on Qt: it follows the primary
// screen, measures the window and its frame, and carries out the steps that
// WindowPlacement decides, so that the window stays centred on the primary
// monitor, in the normal state and at its fixed size. The form reports its
// shows, moves, sizes, state changes and when it is framed; this says when
// the window is laid out for another scale (dotsPerInchChanged) and when it
// has come home (arrivedHome).
//
// It places the window and nothing in it: the form lays out its button and
// print surface itself.
class Form1Placement : public QObject {
    Q_OBJECT

public:
    explicit Form1Placement(QWidget *form);

    // Starts following the primary screen, whichever it is from now on.
    void followPrimaryScreen();

    // The logical dots per inch the window is laid out for, and the client
    // area's fixed size there.
    int dotsPerInch() const { return dotsPerInch_; }
    QSize clientSize() const;
    // Where the client area belongs: such that the window, frame included,
    // is centred on the primary monitor, inside its work area.
    QPoint homePosition() const;

    void shown(bool spontaneous);
    void moved(bool spontaneous);
    void resized(bool spontaneous);
    void stateChanged();
    // The window has been painted for the first time, so framed by the
    // window manager: home can now include the frame.
    void framed();

signals:
    void dotsPerInchChanged(int dotsPerInch);
    void arrivedHome();

private:
    void followScreen(QScreen *screen);
    void readDotsPerInch();
    void placeAt(const QPoint &clientPosition);
    // In the normal state, at the fixed size and, where the platform lets a
    // window place itself, in its place.
    bool isHome() const;
    void take(WindowPlacement::Step step);
    void homeChanged();
    // Back to the normal state, the fixed size and home once the event loop
    // is free, unless already on the way.
    void returnHomeLater();
    void returnHome();

    QWidget *form_;
    FrameExtents *frameExtents_;
    ButtonReleaseWatch *buttonRelease_;
    WaylandWindowStates *waylandStates_ = nullptr;
    WindowPlacement policy_;
    QTimer movesQuiet_;
    QScreen *followedScreen_ = nullptr;
    int dotsPerInch_ = form1::dotsPerInch;
    // Wayland places windows itself and tells a client nothing of where.
    bool canPlaceItself_ = true;
    bool returnHomePending_ = false;
};

} // namespace tarvex
