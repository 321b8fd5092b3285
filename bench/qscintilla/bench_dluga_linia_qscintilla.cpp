// The plain-editor half of bench_dluga_linia, linked with Debian's
// libqscintilla2-qt6 instead of the QScintilla the editor builds: the
// component as it comes, to compare the editor with.
//
//   bench_dluga_linia_qscintilla <file> <keys>
#include "../DlugaLinia.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "bench_dluga_linia_qscintilla <file> <keys>\n");
        return 2;
    }
    dluga_linia::zwykly("stock", a[1], a[2].toInt());
    return 0;
}
