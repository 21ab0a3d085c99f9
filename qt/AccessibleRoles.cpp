/*
 * Chooses by class name which accessible object Qt gets for a widget, through one factory function
 * registered for the whole process.
 */
#include "AccessibleRoles.h"

#include "Form1.h"
#include "PrintCanvas.h"
#include "PrintCanvasAccessible.h"
#include "ResultAnnouncer.h"

#include <QAccessibleWidget>

namespace tarvex {
namespace {

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // The static_cast relies on this match: className is the object's own class or one of its
    // bases.
    if (className == QLatin1String(PrintCanvas::staticMetaObject.className()))
        return new PrintCanvasAccessible(static_cast<PrintCanvas *>(object));
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String(ResultAnnouncer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    // Null lets Qt try its other factories, then the base class's name.
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tarvex
