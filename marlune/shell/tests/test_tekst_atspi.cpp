// The texts of the program as a screen reader reads and edits them over
// AT-SPI's Text and EditableText: the program runs as a child on a private
// X server with Qt's AT-SPI bridge, a separate reader
// (czytnik_tekstu_atspi.py, libatspi as Orca) makes the calls, as in
// test_listy_atspi. Any offsets answer without ending the program, with
// the range taken inside the text; no byte of the program's memory comes
// into a field or a document through a padded insertion; a paste leaves
// out NULs and says so; a character cut in half is told.
#include "ProgramTestow.h"

#include "shell/DostepPol.h"
#include "shell/Edytor.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "documents/Dokumenty.h"
#include "Magazyn.h"
#include "SesjaAtspi.h"
#include "SerwerTestowy.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <dialogi.h>
#include <komunikat.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

const char *const POLA_POKAZANE = "gotowe";

QString tekst_z_hex(const QByteArray &hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

// The text of a field of a window, as the widget holds it.
QString tekst_pola(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

// The child: the main window and the windows "Zamień", "Wstaw zadanie do
// wykonania" and the table's wizard shown, some fields holding text with
// a pair and a line end; then the commands of its input, a line each,
// each answered by a line.
int program_z_polami(int argc, char **argv)
{
    QApplication app(argc, argv);
    marlune::przygotuj_aplikacje(app);
    QTemporaryDir katalog;
    test::przygotuj_srodowisko(katalog);
    platform::RejestratorKomunikatow komunikaty;
    // A window is left open and the command goes on as if cancelled; the
    // one a command is run for with "zamiana" or "zadanie" is waited for,
    // as the user answers it.
    bool czekaj = false;
    const auto dialogi = platform::ustaw_obsluge_dialogow([&czekaj](QDialog *d) {
        d->show();
        if (!std::exchange(czekaj, false))
            return int(QDialog::Rejected);
        QEventLoop petla;
        QObject::connect(d, &QDialog::finished, &petla, &QEventLoop::quit);
        petla.exec();
        return d->result();
    });
    auto okno = std::make_unique<TForm1>();
    okno->show();
    okno->SynEdit1->setText(QStringLiteral("ab\r\ncd ą 中文 \U0001F600 e"));
    RejestrOkien &okna = rejestr_okien(*okno);
    okna.formularz(8)->show();
    okno->uruchom(QStringLiteral("MenuItem453Click"));
    okna.formularz(5)->show();
    auto pole = [&](int numer, const QString &nazwa) -> QWidget * {
        QWidget *f = okna.istniejacy(numer);
        return f ? f->findChild<QWidget *>(nazwa) : nullptr;
    };
    qobject_cast<QComboBox *>(pole(8, QStringLiteral("ComboBox2")))->setEditText(QStringLiteral("z\U0001F600y"));
    qobject_cast<QPlainTextEdit *>(pole(8, QStringLiteral("Memo2")))->setPlainText(QStringLiteral("x\ny \U0001F600"));
    qobject_cast<QLineEdit *>(pole(34, QStringLiteral("Edit1")))->setText(QStringLiteral("zadanie ą"));
    std::printf("%s\n", POLA_POKAZANE);
    std::fflush(stdout);

    QString plik;
    auto wykonaj = [&](const QList<QByteArray> &s) -> QByteArray {
        const QByteArray &p = s.at(0);
        if (p == "tekst") {
            TSynEdit *e = okno->aktywny_edytor();
            return e->bajty_utf8().toByteArray().toHex() + '\t' + e->accessibleName().toUtf8().toHex();
        }
        if (p == "ustaw" && s.size() == 2) {
            okno->aktywny_edytor()->setText(tekst_z_hex(s.at(1)));
            return okno->aktywny_edytor()->accessibleName().toUtf8().toHex();
        }
        if (p == "kursor") {
            const TSynEdit::Zaznaczenie z = okno->aktywny_edytor()->zaznaczenie();
            return QByteArray::number(z.kotwica) + ' ' + QByteArray::number(z.kursor);
        }
        // The windows hidden, so that the reader's moves in the editor
        // need not wait for them, and shown again.
        if (p == "ukryj_okna" || p == "pokaz_okna") {
            for (const int n : {8, 34, 5})
                okna.formularz(n)->setVisible(p == "pokaz_okna");
            return "ok";
        }
        if (p == "komunikaty") {
            QByteArrayList t;
            for (const QString &k : komunikaty.teksty())
                t << k.toUtf8().toHex();
            return QByteArray::number(t.size()) + '\t' + t.join(',');
        }
        if (p == "schowek" && s.size() == 2) {
            QGuiApplication::clipboard()->setText(tekst_z_hex(s.at(1)));
            return "ok";
        }
        if (p == "pole" && s.size() == 3) {
            QWidget *w = pole(s.at(1).toInt(), QString::fromLatin1(s.at(2)));
            return w ? tekst_pola(w).toUtf8().toHex() : QByteArray("brak");
        }
        if (p == "pole_ustaw" && s.size() == 4) {
            QWidget *w = pole(s.at(1).toInt(), QString::fromLatin1(s.at(2)));
            const QString t = tekst_z_hex(s.at(3));
            if (auto *c = qobject_cast<QComboBox *>(w))
                c->setEditText(t);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(t);
            else if (auto *l = qobject_cast<QSpinBox *>(w))
                l->setValue(t.toInt());
            else if (auto *o = qobject_cast<QPlainTextEdit *>(w))
                o->setPlainText(t);
            return tekst_pola(w) == t ? "ok" : "blad";
        }
        if (p == "otworz" && s.size() == 2) {
            plik = tekst_z_hex(s.at(1));
            return otworz_plik_w_karcie(*okno, plik) == marlune::WynikOtwarcia::Otwarty ? "ok" : "blad";
        }
        // "Edycja > Zamień" and "Edycja > Wstaw zadanie do wykonania", their
        // windows shown anew and waited for; run from the event loop, so
        // that the input is read while they wait.
        if ((p == "zamiana" || p == "zadanie") && s.size() == 1) {
            const int numer = p == "zamiana" ? 8 : 34;
            okna.formularz(numer)->hide();
            const QString polecenie = QLatin1String(p == "zamiana" ? "MenuItem132Click" : "MenuItem453Click");
            QTimer::singleShot(0, okno.get(), [&, polecenie] {
                czekaj = true;
                okno->uruchom(polecenie);
            });
            return "ok";
        }
        if (p == "widoczne" && s.size() == 2) {
            QWidget *f = okna.istniejacy(s.at(1).toInt());
            return f && f->isVisible() ? "tak" : "nie";
        }
        if (p == "szukany" && s.size() == 2) {
            QWidget *f = okna.formularz(8);
            f->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(tekst_z_hex(s.at(1)));
            f->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setEditText(QString());
            return "ok";
        }
        if (p == "zamien_wszystko") {
            okna.istniejacy(8)->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
            return "ok";
        }
        if (p == "wstaw_zadanie") {
            okna.istniejacy(34)->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            return "ok";
        }
        if (p == "zapisz") {
            okno->uruchom(QStringLiteral("MenuItem6Click"));
            QFile f(plik);
            return f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : QByteArray("blad");
        }
        return "nieznane";
    };

    QSocketNotifier wejscie(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray wiersz;
    QObject::connect(&wejscie, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            // The end of the input ends the program, without the quit's
            // questions about the documents the reader changed.
            wejscie.setEnabled(false);
            QCoreApplication::exit(0);
        } else if (c != '\n') {
            wiersz += c;
        } else {
            std::printf("%s\n", wykonaj(std::exchange(wiersz, {}).split(' ')).constData());
            std::fflush(stdout);
        }
    });
    const int wynik = app.exec();
    okno.reset();
    platform::ustaw_obsluge_dialogow(dialogi);
    return wynik;
}

} // namespace

