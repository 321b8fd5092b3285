// Opening and saving are stable: over generated files (every code page the
// editor reads, given by a declaration, by the encoding dialog or by the
// UTF-8 byte-order mark; every kind of line end and their mixes; bytes the
// code page has no character for at the start, in the middle and at the
// end; characters cut off by the file's end) a file opened and saved with
// no edit, then opened and saved again, opens the second time in the same
// code page with the same text and line ends and no new warning, and the
// second save writes the same bytes as the first.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include <QAction>
#include <QRandomGenerator>

using marlune::StronaKodowa;
using marlune::WynikOtwarcia;

namespace {

struct Rodzaj {
    const char *rozszerzenie;
    const char *deklaracja; // %1: the code page's name
};
const Rodzaj RODZAJE[] = {
    {"html", "<meta charset=\"%1\">"},
    {"php", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">"},
    {"xml", "<?xml version=\"1.0\" encoding=\"%1\"?>"},
    {"css", "@charset \"%1\";"},
    {"js", "/* encoding=\"%1\" */"},
    {"sql", "/* encoding=\"%1\" */"},
};

const StronaKodowa STRONY[] = {StronaKodowa::UTF8, StronaKodowa::ISO88592, StronaKodowa::Windows1250};

// Bytes in a file's own form, for a failure's report.
QString bajty_opis(const QByteArray &b)
{
    QString w;
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\')
            w += QLatin1Char(c);
        else
            w += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return w;
}

struct Plik {
    QString nazwa;
    QByteArray bajty;
    StronaKodowa strona;   // what the encoding dialog answers
};

// One generated file.
Plik generuj(QRandomGenerator &los, int numer)
{
    const Rodzaj &r = RODZAJE[los.bounded(int(std::size(RODZAJE)))];
    const StronaKodowa strona = STRONY[los.bounded(3)];
    Plik p{QStringLiteral("plik_%1.%2").arg(numer).arg(QLatin1String(r.rozszerzenie)), {}, strona};
    const char *konce[] = {"\n", "\r\n", "\r"};
    const int glowny = int(los.bounded(3));
    const bool mieszane = los.bounded(3) == 0;
    auto koniec = [&] { return QByteArray(konce[mieszane && los.bounded(3) == 0 ? los.bounded(3) : glowny]); };
    auto bajty_niepoprawne = [&] {
        // What no UTF-8 character is or begins with here.
        const char *zle[] = {"\xff", "\x80", "\xc5", "\xe2\x9c", "\xc0\xaf", "\xed\xa0\x80", "\xf8"};
        return QByteArray(zle[los.bounded(int(std::size(zle)))]);
    };
    if (los.bounded(4) == 0)
        p.bajty += "\xEF\xBB\xBF";
    if (p.bajty.isEmpty() && los.bounded(8) == 0)
        p.bajty += bajty_niepoprawne();
    // The code page declared (or one the editor does not know), or none.
    const int deklaracja = int(los.bounded(6));
    const QString nazwa = marlune::nazwa_strony_kodowej(strona);
    if (deklaracja < 4)
        p.bajty += QString::fromLatin1(r.deklaracja).arg(deklaracja == 0 ? nazwa.toLower() : nazwa).toLatin1() + koniec();
    else if (deklaracja == 4)
        p.bajty += QString::fromLatin1(r.deklaracja).arg(QStringLiteral("koi8-r")).toLatin1() + koniec();
    const QStringList slowa{QStringLiteral("ala"), QStringLiteral("ma"), QStringLiteral("kota"),
                            QStringLiteral("zażółć"), QStringLiteral("gęślą"), QStringLiteral("jaźń"),
                            QStringLiteral("<p>"), QStringLiteral("</p>"), QStringLiteral("ŁÓDŹ"), QStringLiteral("€")};
    const int linie = int(los.bounded(12));
    for (int l = 0; l < linie; ++l) {
        const int n = int(los.bounded(6));
        for (int k = 0; k < n; ++k) {
            const QString s = slowa[los.bounded(int(slowa.size()))];
            p.bajty += strona == StronaKodowa::UTF8 ? s.toUtf8() : marlune::koduj_z_utf8(s.toUtf8(), strona);
            p.bajty += ' ';
            if (los.bounded(25) == 0)
                p.bajty += bajty_niepoprawne();
        }
        if (l + 1 < linie || los.bounded(2))
            p.bajty += koniec();
    }
    // The file's end cuts a character off, or holds a byte of no character.
    const int ogon = int(los.bounded(8));
    const char *uciete[] = {"\xc5", "\xe2", "\xe2\x9c", "\xf0\x9f\x98"};
    if (ogon == 0)
        p.bajty += uciete[los.bounded(4)];
    else if (ogon == 1)
        p.bajty += bajty_niepoprawne();
    return p;
}

} // namespace

