// Placeholder until the application shell lands.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Untitled - Zintal");
    w.resize(1260, 760);
    w.show();
    return app.exec();
}