class TestTekstuAtspi : public QObject {
    Q_OBJECT

    test::SesjaAtspi sesja_;
    QTemporaryDir katalog_;


    // A command to the child and its answer.
    QByteArray dziecko(const QByteArray &polecenie)
    {
        sesja_.program.write(polecenie + '\n');
        if (!marlune::testy::czekaj_na_wiersz(sesja_.program))
            return QByteArray();
        return sesja_.program.readLine().chopped(1);
    }

    // The target of a call: the editor (okno 0: its text set to "abc", its
    // accessible name put in `nazwa`) or field `pole` of window `okno` (its
    // text set to "1"). The child's query for the target's text; empty where
    // the field could not be set.
    QByteArray cel_wywolania(int okno, const QString &pole, QString &nazwa)
    {
        if (okno == 0) {
            nazwa = tekst_z_hex(dziecko("ustaw " + QStringLiteral("abc").toUtf8().toHex()));
            return "tekst";
        }
        const QByteArray pole_okna = QByteArray::number(okno) + ' ' + pole.toLatin1();
        if (dziecko("pole_ustaw " + pole_okna + ' ' + QByteArray("1").toHex()) != "ok")
            return {};
        return "pole " + pole_okna;
    }

    QStringList komunikaty()
    {
        const QList<QByteArray> c = dziecko("komunikaty").split('\t');
        QStringList t;
        if (c.size() == 2 && !c.at(1).isEmpty())
            for (const QByteArray &k : c.at(1).split(','))
                t << tekst_z_hex(k);
        return t;
    }

