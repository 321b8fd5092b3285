// The lists of the windows as a screen reader gets them over AT-SPI, not
// only through QAccessible: the program runs as a child on a private X
// server (Xvfb) with Qt's AT-SPI bridge, on a private session bus where
// the accessibility bus launcher runs (the registry starts on its bus),
// and a separate reader walks it through the registry with libatspi, as
// Orca does; the file dialog of "Plik > Otwórz" among the windows. Each
// list is named by its label (or the name given in code), its text is the
// item it shows, and an editable one's field is named as the list.
// Nothing of the user's session or settings is touched.
#include "ProgramTestow.h"

#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "Magazyn.h"
#include "SesjaAtspi.h"
#include "SerwerTestowy.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <dialogi.h>
#include <komunikat.h>

#include <cstdio>
#include <map>
#include <unistd.h>
#include <utility>

namespace {

// The file dialog "Plik > Otwórz" shows, in the table in place of a
// dialog number.
const int OKNO_PLIKOW = 0;

struct ListaWOknie {
    int okno;             // dialog number; 1 is the main window, OKNO_PLIKOW the file dialog
    const char *polecenie; // the handler that opens it, where it prepares it
    const char *lista;    // the list's object name
    const char *wybor;    // what the user chooses or types first, if anything
    const char *nazwa;    // read as its name
    const char *wartosc;  // read as its text; null: not compared (a folder's path)
};

// The lists whose item a screen reader used to read as their name.
const ListaWOknie LISTY_OKIEN[] = {
    {4, nullptr, "ComboBox1", "HTML 5", "Typ dokumentu", "HTML 5"},
    {4, nullptr, "ComboBox2", nullptr, "Kodowanie", "UTF-8"},
    {4, nullptr, "ComboBox3", nullptr, "Język strony", "polski [pl]"},
    {5, nullptr, "ComboBox1", nullptr, "Wyrównanie tabeli", "do lewej"},
    {10, "MenuItem15Click", "ComboBox2", nullptr, "Adres URL/etykiety", "http://"},
    {12, nullptr, "ComboBox1", nullptr, "Wyświetlanie suwaków", "automatycznie"},
    {13, nullptr, "ComboBox1", nullptr, "Kodowanie", "UTF-8"},
    {18, nullptr, "ComboBox1", "Plik", "Pozycja menu: Menu", "Plik"},
    {19, "MenuItem103Click", "ComboBox1", nullptr, "Akcja", "http://"},
    {19, "MenuItem103Click", "ComboBox2", nullptr, "Metoda", "POST"},
    {23, nullptr, "ComboBox3", nullptr, "Zdalny katalog", "/"},
    {46, nullptr, "ComboBox1", nullptr, "Wyrównanie tabeli", "do lewej"},
    {47, "MenuItem496Click", "ComboBox1", nullptr, "Załaduj po wyświetleniu strony", "automatycznie"},
    {51, nullptr, "ComboBox2", nullptr, "Mechanizm składowania", "MyISAM"},
    {1, nullptr, "ComboBox1", nullptr, "Folder główny", "Dyski"},
    {1, nullptr, "ComboBox56", "Verdana,sans-serif", "Podaj nazwy i rodziny czcionek", "Verdana,sans-serif"},
    // Qt's own file dialog, as the program sets it up.
    {OKNO_PLIKOW, "MenuItem4Click", "lookInCombo", nullptr, "Szukaj w:", nullptr},
    {OKNO_PLIKOW, "MenuItem4Click", "fileTypeCombo", nullptr, "Pliki rodzaju:",
     "Wszystkie obsługiwane pliki (*.xht* *.htm* *.css *.js *.sql *.php* *.xml *.xsd *.xsl *.xslt *.dtd)"},
};

const char *const WYJSCIE_GOTOWE = "gotowe";

int wiersz_listy(const QListWidget *l, const QString &tekst)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == tekst)
            return i;
    return -1;
}

