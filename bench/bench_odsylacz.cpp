// Opening the link dialog on large documents: its labels are collected from
// the whole text and listed in the address list each time it opens. A page
// of about 20 MB with 100,000 labels, and a 5 MB page on one line.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_odsylacz [labels]
#include <QApplication>

#include "Wspolne.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "wizards_links/KreatoryOdsylaczy.h"
#include "wizards_links/TekstyKreatorow.h"
#include "wizards_links/Unit10.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTextStream>
#include <dialogi.h>
#include <komunikat.h>

namespace {

void zmierz(QTextStream &out, TForm1 &okno, const QString &strona, const char *opis)
{
    TSynEdit *e = okno.aktywny_edytor();
    e->setTextAll(strona);
    e->setCaretPos(0);
    const QByteArrayView bajty = e->bajty_utf8();
    QElapsedTimer t;
    QStringList etykiety;
    // Collection alone, three times: the first run also pays for reaching
    // the freshly loaded text.
    for (int i = 0; i < 3; ++i) {
        t.restart();
        etykiety = odsylacze::zbierz_etykiety(bajty);
        out << opis << ": labels collected " << etykiety.size() << " in " << t.elapsed() << " ms\n";
    }
    TForm10 *f = kreatory_odsylaczy(okno).Form10();
    int pozycji = 0;
    // Three openings: the first also makes the dialog.
    for (int i = 0; i < 3; ++i) {
        t.restart();
        okno.uruchom(QStringLiteral("MenuItem15Click"), nullptr);
        const qint64 otwarcie = t.elapsed();
        pozycji = f->ComboBox2->count();
        out << opis << ", " << bajty.size() / (1024 * 1024) << " MB: opening " << i + 1 << " "
            << otwarcie << " ms\n";
    }
    out << opis << ": " << pozycji << " items listed\n";
}

} // namespace

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);
    // The dialog is shown and closed at once: only its opening is measured.
    platform::ustaw_obsluge_dialogow([](QDialog *d) {
        d->show();
        d->hide();
        return int(QDialog::Rejected);
    });

    const int etykiet = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    TForm1 okno;
    okno.show();

    // About 20 MB: labels of three kinds spread between paragraphs.
    const QString akapit = QStringLiteral("<p class=\"tekst\">Lorem ipsum dolor sit amet, consectetur "
                                          "adipiscing elit, sed do eiusmod tempor incididunt.</p>\r\n");
    const qsizetype cel = 20 * 1024 * 1024;
    const int akapitow = int(cel / akapit.size() / etykiet) + 1;
    QString strona = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<body>\r\n");
    strona.reserve(cel + cel / 8);
    for (int i = 0; i < etykiet; ++i) {
        switch (i % 3) {
        case 0: strona += QStringLiteral("<h2><a name=\"rozdzial-%1\">R</a></h2>\r\n").arg(i); break;
        case 1: strona += QStringLiteral("<div id=\"Sekcja_%1\">\r\n").arg(i); break;
        default: strona += QStringLiteral("<a id=sekcja-%1 href=\"#x\">x</a>\r\n").arg(i); break;
        }
        for (int j = 0; j < akapitow; ++j)
            strona += akapit;
    }
    strona += QStringLiteral("</body>\r\n</html>\r\n");
    zmierz(out, okno, strona, "20 MB page");

    // 5 MB on a single line, a label every 50 bytes or so.
    QString linia;
    linia.reserve(5 * 1024 * 1024 + 100);
    for (int i = 0; linia.size() < 5 * 1024 * 1024; ++i)
        linia += QStringLiteral("<span id=\"s%1\">tekst</span> ").arg(i);
    zmierz(out, okno, linia, "single-line page");
    return 0;
}
