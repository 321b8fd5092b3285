// The two bulk commands of the settings dialogs: "Przywróć standardowe" of
// the shortcut editor (a write or deletion for every item of levels two to
// four, about 700, then every value read back) and "Zastosuj" of the editor
// settings writing all 38 + 198 values and putting them into 50 tabs of
// 400 KB each. Run offscreen: bench_okna_ustawien [rounds]
#include <QApplication>

#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "settings/Unit18.h"
#include "settings/Unit3.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <komunikat.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace marlune;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::Stanowisko s(argc, argv, QStringLiteral("8.6"));
    const int rundy = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10);
    s.komunikaty.ustaw_domyslna(platform::IDYES);
    TForm1 okno;
    QTextStream out(stdout);

    auto *skroty = qobject_cast<TForm18 *>(rejestr_okien(okno).formularz(18));
    std::vector<double> przywracanie;
    for (int r = 0; r < rundy; ++r) {
        QElapsedTimer t;
        t.start();
        skroty->Button3Click();
        przywracanie.push_back(bench::ms(t));
    }

    const QByteArray strona = bench::dokument(400 * 1024, false);
    const QString tekst = QString::fromUtf8(strona);
    okno.aktywny_edytor()->setTextAll(tekst);
    for (int i = 1; i < 50; ++i) {
        otworz_nowa_karte(okno);
        okno.aktywny_edytor()->setTextAll(tekst);
    }
    auto *ustawienia = qobject_cast<TForm3 *>(rejestr_okien(okno).formularz(3));
    std::vector<double> stosowanie;
    for (int r = 0; r < rundy; ++r) {
        ustawienia->FormShow();
        // One changed box: all 38 + 198 values are written.
        ustawienia->CheckBox[26]->setChecked(!ustawienia->CheckBox[26]->isChecked());
        QElapsedTimer t;
        t.start();
        ustawienia->Button1Click();
        stosowanie.push_back(bench::ms(t));
    }
    out << "Przywróć standardowe (" << okno.sciezki_menu().size() << " pozycji): min "
        << *std::min_element(przywracanie.begin(), przywracanie.end()) << " ms, mediana "
        << bench::mediana(przywracanie) << " ms\n";
    out << "Zastosuj (38 + 198 wartości, " << okno.PageControl1->count() << " kart po 400 KB): min "
        << *std::min_element(stosowanie.begin(), stosowanie.end()) << " ms, mediana "
        << bench::mediana(stosowanie) << " ms\n";
    out << "komunikaty: " << s.komunikaty.teksty().size() - rundy << " poza pytaniami\n";
    return 0;
}