    // The reader: its arguments after the program's, its JSON answer.
    QJsonValue czytnik(const QStringList &argumenty, int limit_ms = marlune::testy::CZAS_POTOMKA_MS)
    {
        QProcess p;
        p.setProcessEnvironment(sesja_.srodowisko());
        // Debian's interpreter, which has libatspi's bindings.
        p.start(QStringLiteral("/usr/bin/python3"),
                QStringList{test::dane_testu(QStringLiteral("czytnik_tekstu_atspi.py")),
                            QString::number(sesja_.program.processId()),
                            QString::number(marlune::testy::limit_ms(20000) / 1000)}
                    + argumenty);
        if (!marlune::testy::czekaj_na_koniec(p, limit_ms))
            return QJsonValue();
        const QByteArray bledy = p.readAllStandardError();
        if (p.exitCode() != 0) {
            qWarning("%s", bledy.constData());
            return QJsonValue();
        }
        return QJsonDocument::fromJson("[" + p.readAllStandardOutput() + "]").array().at(0);
    }
    // One call on one text, its answer.
    QJsonValue wykonaj_jedno(const QString &rodzaj, const QString &nazwa, const QJsonArray &wywolanie)
    {
        QJsonArray w;
        w.append(wywolanie);
        const QJsonArray wyniki = wykonaj(rodzaj, nazwa, w);
        return wyniki.size() == 1 ? wyniki.at(0) : QJsonValue(QJsonValue::Undefined);
    }
    // The calls on one text, their answers.
    QJsonArray wykonaj(const QString &rodzaj, const QString &nazwa, const QJsonArray &wywolania)
    {
        return czytnik({QStringLiteral("wykonaj"), rodzaj, nazwa,
                        QString::fromUtf8(QJsonDocument(wywolania).toJson(QJsonDocument::Compact))})
            .toArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog_.isValid());
        const QString niepowodzenie = sesja_.uruchom({QStringLiteral("--pola")});
        QVERIFY2(niepowodzenie.isEmpty(), qPrintable(niepowodzenie));
        QVERIFY2(marlune::testy::czekaj_na_wiersz(sesja_.program), "the windows did not show");
        QCOMPARE(sesja_.program.readLine().chopped(1), QByteArray(POLA_POKAZANE));
    }

    void cleanupTestCase()
    {
        QVERIFY2(sesja_.zakoncz(), "the program did not end when its input closed");
    }

    // Every call of Text and EditableText, with offsets generated around
    // and far past each text (negative, -1, inside a pair or a CR LF), on
    // the editor and every field of the shown windows: each answers, the
    // program lives on, what is read lies inside the text and is its
    // text, an edit changes the text as its range taken inside the text
    // says (or not at all, where a field refuses it), and no NUL comes in.
    void wlasnosc()
    {
        const QJsonObject w = czytnik({QStringLiteral("wlasnosc"), QStringLiteral("76"), QStringLiteral("4")},
                                      marlune::testy::CZAS_POTOMKA_MS * 4)
                                  .toObject();
        QVERIFY2(sesja_.program.state() == QProcess::Running, "the program ended");
        QVERIFY2(!w.isEmpty(), "the reader did not end its calls");
        QStringList teksty;
        for (const QJsonValue &t : w.value(QLatin1String("teksty")).toArray())
            teksty << t.toArray().at(1).toString() + QLatin1Char(' ') + t.toArray().at(2).toString();
        for (const QString &oczekiwany : {QStringLiteral("obszar Bez nazwy"), QStringLiteral("lista Zamień na"),
                                          QStringLiteral("obszar Zamień na"), QStringLiteral("pole Opis zadania"),
                                          QStringLiteral("licznik Ilość wierszy")})
            QVERIFY2(teksty.contains(oczekiwany), qPrintable(teksty.join(QStringLiteral(", "))));
        QStringList bledy;
        for (const QJsonValue &b : w.value(QLatin1String("bledy")).toArray())
            bledy << b.toString();
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.mid(0, 40).join(QLatin1Char('\n'))));
        QVERIFY(w.value(QLatin1String("wywolania")).toInt() > 1000);
        QVERIFY(!dziecko("tekst").isEmpty());
    }

    void init()
    {
        if (QTest::currentTestFunction() != QByteArray("edytor_za_koncem"))
            QCOMPARE(dziecko("pokaz_okna"), QByteArray("ok"));
    }

    // The editor's reads past the end of its text, and the moves and the
    // deletion to it: the range is what lies inside the text.
    void edytor_za_koncem_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("wywolanie"); // JSON
        QTest::addColumn<QString>("odpowiedz"); // JSON of the answer, then of the text's read
        const auto rzad = [](const char *nazwa, const QString &tekst, const char *wywolanie, const QString &odp) {
            QTest::newRow(nazwa) << tekst << QString::fromUtf8(wywolanie) << odp;
        };
        rzad("abc (3,4)", QStringLiteral("abc"), R"(["getText", 3, 4])", QStringLiteral(R"("")"));
        rzad("abc (2,5)", QStringLiteral("abc"), R"(["getText", 2, 5])", QStringLiteral(R"("c")"));
        rzad("abc (0,10)", QStringLiteral("abc"), R"(["getText", 0, 10])", QStringLiteral(R"("abc")"));
        rzad("ą (1,2)", QStringLiteral("ą"), R"(["getText", 1, 2])", QStringLiteral(R"("")"));
        rzad("中文 (2,3)", QStringLiteral("中文"), R"(["getText", 2, 3])", QStringLiteral(R"("")"));
        rzad("😀 (1,2)", QStringLiteral("\U0001F600"), R"(["getText", 1, 2])", QStringLiteral(R"("")"));
        rzad("a😀 (2,3)", QStringLiteral("a\U0001F600"), R"(["getText", 2, 3])", QStringLiteral(R"("")"));
        rzad("😀😀 (2,3)", QStringLiteral("\U0001F600\U0001F600"), R"(["getText", 2, 3])", QStringLiteral(R"("")"));
        rzad("😀😀 (1,3)", QStringLiteral("\U0001F600\U0001F600"), R"(["getText", 1, 3])",
             QStringLiteral("\"\U0001F600\""));
        rzad("znak za końcem wiersza na końcu", QStringLiteral("ab\r\n"), R"(["getText", 4, 5])",
             QStringLiteral(R"("")"));
        rzad("za daleko wstecz", QStringLiteral("abc"), R"(["getText", 2, 1])", QStringLiteral(R"("")"));
        rzad("obszar za końcem", QStringLiteral("abc"), R"(["getRangeExtents", 2, 100, 0])", QString());
        rzad("znak za końcem", QStringLiteral("abc"), R"(["getCharacterExtents", 100, 0])", QString());
        rzad("atrybuty za końcem", QStringLiteral("abc"), R"(["getAttributeRun", 100, false])", QString());
        rzad("kursor za końcem", QStringLiteral("abc"), R"(["setCaretOffset", 100])", QStringLiteral("true"));
        rzad("zaznaczenie za końcem", QStringLiteral("abcd"), R"(["setSelection", 0, 2, 100])",
             QStringLiteral("true"));
        rzad("usunięcie do końca", QStringLiteral("abcd"), R"(["deleteText", 1, -1])", QStringLiteral("true"));
    }
    void edytor_za_koncem()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, wywolanie);
        QFETCH(QString, odpowiedz);
        QCOMPARE(dziecko("ukryj_okna"), QByteArray("ok"));
        const QString nazwa = tekst_z_hex(dziecko("ustaw " + tekst.toUtf8().toHex()));
        QVERIFY(!nazwa.isEmpty());
        const QJsonArray w = QJsonDocument::fromJson(wywolanie.toUtf8()).array();
        const QJsonArray wyniki = wykonaj(QStringLiteral("obszar"), nazwa,
                                          {w, QJsonArray{QStringLiteral("getText"), 0, -1},
                                           QJsonArray{QStringLiteral("getSelection"), 0},
                                           QJsonArray{QStringLiteral("caretOffset")}});
        QCOMPARE(wyniki.size(), 4);
        QVERIFY2(sesja_.program.state() == QProcess::Running, "the program ended");
        if (!odpowiedz.isEmpty())
            QCOMPARE(wyniki.at(0), QJsonDocument::fromJson("[" + odpowiedz.toUtf8() + "]").array().at(0));
        const QString metoda = w.at(0).toString();
        const QString po = wyniki.at(1).toString();
        if (metoda == QLatin1String("deleteText")) {
            QCOMPARE(po, QStringLiteral("a"));
            return;
        }
        QCOMPARE(po, tekst);
        // The caret and the selection as the editor holds them.
        const QByteArray n = QByteArray::number(tekst.size());
        if (metoda == QLatin1String("setCaretOffset"))
            QCOMPARE(dziecko("kursor"), n + ' ' + n);
        if (metoda == QLatin1String("setSelection"))
            QCOMPARE(dziecko("kursor"), "2 " + n);
    }

    // A screen reader's insertion with its length in bytes into each kind
    // of field: only the text given goes in, nothing of what followed it
    // in memory, and nothing is said.
    void wstawienie_w_polu_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("okno");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("wstawiany");
        QTest::addColumn<int>("dlugosc");
        QTest::newRow("lista Zamień na") << "lista" << "Zamień na" << 8 << "ComboBox2" << "ąę" << 4;
        QTest::newRow("długo") << "lista" << "Zamień na" << 8 << "ComboBox2" << "ąę" << 400;
        QTest::newRow("obszar Zamień na") << "obszar" << "Zamień na" << 8 << "Memo2" << "ąę" << 4;
        QTest::newRow("pole Opis zadania") << "pole" << "Opis zadania" << 34 << "Edit1" << "ąę" << 4;
        QTest::newRow("licznik Ilość wierszy") << "licznik" << "Ilość wierszy" << 5 << "SpinEdit1" << "2" << 5;
    }
    void wstawienie_w_polu()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, nazwa);
        QFETCH(int, okno);
        QFETCH(QString, pole);
        QFETCH(QString, wstawiany);
        QFETCH(int, dlugosc);
        const QByteArray zapytanie = cel_wywolania(okno, pole, nazwa);
        QVERIFY(!zapytanie.isEmpty());
        const QString przed = tekst_z_hex(dziecko(zapytanie));
        const int komunikaty_przed = int(komunikaty().size());
        QVERIFY(!wykonaj_jedno(rodzaj, nazwa, QJsonArray{QStringLiteral("insertText"), 0, wstawiany, dlugosc})
                     .isUndefined());
        QCOMPARE(tekst_z_hex(dziecko(zapytanie)), wstawiany + przed);
        QCOMPARE(komunikaty().size(), komunikaty_przed);
    }

    // A screen reader's paste of a clipboard with NULs, in the editor and
    // in each kind of field, as Ctrl+V: the NULs left out, the rest in, the
    // user told.
    void wklejenie_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("okno"); // 0: the editor
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("schowek");
        QTest::addColumn<QString>("wklejony");
        const QString abc = QStringLiteral("A") + QChar(0) + QStringLiteral("B") + QChar(0) + QStringLiteral("C");
        const QString xyz = QChar(0) + QStringLiteral("XYZ");
        const QString qr = QStringLiteral("Qą") + QChar(0) + QStringLiteral("ęR");
        QTest::newRow("edytor") << "obszar" << "" << 0 << "" << abc << "ABC";
        QTest::newRow("edytor, NUL na początku") << "obszar" << "" << 0 << "" << xyz << "XYZ";
        QTest::newRow("edytor, polskie") << "obszar" << "" << 0 << "" << qr << "QąęR";
        QTest::newRow("lista") << "lista" << "Zamień na" << 8 << "ComboBox2" << abc << "ABC";
        QTest::newRow("obszar") << "obszar" << "Zamień na" << 8 << "Memo2" << qr << "QąęR";
        QTest::newRow("pole") << "pole" << "Opis zadania" << 34 << "Edit1" << xyz << "XYZ";
        QTest::newRow("licznik") << "licznik" << "Ilość wierszy" << 5 << "SpinEdit1"
                                 << QStringLiteral("1") + QChar(0) + QStringLiteral("2") << "12";
    }
    void wklejenie()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, nazwa);
        QFETCH(int, okno);
        QFETCH(QString, pole);
        QFETCH(QString, schowek);
        QFETCH(QString, wklejony);
        const QByteArray zapytanie = cel_wywolania(okno, pole, nazwa);
        QVERIFY(!zapytanie.isEmpty());
        auto tekst = [&] { return tekst_z_hex(dziecko(zapytanie).split('\t').at(0)); };
        const QString przed = tekst();
        QCOMPARE(dziecko("schowek " + schowek.toUtf8().toHex()), QByteArray("ok"));
        const QStringList komunikaty_przed = komunikaty();
        QVERIFY(!wykonaj_jedno(rodzaj, nazwa, QJsonArray{QStringLiteral("pasteText"), 0}).isUndefined());
        QCOMPARE(tekst(), wklejony + przed);
        QCOMPARE(komunikaty(), komunikaty_przed + QStringList{TSynEdit::komunikat_znakow_nul()});
    }

    // An insertion whose length, counted in characters, cut a character
    // outside the BMP in half: nothing of the half goes in and the user is
    // told that the end was lost; a whole one goes in without a word.
    void polowa_znaku_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("okno"); // 0: the editor
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("wstawiany");
        QTest::addColumn<int>("dlugosc");
        QTest::addColumn<QString>("wstawiony");
        QTest::addColumn<bool>("powiedziane");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("edytor, sama połowa") << "obszar" << "" << 0 << "" << emoji << 1 << "" << true;
        QTest::newRow("edytor, cały") << "obszar" << "" << 0 << "" << QStringLiteral("a\U0001F600b") << 3
                                      << QStringLiteral("a\U0001F600") << false;
        QTest::newRow("edytor, połowa po tekście") << "obszar" << "" << 0 << "" << QStringLiteral("ab\U0001F600")
                                                   << 3 << "ab" << true;
        QTest::newRow("pole, sama połowa") << "pole" << "Opis zadania" << 34 << "Edit1" << emoji << 1 << "" << true;
        QTest::newRow("lista, połowa po tekście") << "lista" << "Zamień na" << 8 << "ComboBox2"
                                                  << QStringLiteral("ą\U0001F600") << 2 << "ą" << true;
    }
    void polowa_znaku()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, nazwa);
        QFETCH(int, okno);
        QFETCH(QString, pole);
        QFETCH(QString, wstawiany);
        QFETCH(int, dlugosc);
        QFETCH(QString, wstawiony);
        QFETCH(bool, powiedziane);
        const QByteArray zapytanie = cel_wywolania(okno, pole, nazwa);
        QVERIFY(!zapytanie.isEmpty());
        auto tekst = [&] { return tekst_z_hex(dziecko(zapytanie).split('\t').at(0)); };
        const QString przed = tekst();
        const QStringList komunikaty_przed = komunikaty();
        QVERIFY(!wykonaj_jedno(rodzaj, nazwa, QJsonArray{QStringLiteral("insertText"), 0, wstawiany, dlugosc})
                     .isUndefined());
        QCOMPARE(tekst(), wstawiony + przed);
        QCOMPARE(komunikaty(),
                 komunikaty_przed + (powiedziane ? QStringList{marlune::komunikat_polowy_znaku()} : QStringList()));
    }

    // The replacement of "Zamień" and the task of "Wstaw zadanie do
    // wykonania", typed by a screen reader with the length in bytes, reach
    // the saved file as given, nothing more.
    void do_pliku_data()
    {
        QTest::addColumn<QByteArray>("droga");
        QTest::addColumn<QByteArray>("zapisany");
        QTest::newRow("Zamień wszystko") << QByteArray("zamiana") << QStringLiteral("ąę-ąę\r\n").toUtf8();
        QTest::newRow("Wstaw zadanie") << QByteArray("zadanie")
                                       << QStringLiteral("<!-- <![CDATA[ TODO[2]: ąę ]]> -->x-x\r\n").toUtf8();
    }
    void do_pliku()
    {
        QFETCH(QByteArray, droga);
        QFETCH(QByteArray, zapisany);
        const QString sciezka = katalog_.filePath(QString::fromLatin1(droga) + QStringLiteral(".html"));
        {
            QFile f(sciezka);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x-x");
        }
        QCOMPARE(dziecko("otworz " + sciezka.toUtf8().toHex()), QByteArray("ok"));
        QCOMPARE(dziecko(droga), QByteArray("ok"));
        const QByteArray numer = droga == "zamiana" ? "8" : "34";
        QTRY_COMPARE(dziecko("widoczne " + numer), QByteArray("tak"));
        if (droga == "zamiana") {
            QCOMPARE(dziecko("szukany " + QByteArray("x").toHex()), QByteArray("ok"));
            QVERIFY(!wykonaj_jedno(QStringLiteral("lista"), QStringLiteral("Zamień na"),
                                   QJsonArray{QStringLiteral("insertText"), 0, QStringLiteral("ąę"), 4})
                         .isUndefined());
            QCOMPARE(dziecko("zamien_wszystko"), QByteArray("ok"));
        } else {
            QVERIFY(!wykonaj_jedno(QStringLiteral("pole"), QStringLiteral("Opis zadania"),
                                   QJsonArray{QStringLiteral("insertText"), 0, QStringLiteral("ąę"), 4})
                         .isUndefined());
            QCOMPARE(dziecko("wstaw_zadanie"), QByteArray("ok"));
        }
        QCOMPARE(QByteArray::fromHex(dziecko("zapisz")), zapisany);
    }

};

namespace {

int wejscie_tekstu_atspi(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--pola") == 0)
        return program_z_polami(argc, argv);
    QApplication app(argc, argv);
    TestTekstuAtspi test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_tekstu_atspi)

#include "test_tekst_atspi.moc"