// The child: the main window and the dialogs of the table shown (through
// their commands where those prepare them; a modal show returns at once,
// the window left open), the choices made; then each window's place among
// the program's windows, which is how the reader tells two windows of one
// title apart, and its title. It ends when its input does.
int pokaz_okna_z_listami(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt's own dialogs in Polish, as in the program.
    marlune::przygotuj_aplikacje(app);
    QTemporaryDir katalog;
    test::przygotuj_srodowisko(katalog);
    platform::RejestratorKomunikatow komunikaty;
    const auto dialogi = platform::ustaw_obsluge_dialogow([](QDialog *d) {
        d->show();
        return int(QDialog::Rejected);
    });
    auto okno = std::make_unique<TForm1>();
    // A file chooser is Qt's own dialog set up as the program sets it up,
    // left open; the command goes on as if it had been cancelled.
    QPointer<QFileDialog> okno_plikow;
    const auto pliki = platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &z) {
        okno_plikow = new QFileDialog(okno.get(), z.tytul, z.folder);
        platform::przygotuj_okno_plikow(*okno_plikow, z);
        okno_plikow->show();
        return platform::WyborPliku{};
    });
    okno->show();
    // The side panel's font field shows for a font property's value.
    okno->PageControl3->setCurrentWidget(okno->TabSheet13);
    okno->ListBox9->setCurrentRow(wiersz_listy(okno->ListBox9, QStringLiteral("font-family")));
    okno->ListBox10->setCurrentRow(wiersz_listy(okno->ListBox10, QStringLiteral("[nazwa]")));
    std::map<int, QWidget *> okna{{1, okno.get()}};
    for (const ListaWOknie &l : LISTY_OKIEN) {
        if (!okna.count(l.okno)) {
            if (l.polecenie)
                okno->uruchom(QString::fromLatin1(l.polecenie));
            else
                rejestr_okien(*okno).formularz(l.okno)->show();
            okna[l.okno] = l.okno == OKNO_PLIKOW ? okno_plikow.data() : rejestr_okien(*okno).istniejacy(l.okno);
        }
        QWidget *w = okna[l.okno];
        QComboBox *c = nullptr;
        // The main window's own list, not a dialog's of the same name.
        for (QComboBox *k : w ? w->findChildren<QComboBox *>(QString::fromLatin1(l.lista)) : QList<QComboBox *>())
            if (k->window() == w && w->isVisible())
                c = k;
        if (!c) {
            std::fprintf(stderr, "Form%d: %s not shown\n", l.okno, l.lista);
            return 1;
        }
        if (l.wybor && c->isEditable()) {
            c->setEditText(QString::fromUtf8(l.wybor));
        } else if (l.wybor) {
            c->setCurrentIndex(c->findText(QString::fromUtf8(l.wybor)));
            emit c->activated(c->currentIndex());
        }
    }
    QAccessibleInterface *aplikacja = QAccessible::queryAccessibleInterface(&app);
    for (const auto &[numer, w] : okna)
        std::printf("okno %d\t%d\t%s\n", numer, aplikacja->indexOfChild(QAccessible::queryAccessibleInterface(w)),
                    qPrintable(w->windowTitle()));
    std::printf("%s\n", WYJSCIE_GOTOWE);
    std::fflush(stdout);
    // A line "tekst" asks for the main editor's text (UTF-8 in hex) and
    // the number of messages shown so far.
    QSocketNotifier wejscie(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray wiersz;
    QObject::connect(&wejscie, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            // The end of the input ends the program, without the quit's
            // questions: the screen reader's insertion left the untitled
            // page changed, and quit() would ask to close the window again
            // at every turn that finds the input at its end.
            wejscie.setEnabled(false);
            QCoreApplication::exit(0);
        } else if (c != '\n') {
            wiersz += c;
        } else if (std::exchange(wiersz, {}) == "tekst") {
            std::printf("%s\t%zu\n", okno->SynEdit1->bajty_utf8().toByteArray().toHex().constData(),
                        komunikaty.komunikaty().size());
            std::fflush(stdout);
        }
    });
    const int wynik = app.exec();
    okno.reset();
    platform::ustaw_obsluge_dialogow(dialogi);
    platform::ustaw_obsluge_wyboru_pliku(pliki);
    return wynik;
}

} // namespace

