#include "Unit1.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marlune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Marlune"));

    TForm1 okno;
    // Commands still to be written: kept visible until none remain.
    for (const QString &n : okno.rejestr.niezwiazane(okno.uzyte_obslugi()))
        std::fprintf(stderr, "unbound handler %s\n", qPrintable(n));
    okno.show();
    return app.exec();
}
