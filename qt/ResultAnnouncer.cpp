#include "ResultAnnouncer.h"

namespace tarvex {

ResultAnnouncer::ResultAnnouncer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("resultAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ResultAnnouncer::announce(const QString &text)
{
    setAccessibleName(text);
    hide();
    show();
}

} // namespace tarvex
