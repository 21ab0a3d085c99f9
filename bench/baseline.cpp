// The baseline the benchmarks compare tarvex with: the least a Qt Widgets
// program needs to do the same visible job. One fixed 538 x 496 window with
// one button, which opens an input dialog.

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(538, 496);
    QPushButton button(QStringLiteral("button"), &window);
    button.setGeometry(416, 16, 105, 57);
    button.setAutoDefault(true);
    QObject::connect(&button, &QPushButton::clicked, &window,
                     [&window] { QInputDialog::getText(&window, QStringLiteral("title"), QStringLiteral("prompt")); });
    window.show();
    return application.exec();
}
