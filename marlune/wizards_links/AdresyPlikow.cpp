/*
 * Turns a file picked in a dialog into the address that goes into the document's markup.
 * adres_wybranego_pliku first sorts the case: an untitled document, a file on another file system,
 * or neither. The first two need the user's OK before an address with no base document is made.
 * The file system test goes through one replaceable function shared by all callers. adres_z_pola
 * handles text already in a field and asks nothing.
 */
#include "AdresyPlikow.h"

#include "KreatoryOdsylaczy.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <komunikat.h>

namespace odsylacze {

namespace {

// The storage of the nearest existing folder on the way up from a path.
QStorageInfo miejsce(const QString &sciezka)
{
    QFileInfo f(sciezka);
    QString folder = f.isDir() ? f.absoluteFilePath() : f.absolutePath();
    // Climbs because the folder may not exist yet: for /srv/new/a.html without /srv/new, the
    // storage of /srv is returned. The root stops the climb, since it has no parent to go on to.
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath() && !folder.isEmpty())
        folder = QFileInfo(folder).absolutePath();
    return QStorageInfo(folder);
}

bool porownaj(const QString &dokument, const QString &plik)
{
    const QStorageInfo a = miejsce(dokument), b = miejsce(plik);
    // A storage that can't be determined counts as the same one, so no other-drive warning
    // appears.
    if (!a.isValid() || !b.isValid())
        return true;
    return a.rootPath() == b.rootPath() && a.device() == b.device();
}

TenSamSystemPlikow &porownanie()
{
    static TenSamSystemPlikow p;
    return p;
}

const QString tekst_bez_nazwy = QStringLiteral(
    "Edytowany dokument nie został jeszcze zapisany na dysku. Zostanie wstawiona ścieżka "
    "bezwzględna. Pamiętaj, by zmienić ją przed wysłaniem dokumentu na serwer.");
const QString tekst_innego_dysku = QStringLiteral(
    "Wybrany plik znajduje się na innym dysku niż edytowany dokument. Zostanie wstawiona ścieżka "
    "bezwzględna. Pamiętaj, by zmienić ją przed wysłaniem dokumentu na serwer.");

} // namespace

TenSamSystemPlikow ustaw_porownanie_systemow_plikow(TenSamSystemPlikow p)
{
    // The old function is handed back so that a caller can restore it; setting an empty one brings
    // back porownaj.
    TenSamSystemPlikow stare = std::move(porownanie());
    porownanie() = std::move(p);
    return stare;
}

bool ten_sam_system_plikow(const QString &dokument, const QString &plik)
{
    return porownanie() ? porownanie()(dokument, plik) : porownaj(dokument, plik);
}

bool dokument_bez_nazwy(const QString &biezacy_plik)
{
    return biezacy_plik.isEmpty() || biezacy_plik == QLatin1String("Bez nazwy");
}

std::optional<QString> adres_wybranego_pliku(TForm1 &okno, QWidget *wlasciciel,
                                             const QString &plik, unsigned ikona)
{
    auto zapytaj = [&](const QString &tekst, unsigned ikona_pytania) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(wlasciciel, tekst, QStringLiteral("Marlune"),
                                                    platform::MB_OKCANCEL | ikona_pytania);
        return okno.odpowiedz_komunikatu == platform::IDOK;
    };
    QString adres;
    // Tested first, since an untitled document has no path to compare with or to be relative to.
    if (dokument_bez_nazwy(okno.biezacy_plik)) {
        if (!zapytaj(tekst_bez_nazwy, ikona))
            return std::nullopt;
        adres = ExtractRelativePath2(QString(), plik);
    } else if (!ten_sam_system_plikow(okno.biezacy_plik, plik)) {
        if (!zapytaj(tekst_innego_dysku, platform::MB_ICONWARNING))
            return std::nullopt;
        adres = ExtractRelativePath2(QString(), plik);
    } else {
        adres = ExtractRelativePath2(okno.biezacy_plik, plik);
    }
    // Reached only without a Cancel, so a Cancel leaves the previously stored address as it was.
    kreatory_odsylaczy(okno).sciezka_wzgledna = adres;
    return adres;
}

bool dokument_php(const TForm1 &okno)
{
    return okno.rodzaj_dokumentu == QLatin1String("PHP")
           || okno.StatusBar1->tekst(7).startsWith(QStringLiteral(" Język dokumentu: PHP"));
}

QString adres_z_pola(const QString &tekst)
{
    // An absolute path begins with "/" (no drive letter and colon here),
    // whether its file exists yet or not; "//" begins a network address.
    if (tekst.startsWith(QLatin1Char('/')) && !tekst.startsWith(QLatin1String("//")))
        return ExtractRelativePath2(QString(), tekst);
    return tekst;
}

} // namespace odsylacze
