// setup: associates character files with Quillex and makes its shortcuts.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillex Setup"));
    window.setFixedSize(416, 313);
    window.show();
    return QApplication::exec();
}
