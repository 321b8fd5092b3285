#include "Zamykanie.h"

#include "Edytor.h"
#include "FiltrZapisu.h"
#include "StanEdytora.h"
#include "Start.h"
#include "Unit1.h"
#include "Ustawienia.h"
#include "documents/Dokumenty.h"

#include <komunikat.h>

#include <QComboBox>
#include <QPointer>
#include <QCoreApplication>
#include <QTabWidget>

namespace {

// The tabs that hold documents: all pages but the parked designed page.
int liczba_badanych_kart(const TForm1 &okno)
{
    int n = okno.PageControl1->count();
    const int i = okno.PageControl1->indexOf(okno.TabSheet1);
    if (i >= 0 && okno.PageControl1->tabText(i).isEmpty())
        --n;
    return n;
}

// The save command writes the active document with every check and message
// of "Zapisz"; the document is saved exactly when it is no longer modified.
bool zapisz_aktywny_dokument(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return false;
    MenuItem6Click(okno, &okno);
    return !e->Modified();
}

} // namespace

bool FormClose(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:3"));
    marlune::StanPowloki *p = okno.powloka;
    const QString klucz = marlune::klucz_glowny;

    if (okno.isMaximized()) {
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window width"), QStringLiteral("max"));
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window height"), QStringLiteral("max"));
    } else {
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window width"), QString::number(okno.width()));
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window height"), QString::number(okno.height()));
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window left"), QString::number(okno.x()));
        marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Window top"), QString::number(okno.y()));
    }
    if (okno.ustawienia.otwieraj_ostatnie_pliki == QLatin1String("1") && p && p->zapisz_sesje_auto)
        p->zapisz_sesje_auto();
    marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Katalog panelu Pliki"),
                                        p ? p->folder_panelu_plikow : QString());
    marlune::zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Root panelu Pliki"),
                                        okno.ComboBox1->currentText());
    ustaw_filtr_okna_zapisu(okno);

    // Each pass asks about the first modified document nobody has said
    // "Nie" to since its last change: a screen reader's edit passes the
    // boxes and may land in any tab, one passed over or answered already.
    // The window closes only once no document holds such a change.
    QObject pytania;
    QList<QPointer<TSynEdit>> odrzucone;
    for (;;) {
        const int karty = liczba_badanych_kart(okno);
        int i = 0;
        TSynEdit *e = nullptr;
        for (; i < karty; ++i) {
            e = okno.edytor_karty(i);
            if (e && e->Modified() && !odrzucone.contains(e))
                break;
        }
        if (i >= karty)
            break;
        okno.SaveDialog1.FileName.clear();
        okno.PageControl1->setCurrentIndex(i);
        okno.biezacy_plik = okno.sciezki_kart.at(i);
        // The answer is about this tab's document, whatever is active then.
        QWidget *strona = okno.PageControl1->widget(i);
        const bool bez_nazwy = okno.biezacy_plik == QLatin1String("Bez nazwy");
        const QString pytanie =
            (bez_nazwy ? QStringLiteral("Plik został zmieniony.")
                       : QStringLiteral("Plik '") + okno.biezacy_plik + QStringLiteral("' został zmieniony."))
            + QStringLiteral("\r\nCzy chcesz go zapisać?");
        okno.odpowiedz_komunikatu =
            pokaz_komunikat(&okno, pytanie, QStringLiteral("Marlune"),
                            platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu == platform::IDCANCEL)
            return false;
        if (okno.PageControl1->indexOf(strona) < 0)
            return false;
        okno.PageControl1->setCurrentWidget(strona);
        // A document that was not saved keeps the window open, also
        // when the save dialog of an untitled one was cancelled.
        if (okno.odpowiedz_komunikatu == platform::IDYES && !zapisz_aktywny_dokument(okno))
            return false;
        if (okno.odpowiedz_komunikatu == platform::IDNO) {
            // Its changes may go; one made after this answer is asked about.
            const QPointer<TSynEdit> dokument(e);
            odrzucone << dokument;
            QObject::connect(e, &QsciScintilla::textChanged, &pytania,
                             [&odrzucone, dokument] { odrzucone.removeAll(dokument); });
        }
        odswiez_stan_edytora(okno, &okno);
    }

    if (p)
        p->wstrzymaj_stan_edytora = 1;
    okno.zamykanie_programu = true;
    try {
        QCoreApplication::quit();
    } catch (...) {
    }
    return true;
}
