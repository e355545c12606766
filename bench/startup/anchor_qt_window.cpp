// The least Qt 6 Widgets program that shows what the front-end's start window shows: a text in
// the layout's font (bold Times New Roman, which fontconfig resolves to its stand-in), the
// program's icon and the ® JPEG, both built in as the front-end has them. The second yardstick
// of the front-end's start: against it, what remains is the front-end's own work.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qx410/qx410.ico")));
    QWidget window;
    window.setWindowTitle("Anchor window");
    window.resize(774, 570);
    QLabel text(QStringLiteral("Language"), &window);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    text.setFont(font);
    text.move(96, 248);
    QLabel picture(&window);
    picture.setPixmap(QPixmap(QStringLiteral(":/qx410/registered.jpg")));
    picture.move(680, 48);
    window.show();
    return application.exec();
}
