// The calculator's main window with nothing of its own: the same widgets in
// the same places, with Qt's default fonts, colours and no pictures, icon or
// pointer. scripts/bench-startup measures the calculator's start-up against
// it, since no Qt program can start faster.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(487, 423);

    const auto label = [&](const QString &text, QRect where) { (new QLabel(text, &window))->setGeometry(where); };
    const auto box = [&](QRect where) { (new QLineEdit(&window))->setGeometry(where); };
    const auto button = [&](const QString &text, QRect where) {
        (new QPushButton(text, &window))->setGeometry(where);
    };
    label(QString(), {0, 8, 483, 146});
    label(QStringLiteral("Veldmark"), {2, 160, 479, 45});
    const QStringList captions{"Max RPM", "Max Boost", "Engine Liters", "Nozzle", "CFM", "BTU"};
    for (int row = 0; row < 3; ++row) {
        label(captions[row], {24, 216 + 40 * row, 111, 22});
        label(captions[row + 3], {272, 216 + 40 * row, 60, 22});
        box({144, 216 + 40 * row, 83, 19});
        box({336, 216 + 40 * row, 118, 19});
    }
    const QStringList commands{"&Calculate", "Save to &File", "&About Us", "&Exit"};
    for (int i = 0; i < 4; ++i)
        button(commands[i], {32 + 104 * i, 344, 104, 26});
    label(QStringLiteral("Gph given is the amount of fluid needed not nozzle size."), {104, 384, 265, 17});
    label(QStringLiteral("Consider your pumps output psi for proper nozzle sizing."), {104, 400, 265, 17});

    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return QApplication::exec();
}
