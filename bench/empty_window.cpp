// The yardstick of the program's start-up: an empty Qt window of the same
// client size and title, and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Rundreim-Problem"));
    window.setFixedSize(1103, 722);
    window.show();
    return QApplication::exec();
}