class TestListyAtspi : public QObject {
    Q_OBJECT

    test::SesjaAtspi sesja_;
    QMap<int, std::pair<int, QString>> okna_; // number: place among the windows, title
    QJsonArray listy_;


private slots:
    void initTestCase()
    {
        const QString niepowodzenie = sesja_.uruchom({QStringLiteral("--okna")});
        QVERIFY2(niepowodzenie.isEmpty(), qPrintable(niepowodzenie));
        for (;;) {
            QVERIFY2(marlune::testy::czekaj_na_wiersz(sesja_.program), "the windows did not show");
            const QString linia = QString::fromUtf8(sesja_.program.readLine()).chopped(1);
            if (linia == QLatin1String(WYJSCIE_GOTOWE))
                break;
            const QStringList czesci = linia.split(QLatin1Char('\t'));
            QCOMPARE(czesci.size(), 3);
            QVERIFY(czesci[1].toInt() >= 0);
            okna_.insert(czesci[0].mid(5).toInt(), {czesci[1].toInt(), czesci[2]});
        }

        const QString czytnik = test::dane_testu(QStringLiteral("czytnik_atspi.py"));
        QVERIFY(!czytnik.isEmpty());
        QProcess p;
        p.setProcessEnvironment(sesja_.srodowisko());
        // Debian's interpreter, which has libatspi's bindings.
        p.start(QStringLiteral("/usr/bin/python3"),
                {czytnik, QString::number(sesja_.program.processId()),
                 QString::number(marlune::testy::limit_ms(20000) / 1000)});
        QVERIFY(marlune::testy::czekaj_na_koniec(p));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QJsonParseError blad;
        listy_ = QJsonDocument::fromJson(p.readAllStandardOutput(), &blad).array();
        QVERIFY2(blad.error == QJsonParseError::NoError, qPrintable(blad.errorString()));
        QVERIFY(!listy_.isEmpty());
    }

    void cleanupTestCase()
    {
        QVERIFY2(sesja_.zakoncz(), "the window program did not end when its input closed");
    }

    void listy_data()
    {
        QTest::addColumn<int>("okno");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        for (const ListaWOknie &l : LISTY_OKIEN)
            QTest::addRow("Form%d %s", l.okno, l.nazwa)
                << l.okno << QString::fromUtf8(l.nazwa) << QString::fromUtf8(l.wartosc);
    }

    void listy()
    {
        QFETCH(int, okno);
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        QVERIFY(okna_.contains(okno));
        QStringList w_oknie;
        QJsonObject znaleziona;
        for (const QJsonValue &v : std::as_const(listy_)) {
            const QJsonObject l = v.toObject();
            if (l.value(QLatin1String("miejsce")).toInt() != okna_.value(okno).first || l.contains(QLatin1String("rola")))
                continue;
            QCOMPARE(l.value(QLatin1String("okno")).toString(), okna_.value(okno).second);
            w_oknie << l.value(QLatin1String("nazwa")).toString();
            if (w_oknie.last() == nazwa)
                znaleziona = l;
        }
        QVERIFY2(!znaleziona.isEmpty(), qPrintable(QStringLiteral("lists read in the window: \"")
                                                   + w_oknie.join(QStringLiteral("\", \"")) + QLatin1Char('"')));
        QCOMPARE(w_oknie.count(nazwa), 1);
        if (!wartosc.isNull())
            QCOMPARE(znaleziona.value(QLatin1String("tekst")).toString(), wartosc);
        if (znaleziona.contains(QLatin1String("pole"))) {
            QCOMPARE(znaleziona.value(QLatin1String("pole")).toString(), nazwa);
            QCOMPARE(znaleziona.value(QLatin1String("tekst_pola")).toString(), wartosc);
        }
    }