class TestStabilnoscZapisu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    struct Odczyt {
        QString etykieta;
        QByteArray tekst;
        QsciScintilla::EolMode styl;
        QStringList komunikaty;
    };

    // Opens the file (the dialog, when shown, answers the file's code
    // page), reads what the editor shows, saves with no edit and closes.
    bool otworz_i_zapisz(const Plik &p, Odczyt &odczyt, QByteArray &zapisane, QString &blad)
    {
        TForm1 &o = *okno_;
        komunikaty_->wyczysc();
        dialogi_->kodowania = {marlune::nazwa_strony_kodowej(p.strona)};
        if (otworz_plik_w_karcie(o, sciezka(p.nazwa)) != WynikOtwarcia::Otwarty) {
            blad = QStringLiteral("nie otwarty");
            return false;
        }
        dialogi_->kodowania.clear();
        TSynEdit *e = o.aktywny_edytor();
        odczyt = {test::etykieta(o), e->bajty_utf8().toByteArray(), e->eolMode(), komunikaty_->teksty()};
        komunikaty_->wyczysc();
        o.uruchom(QStringLiteral("MenuItem6Click"));
        zapisane = test::czytaj(sciezka(p.nazwa));
        if (!komunikaty_->teksty().isEmpty() || e->Modified()) {
            blad = QStringLiteral("zapis bez zmian zapytał lub się nie udał: ") + komunikaty_->teksty().join(QLatin1Char('|'));
            return false;
        }
        o.uruchom(QStringLiteral("MenuItem601Click"));
        if (!komunikaty_->teksty().isEmpty()) {
            blad = QStringLiteral("zamknięcie zapytało: ") + komunikaty_->teksty().join(QLatin1Char('|'));
            return false;
        }
        return true;
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void otworz_zapisz_otworz_zapisz_data()
    {
        QTest::addColumn<quint32>("ziarno");
        QTest::addColumn<int>("pliki");
        for (const quint32 z : {11u, 12u, 13u, 14u})
            QTest::newRow(qPrintable(QStringLiteral("ziarno %1").arg(z))) << z << 60;
    }

    void otworz_zapisz_otworz_zapisz()
    {
        QFETCH(quint32, ziarno);
        QFETCH(int, pliki);
        test::ustaw(*okno_, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("1"));
        QRandomGenerator los(ziarno);
        for (int n = 0; n < pliki; ++n) {
            const Plik p = generuj(los, n);
            QVERIFY(test::zapisz(sciezka(p.nazwa), p.bajty));
            Odczyt pierwszy, drugi;
            QByteArray zapis1, zapis2;
            QString blad;
            const bool udany = otworz_i_zapisz(p, pierwszy, zapis1, blad) && otworz_i_zapisz(p, drugi, zapis2, blad);
            if (udany) {
                // The first save adds the line end the last line may lack.
                const QByteArray koniec = drugi.styl == QsciScintilla::EolUnix  ? "\n"
                                          : drugi.styl == QsciScintilla::EolMac ? "\r"
                                                                                : "\r\n";
                if (drugi.etykieta != pierwszy.etykieta)
                    blad = QStringLiteral("inne kodowanie: ") + pierwszy.etykieta + QStringLiteral(" -> ") + drugi.etykieta;
                else if (drugi.styl != pierwszy.styl)
                    blad = QStringLiteral("inne końce linii");
                else if (drugi.tekst != pierwszy.tekst && drugi.tekst != pierwszy.tekst + koniec)
                    blad = QStringLiteral("inny tekst: ") + bajty_opis(pierwszy.tekst) + QStringLiteral(" -> ")
                           + bajty_opis(drugi.tekst);
                else if (zapis2 != zapis1)
                    blad = QStringLiteral("drugi zapis inny: ") + bajty_opis(zapis2);
                for (const QString &k : drugi.komunikaty)
                    if (!pierwszy.komunikaty.contains(k))
                        blad = QStringLiteral("nowy komunikat: ") + k;
            }
            QVERIFY2(blad.isEmpty(), qPrintable(QStringLiteral("ziarno %1, plik %2 (%3, strona %4): %5\nbajty: %6\npierwszy zapis: %7")
                                                    .arg(ziarno)
                                                    .arg(n)
                                                    .arg(p.nazwa, marlune::nazwa_strony_kodowej(p.strona), blad,
                                                         bajty_opis(p.bajty), bajty_opis(zapis1))));
        }
    }
};

MARLUNE_TEST_MAIN(TestStabilnoscZapisu)
#include "test_stabilnosc_zapisu.moc"
