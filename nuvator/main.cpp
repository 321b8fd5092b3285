// Nuvator: started by a program of the family with its id (and "1" for
// check mode) after the user agreed to update it.
#include "Unit1.h"
#include "klucz_wydawcy.h"

#include <orvo.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    nuvator::Konfiguracja k;
    k.argumenty = QCoreApplication::arguments().mid(1);
    k.nazwa_dla_id = [](const QString &id) {
        return QString::fromUtf8(Get_nazwa_programu(id.toUtf8().constData()));
    };
    k.strona_www = QString::fromUtf8(Moja_strona_WWW());
    k.klucz_wydawcy = QByteArray(nuvator::klucz_wydawcy_pem);
    k.folder_programu = QCoreApplication::applicationDirPath();
    k.folder_tymczasowy = QStandardPaths::writableLocation(QStandardPaths::TempLocation);

    nuvator::TForm1 Form1(std::move(k));
    if (!Form1.FormCreate())
        return 0;
    QObject::connect(&Form1, &nuvator::TForm1::koniec, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Form1.show();
    app.exec();
    return 0; // every way out ends with 0
}
