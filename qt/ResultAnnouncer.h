#pragma once

#include <QWidget>

namespace tarvex {

// Tells screen readers what just happened, wherever their focus is: a
// notification without pixels of its own. Each announcement becomes its
// accessible name, and it is hidden and shown again, which sends the
// "showing" change that Orca speaks for notifications. Live regions and
// announcement events are not to be had from Qt 6.4 and Orca 43.
class ResultAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget *parent);

public slots:
    void announce(const QString &text);
};

} // namespace tarvex
