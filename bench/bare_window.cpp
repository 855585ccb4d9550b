// The toolkit's own baseline: the game's window size with one push button,
// one label and a precise 1000 ms timer that the button starts, nothing else.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    window.setFixedSize(171, 218);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);

    // The button and the label stand where the game has its start button and first label.
    QPushButton button(QStringLiteral("Start"), &window);
    button.setGeometry(3, 120, 112, 34);
    QLabel label(QStringLiteral("0"), &window);
    label.setGeometry(3, 156, 67, 16);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    int ticks = 0;
    QObject::connect(&button, &QPushButton::clicked, &timer, qOverload<>(&QTimer::start));
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.setNum(++ticks); });

    window.show();
    return app.exec();
}