    // Every list the reader finds in the shown windows has a name, not
    // merely the item it shows, and a text; an editable one's field has
    // the list's name.
    void wszystkie_nazwane()
    {
        QStringList bledy;
        for (const QJsonValue &v : std::as_const(listy_)) {
            const QJsonObject l = v.toObject();
            if (l.contains(QLatin1String("rola")))
                continue;
            const QString nazwa = l.value(QLatin1String("nazwa")).toString();
            const QString tekst = l.value(QLatin1String("tekst")).toString();
            const QString opis = l.value(QLatin1String("okno")).toString() + QStringLiteral(": \"") + nazwa
                                 + QStringLiteral("\" [") + tekst + QLatin1Char(']');
            if (nazwa.isEmpty() || nazwa == tekst)
                bledy << opis;
            if (!l.value(QLatin1String("tekst")).isString())
                bledy << opis + QStringLiteral(": bez tekstu");
            if (l.contains(QLatin1String("pole")) && l.value(QLatin1String("pole")).toString() != nazwa)
                bledy << opis + QStringLiteral(": pole \"") + l.value(QLatin1String("pole")).toString()
                             + QLatin1Char('"');
        }
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
    }

    // In the main window the editor is named after its document and every
    // tab list has a name, the side panel's too.
    void karty_i_edytor()
    {
        QStringList karty, teksty;
        for (const QJsonValue &v : std::as_const(listy_)) {
            const QJsonObject l = v.toObject();
            if (l.value(QLatin1String("miejsce")).toInt() != okna_.value(1).first)
                continue;
            const QString rola = l.value(QLatin1String("rola")).toString();
            if (rola == QLatin1String("karty"))
                karty << l.value(QLatin1String("nazwa")).toString();
            else if (rola == QLatin1String("tekst"))
                teksty << l.value(QLatin1String("nazwa")).toString();
        }
        QVERIFY2(teksty.contains(QStringLiteral("Bez nazwy")), qPrintable(teksty.join(QStringLiteral(", "))));
        QVERIFY2(karty.contains(QStringLiteral("Karty panelu bocznego")), qPrintable(karty.join(QStringLiteral(", "))));
        QVERIFY2(!karty.contains(QString()), qPrintable(karty.join(QStringLiteral(", "))));
    }

    // A screen reader's insertion with its length in bytes, as AT-SPI's C
    // interface counts it: Qt's bridge pads the text to that length, and
    // only the text goes in, without a word to the user.
    void wstawienie_z_dlugoscia_w_bajtach()
    {
        auto tekst = [this] {
            sesja_.program.write("tekst\n");
            if (!marlune::testy::czekaj_na_wiersz(sesja_.program))
                return QStringList();
            return QString::fromUtf8(sesja_.program.readLine()).chopped(1).split(QLatin1Char('\t'));
        };
        const QStringList przed = tekst();
        QCOMPARE(przed.size(), 2);
        const QString wstawiany = QStringLiteral("ąę");
        QProcess p;
        p.setProcessEnvironment(sesja_.srodowisko());
        p.start(QStringLiteral("/usr/bin/python3"),
                {test::dane_testu(QStringLiteral("czytnik_atspi.py")), QString::number(sesja_.program.processId()),
                 QString::number(marlune::testy::limit_ms(20000) / 1000), QStringLiteral("--wstaw"), wstawiany,
                 QString::number(wstawiany.toUtf8().size())});
        QVERIFY(marlune::testy::czekaj_na_koniec(p));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QCOMPARE(p.readAllStandardOutput(), QByteArray("{\"wstawiono\": true}"));
        const QStringList po = tekst();
        QCOMPARE(po.size(), 2);
        QCOMPARE(QByteArray::fromHex(po[0].toLatin1()),
                 wstawiany.toUtf8() + QByteArray::fromHex(przed[0].toLatin1()));
        // A message is told on the turn after the edit, before this answer.
        QCOMPARE(po[1], przed[1]);
    }
};

namespace {

int wejscie_listy_atspi(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--okna") == 0)
        return pokaz_okna_z_listami(argc, argv);
    QApplication app(argc, argv);
    TestListyAtspi test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_listy_atspi)

#include "test_listy_atspi.moc"
