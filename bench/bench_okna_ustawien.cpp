// The two bulk commands of the settings dialogs: "Przywróć standardowe" of
// the shortcut editor (a write or deletion for every item of levels two to
// four, about 700, then every value read back) and "Zastosuj" of the editor
// settings writing all 38 + 198 values and putting them into 50 tabs of
// 400 KB each. Run offscreen: bench_okna_ustawien [rounds]
#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "settings/Unit18.h"
#include "settings/Unit3.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <komunikat.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace marlune;

namespace {

struct Wynik {
    double min = 0, mediana = 0;
};

Wynik podsumuj(std::vector<double> czasy)
{
    std::sort(czasy.begin(), czasy.end());
    return {czasy.front(), czasy[czasy.size() / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dom;
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    const int rundy = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10);
    KonfiguracjaMagazynu k;
    k.wersja = QStringLiteral("8.6");
    k.katalog_programu = dom.filePath(QStringLiteral("program"));
    k.katalog_konfiguracji = dom.filePath(QStringLiteral("config"));
    QDir().mkpath(k.katalog_programu);
    ustaw_konfiguracje_magazynu(k);

    platform::RejestratorKomunikatow komunikaty;
    komunikaty.ustaw_domyslna(platform::IDYES);
    TForm1 okno;
    QTextStream out(stdout);

    auto *skroty = qobject_cast<TForm18 *>(rejestr_okien(okno).formularz(18));
    std::vector<double> przywracanie;
    for (int r = 0; r < rundy; ++r) {
        QElapsedTimer t;
        t.start();
        skroty->Button3Click();
        przywracanie.push_back(double(t.nsecsElapsed()) / 1e6);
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
        stosowanie.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const Wynik p = podsumuj(przywracanie), s = podsumuj(stosowanie);
    out << "Przywróć standardowe (" << okno.sciezki_menu().size() << " pozycji): min " << p.min
        << " ms, mediana " << p.mediana << " ms\n";
    out << "Zastosuj (38 + 198 wartości, " << okno.PageControl1->count() << " kart po 400 KB): min " << s.min
        << " ms, mediana " << s.mediana << " ms\n";
    out << "komunikaty: " << komunikaty.teksty().size() - rundy << " poza pytaniami\n";
    return 0;
}
