// Every dialog of the window, pressed button by button with its fields as
// they come, emptied and filled with odd values: every press returns, no
// box the user sees is in another language than Polish, nothing blocks on
// a modal window and the document changes only by an insertion at the
// caret. Nested modals (our dialogs, file, colour and font choosers, boxes)
// are answered at once; pages a button would open in a browser are only
// recorded; tidy is a stand-in script of the program folder. Every list of
// every window is named for a screen reader by its label, not its item,
// and every dialog, frame and all, fits an 800x600 screen with all its
// buttons.
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Edytor.h"
#include "documents/Dokumenty.h"
#include "wizards_links/OknoKreatora.h"
#include "Magazyn.h"
#include "OknoPlikow.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <dialogi.h>
#include <komunikat.h>

#include <cstdio>

#include "ProgramTestow.h"

namespace {

const char *const DOKUMENT =
    "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<title>Strona</title>\r\n<style>\r\np { color: red; }\r\n</style>\r\n</head>\r\n<body>\r\n"
    "<p id=\"a\">Zażółć gęślą jaźń</p>\r\n\r\n</body>\r\n</html>\r\n";
const char *const DOKUMENT4 =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">\r\n"
    "<html lang=\"pl\">\r\n<head>\r\n<title>Ramki</title>\r\n</head>\r\n\r\n</html>\r\n";
const char *const ARKUSZ = "body {\r\n  margin: 0;\r\n}\r\n\r\np { color: #102030; }\r\n";
const char *const TEKSTY[] = {DOKUMENT, ARKUSZ, DOKUMENT4};

// Which texts a row puts into the fields.
enum class Pola { JakSa, Puste, Dlugi, Znaki, Polskie, MinusJeden, DuzaLiczba, Spacje };

struct Tryb {
    const char *nazwa;
    Pola pola;
};
const Tryb TRYBY[] = {
    {"jak_sa", Pola::JakSa},         {"puste", Pola::Puste},
    {"dlugi", Pola::Dlugi},          {"znaki", Pola::Znaki},
    {"polskie", Pola::Polskie},      {"minus_jeden", Pola::MinusJeden},
    {"duza_liczba", Pola::DuzaLiczba}, {"spacje", Pola::Spacje},
};

QString tekst_trybu(Pola p)
{
    switch (p) {
    case Pola::JakSa: return {};
    case Pola::Puste: return {};
    case Pola::Dlugi: return QString(3000, QLatin1Char('x')) + QStringLiteral(" ą ") + QString(3000, QLatin1Char('y'));
    case Pola::Znaki: return QStringLiteral("<>&\"'");
    case Pola::Polskie: return QStringLiteral("Zażółć gęślą jaźń ŹĆŃ");
    case Pola::MinusJeden: return QStringLiteral("-1");
    case Pola::DuzaLiczba: return QStringLiteral("99999999999");
    case Pola::Spacje: return QStringLiteral("     ");
    }
    return {};
}

// A box is Polish when it says something and holds none of the words an
// English (Qt's or the system's) message is made of.
bool po_polsku(const QString &tekst)
{
    static const QRegularExpression angielskie(
        QStringLiteral("\\b(the|error|failed|cannot|could|invalid|unable|denied|permission|"
                       "no such|not found|is not|does not|warning|unknown)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !tekst.trimmed().isEmpty() && !angielskie.match(tekst).hasMatch();
}

// Widgets that belong to another widget's inner workings, not to the dialog.
bool wewnetrzny(QWidget *w, QWidget *okno)
{
    for (QWidget *p = w->parentWidget(); p && p != okno; p = p->parentWidget())
        if (qobject_cast<QTabBar *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p)
            || qobject_cast<QCalendarWidget *>(p) || qobject_cast<QsciScintilla *>(p))
            return true;
    return false;
}

// Dialogs whose command prepares them before showing (their show handler
// is called by the command, not by the window): opened through it.
const struct {
    int numer;
    const char *obsluga;
} POLECENIA[] = {
    {6, "MenuItem60Click"},   {10, "MenuItem15Click"},  {11, "MenuItem268Click"},
    {12, "MenuItem273Click"}, {17, "MenuItem286Click"}, {19, "MenuItem103Click"},
    {20, "MenuItem214Click"}, {21, "MenuItem232Click"}, {35, "MenuItem38Click"},
    {44, "MenuItem489Click"}, {47, "MenuItem496Click"}, {48, "MenuItem495Click"},
    {59, "MenuItem649Click"},
};

QString polecenie_okna(int numer)
{
    for (const auto &p : POLECENIA)
        if (p.numer == numer)
            return QString::fromLatin1(p.obsluga);
    return {};
}

QString opis_przycisku(QAbstractButton *b)
{
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    if (t.isEmpty())
        t = b->toolTip();
    return b->objectName() + QLatin1Char('[') + t + QLatin1Char(']');
}

// A caption as read aloud: "&&" is an ampersand, a single "&" marks the key.
QString bez_akceleratora(const QString &podpis)
{
    QString t;
    for (qsizetype k = 0; k < podpis.size(); ++k) {
        if (podpis[k] == QLatin1Char('&') && ++k == podpis.size())
            break;
        t += podpis[k];
    }
    return t;
}

// What a screen reader reads of every list of a window: the name its label
// (or group box) or the code gives it, never merely the item it shows, the
// item as its value, and an editable list's field named as the list.
QStringList bledy_nazw_list(QWidget *okno)
{
    QStringList bledy;
    const QList<QLabel *> etykiety = okno->findChildren<QLabel *>();
    for (QComboBox *c : okno->findChildren<QComboBox *>()) {
        // A list the window keeps hidden (the side panel's font field
        // while no font property is chosen) is read by nobody.
        if (c->window() != okno || c->isHidden())
            continue;
        QString etykieta = c->accessibleName();
        for (const QLabel *l : etykiety)
            if (etykieta.isEmpty() && l->buddy() == c)
                etykieta = bez_akceleratora(l->text());
        if (auto *g = qobject_cast<QGroupBox *>(c->parentWidget()); g && etykieta.isEmpty())
            etykieta = bez_akceleratora(g->title());
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(c);
        const QString opis = c->objectName() + QStringLiteral(" [") + c->currentText() + QStringLiteral("]: ");
        if (!i || i->role() != QAccessible::ComboBox) {
            bledy << opis + QStringLiteral("nie jest listą rozwijaną");
            continue;
        }
        const QString nazwa = i->text(QAccessible::Name);
        if (nazwa.isEmpty())
            bledy << opis + QStringLiteral("bez nazwy");
        else if (etykieta.isEmpty() && nazwa == c->currentText())
            bledy << opis + QStringLiteral("nazwana pokazaną pozycją");
        else if (nazwa != etykieta)
            bledy << opis + QStringLiteral("nazwa \"%1\", etykieta \"%2\"").arg(nazwa, etykieta);
        if (i->text(QAccessible::Value) != c->currentText())
            bledy << opis + QStringLiteral("wartość \"%1\"").arg(i->text(QAccessible::Value));
        if (c->isEditable()) {
            QAccessibleInterface *pole = i->childCount() > 1 ? i->child(1) : nullptr;
            if (!pole || pole->object() != c->lineEdit())
                bledy << opis + QStringLiteral("pole edycji poza drzewem");
            else if (pole->text(QAccessible::Name) != nazwa)
                bledy << opis + QStringLiteral("pole edycji nazwane \"%1\"").arg(pole->text(QAccessible::Name));
        }
    }
    return bledy;
}

// What an 800x600 screen does not show of a window: the window, frame
// and all, larger than the screen, and a button (of the window's own, not
// of a list or a spin box) that some part of it hides, the window's edge
// or an edge of what holds it.
QStringList bledy_malego_ekranu(QWidget *okno)
{
    const QSize ekran(800, 600);
    QStringList bledy;
    const QRect ramka = okno->frameGeometry();
    if (ramka.width() > ekran.width() || ramka.height() > ekran.height())
        bledy << QStringLiteral("okno z ramką %1x%2").arg(ramka.width()).arg(ramka.height());
    for (QAbstractButton *b : okno->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(okno) || b->window() != okno || wewnetrzny(b, okno))
            continue;
        QRect widoczne = b->rect();
        for (QWidget *w = b; w != okno && !widoczne.isEmpty(); w = w->parentWidget())
            widoczne = QRect(w->mapToParent(widoczne.topLeft()), widoczne.size()) & w->parentWidget()->rect();
        if (widoczne.size() != b->size())
            bledy << opis_przycisku(b) + QStringLiteral(" widoczny %1x%2 z %3x%4")
                                             .arg(widoczne.width())
                                             .arg(widoczne.height())
                                             .arg(b->width())
                                             .arg(b->height());
    }
    return bledy;
}

} // namespace

// Pages a button would open in the browser: recorded, never opened.
class ZapisAdresow : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adresy;
public slots:
    void otworz(const QUrl &adres) { adresy << adres; }
};

class TestWszystkieOkna : public QObject {
    Q_OBJECT

    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    ZapisAdresow adresy_;
    QStringList bledy_;          // faults of the row being run
    QStringList komunikaty_;     // boxes of the row being run
    QTimer straznik_;
    QString sciezki_[3]; // HTML 5, CSS, HTML 4
    QString jezyki_[3];  // their languages as opened
    platform::ObslugaKomunikatu stara_komunikatow_;
    platform::ObslugaDialogu stara_dialogow_;
    platform::ObslugaWyboruPliku stara_plikow_;
    platform::ObslugaKoloru stara_koloru_;
    platform::ObslugaCzcionki stara_czcionki_;
    test::FiltryWyborow filtry_;

    QWidget *cel_ = nullptr;
    QPointer<QWidget> badany_;
    bool otwieranie_ = false;
    bool wybory_ = false; // choosers answer instead of cancelling
    int zapisy_ = 0;
    std::function<void(QWidget *)> skrypt_;

    // Shows dialog N as its command does (or simply shows it) and runs
    // `skrypt` on it; false when the command did not show it here.
    bool w_oknie(int numer, const std::function<void(QWidget *)> &skrypt)
    {
        QWidget *dialog = rejestr_okien(*okno_).formularz(numer);
        badany_ = dialog;
        const QString obsluga = polecenie_okna(numer);
        cel_ = dialog;
        skrypt_ = skrypt;
        if (!obsluga.isEmpty()) {
            if (!dialog->isVisible()) {
                otwieranie_ = true;
                okno_->uruchom(obsluga);
                otwieranie_ = false;
            }
        } else if (!dialog->isVisible()) {
            dialog->show();
        }
        uspokoj();
        const bool pokazany = !skrypt_;
        if (!pokazany && dialog->isVisible()) {
            std::exchange(skrypt_, {})(dialog);
            return true;
        }
        skrypt_ = {};
        cel_ = nullptr;
        return pokazany;
    }

    QString jezyk() const
    {
        return okno_->StatusBar1->tekst(7).remove(QStringLiteral(" Język dokumentu: "));
    }

    TSynEdit *edytor() const { return okno_->aktywny_edytor(); }

    void wypelnij(QWidget *dialog, Pola pola)
    {
        if (pola == Pola::JakSa)
            return;
        const QString tekst = tekst_trybu(pola);
        for (QLineEdit *l : dialog->findChildren<QLineEdit *>()) {
            if (!l->isEnabled() || l->isReadOnly())
                continue;
            // Spin boxes take what their validator lets a user type.
            if (auto *s = qobject_cast<QAbstractSpinBox *>(l->parentWidget())) {
                l->selectAll();
                l->del();
                if (pola == Pola::MinusJeden || pola == Pola::DuzaLiczba)
                    QTest::keyClicks(s, tekst);
                continue;
            }
            if (auto *c = qobject_cast<QComboBox *>(l->parentWidget()); c && !c->isEditable())
                continue;
            l->selectAll();
            if (pola == Pola::Puste)
                l->del();
            else
                l->insert(tekst); // as pasted: validator and length limit apply
        }
        for (QPlainTextEdit *p : dialog->findChildren<QPlainTextEdit *>())
            if (p->isEnabled() && !p->isReadOnly())
                p->setPlainText(tekst);
    }

    QList<QAbstractButton *> przyciski(QWidget *dialog)
    {
        QList<QAbstractButton *> wynik;
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
                continue;
            if (wewnetrzny(b, dialog) || !b->isEnabled() || b->isHidden() || b->window() != dialog)
                continue;
            wynik << b;
        }
        return wynik;
    }

    void uspokoj()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The HTML tab active, its text and caret as every press starts from.
    void przywroc_dokument(const QString &sciezka, const QString &jezyk_pliku, const QString &tekst,
                           int kursor)
    {
        for (int i = 0; i < okno_->PageControl1->count() && okno_->biezacy_plik != sciezka; ++i)
            okno_->PageControl1->setCurrentIndex(i);
        QCOMPARE(okno_->biezacy_plik, sciezka);
        TSynEdit *e = edytor();
        QVERIFY(e);
        if (e->Text() != tekst)
            e->setTextAll(tekst);
        e->setReadOnly(false);
        e->setCaretPos(kursor);
        // A wizard that writes a whole page sets the page's language.
        if (jezyk() != jezyk_pliku)
            ustaw_jezyk_dokumentu(*okno_, jezyk_pliku);
        QCOMPARE(jezyk(), jezyk_pliku);
    }

    // A row for each window number from `od` on.
    static void wiersze_okien(int od)
    {
        QTest::addColumn<int>("numer");
        for (int n = od; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
            QTest::addRow("Form%d", n) << n;
    }

    // Dialog N shown as its command shows it in the HTML 5 page (frames in
    // the HTML 4 one), with nothing chosen: what `sprawdzenie` finds in it.
    void sprawdz_okno(int numer, const std::function<QStringList(QWidget *)> &sprawdzenie)
    {
        bledy_.clear();
        komunikaty_.clear();
        wybory_ = false;
        if (!rejestr_okien(*okno_).zgloszony(numer))
            QSKIP("nobody registers this number");
        const int plik = numer == 12 ? 2 : 0;
        const QString tekst = QString::fromUtf8(TEKSTY[plik]);
        przywroc_dokument(sciezki_[plik], jezyki_[plik], tekst, tekst.indexOf(QLatin1String("\r\n\r\n")) + 2);
        if (!w_oknie(numer, [&](QWidget *d) {
                uspokoj();
                bledy_ << sprawdzenie(d);
            }))
            QSKIP("its command does not open it in this document");
        QWidget *dialog = rejestr_okien(*okno_).istniejacy(numer);
        if (dialog && dialog->isVisible())
            dialog->hide();
        uspokoj();
        QVERIFY2(bledy_.isEmpty(), qPrintable(bledy_.join(QLatin1String("\n"))));
    }

private slots:
    void initTestCase()
    {
        test::przygotuj_srodowisko(katalog_);
        // A stand-in for tidy in the program folder, where the editor looks first.
        const QString tidy = katalog_.filePath(QStringLiteral("program/tidy"));
        QFile f(tidy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const char *s : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), &adresy_, "otworz");

        stara_komunikatow_ = platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) {
            komunikaty_ << k.tekst;
            if (!po_polsku(k.tekst))
                bledy_ << QStringLiteral("komunikat nie po polsku: ") + k.tekst.left(200);
            // The command opening a dialog gets its questions answered yes,
            // as the user who wants the dialog would.
            if (otwieranie_)
                return platform::pierwszy_przycisk(k.flagi);
            switch (k.flagi & 0xF) {
            case platform::MB_YESNO:
            case platform::MB_YESNOCANCEL: return int(platform::IDNO);
            case platform::MB_OKCANCEL:
            case platform::MB_RETRYCANCEL: return int(platform::IDCANCEL);
            case platform::MB_ABORTRETRYIGNORE: return int(platform::IDABORT);
            default: return int(platform::IDOK);
            }
        });
        // The dialog a command opens for the row runs the row's presses
        // while shown; every other modal show is cancelled at once.
        stara_dialogow_ = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            d->setResult(QDialog::Rejected);
            if (d != cel_ || !skrypt_)
                return int(QDialog::Rejected);
            auto skrypt = std::exchange(skrypt_, {});
            otwieranie_ = false;
            d->show();
            skrypt(d);
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        // Rows with odd fields also get odd choices: a file of junk to
        // open, a new file to save, the temporary folder, a colour, a font.
        const QString smieci = katalog_.filePath(QStringLiteral("dziwny <>&'ą.txt"));
        {
            QFile f(smieci);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x00\xff\xfe<>&\"'\r\n[x]\r\n=\r\n", 17) + QByteArray(5000, '\xc4'));
        }
        // Each chooser's filters also go through Qt's own dialog once: every
        // line lists exactly the files its patterns name.
        stara_plikow_ = platform::ustaw_obsluge_wyboru_pliku([this, smieci](const platform::ZapytanieOPlik &z) {
            bledy_ << filtry_.sprawdz(z);
            platform::WyborPliku w;
            if (!wybory_)
                return w;
            w.ok = true;
            switch (z.rodzaj) {
            case platform::ZapytanieOPlik::Otworz:
            case platform::ZapytanieOPlik::OtworzWiele: w.pliki << smieci; break;
            case platform::ZapytanieOPlik::Zapisz:
                w.pliki << katalog_.filePath(QStringLiteral("zapis_%1.txt").arg(++zapisy_));
                break;
            case platform::ZapytanieOPlik::Folder: w.pliki << katalog_.path(); break;
            }
            return w;
        });
        stara_koloru_ = platform::ustaw_obsluge_koloru([this](QColor &k) {
            k = QColor(0x12, 0x34, 0x56);
            return wybory_;
        });
        stara_czcionki_ = platform::ustaw_obsluge_czcionki([this](QFont &f) {
            f = QFont(QStringLiteral("DejaVu Sans Mono"), 13);
            return wybory_;
        });

        // A modal window or pop-up that bypassed the seams would wait for a
        // user for ever: it is closed and counted as a fault.
        straznik_.setInterval(50);
        connect(&straznik_, &QTimer::timeout, this, [this] {
            if (QWidget *p = QApplication::activePopupWidget()) {
                bledy_ << QStringLiteral("menu podręczne czeka na użytkownika: ")
                              + QString::fromLatin1(p->metaObject()->className());
                p->close();
            }
            // The dialog under test may be modal itself.
            if (QWidget *m = QApplication::activeModalWidget(); m && m != badany_) {
                bledy_ << QStringLiteral("okno modalne poza szwem: ") + m->windowTitle();
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        straznik_.start();

        okno_ = std::make_unique<TForm1>();
        okno_->show();
        const char *nazwy[] = {"strona.html", "arkusz.css", "ramki.html"};
        for (int i = 0; i < 3; ++i) {
            const QString s = sciezki_[i] = katalog_.filePath(QString::fromLatin1(nazwy[i]));
            QFile p(s);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(TEKSTY[i]);
            p.close();
            QCOMPARE(otworz_plik_w_karcie(*okno_, s), marlune::WynikOtwarcia::Otwarty);
            jezyki_[i] = jezyk();
        }
        QVERIFY(bledy_.isEmpty());
    }

    void cleanupTestCase()
    {
        std::fprintf(stderr, "file choosers' filters checked: %d\n", filtry_.liczba());
        straznik_.stop();
        okno_.reset();
        for (const char *s : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        platform::ustaw_obsluge_komunikatow(stara_komunikatow_);
        platform::ustaw_obsluge_dialogow(stara_dialogow_);
        platform::ustaw_obsluge_wyboru_pliku(stara_plikow_);
        platform::ustaw_obsluge_koloru(stara_koloru_);
        platform::ustaw_obsluge_czcionki(stara_czcionki_);
    }

    // Every list of the main window (side panel included) and of every
    // dialog, as its command shows it, named for a screen reader.
    void nazwy_list_data() { wiersze_okien(1); }

    void nazwy_list()
    {
        QFETCH(int, numer);
        if (numer == 1) {
            const QStringList bledy = bledy_nazw_list(okno_.get());
            QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1String("\n"))));
            return;
        }
        sprawdz_okno(numer, bledy_nazw_list);
    }

    // Every dialog, as its command shows it, fits an 800x600 screen with
    // all its buttons.
    void maly_ekran_data() { wiersze_okien(2); }

    void maly_ekran()
    {
        QFETCH(int, numer);
        sprawdz_okno(numer, bledy_malego_ekranu);
    }

    void okna_data()
    {
        QTest::addColumn<int>("numer");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<int>("plik");
        for (int n = 2; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
            for (int t = 0; t < int(std::size(TRYBY)); ++t) {
                // Frames are refused in HTML 5: their wizard runs in an HTML 4 page.
                if (n == 12)
                    QTest::addRow("Form%d_html4_%s", n, TRYBY[t].nazwa) << n << t << 2;
                else
                    QTest::addRow("Form%d_html_%s", n, TRYBY[t].nazwa) << n << t << 0;
                if (t == 0 || t == 2)
                    QTest::addRow("Form%d_css_%s", n, TRYBY[t].nazwa) << n << t << 1;
            }
    }

    void okna()
    {
        QFETCH(int, numer);
        QFETCH(int, tryb);
        QFETCH(int, plik);
        wybory_ = TRYBY[tryb].pola != Pola::JakSa && TRYBY[tryb].pola != Pola::Puste;
        bledy_.clear();
        komunikaty_.clear();
        RejestrOkien &r = rejestr_okien(*okno_);
        if (!r.zgloszony(numer))
            QSKIP("nobody registers this number");
        const QString sciezka = sciezki_[plik];
        const QString tekst = QString::fromUtf8(TEKSTY[plik]);
        // An empty line: in the body, between the rules, before the end.
        const int kursor = tekst.indexOf(QLatin1String("\r\n\r\n")) + 2;
        const int kart = okno_->PageControl1->count();

        przywroc_dokument(sciezka, jezyki_[plik], tekst, kursor);
        QWidget *dialog = r.formularz(numer);
        QVERIFY(dialog);
        int liczba = 0;
        if (!w_oknie(numer, [&](QWidget *d) {
                liczba = przyciski(d).size();
                // Every file field's chooser, also of a field kept disabled.
                for (const TFileNameEdit *p : d->findChildren<TFileNameEdit *>())
                    bledy_ << filtry_.sprawdz(p->zapytanie());
            }))
            QSKIP("its command does not open it in this document");
        for (int i = 0; i < liczba; ++i) {
            przywroc_dokument(sciezka, jezyki_[plik], tekst, kursor);
            QString opis;
            w_oknie(numer, [&](QWidget *d) {
                uspokoj();
                wypelnij(d, TRYBY[tryb].pola);
                const QList<QAbstractButton *> lista = przyciski(d);
                if (i >= lista.size())
                    return;
                QAbstractButton *b = lista.at(i);
                // "Wyślij" of the FTP dialog connects to the host typed in
                // it: an odd host would be looked up beyond this machine.
                // With the host empty it only reports; the upload itself is
                // tested against a server on 127.0.0.1 in its own tests.
                if (numer == 23 && b->objectName() == QLatin1String("Button1")
                    && TRYBY[tryb].pola != Pola::JakSa && TRYBY[tryb].pola != Pola::Puste) {
                    opis = QStringLiteral("-");
                    return;
                }
                opis = opis_przycisku(b);
                b->click();
                uspokoj();
            });
            if (opis.isEmpty() || opis == QLatin1String("-"))
                continue;
            if (!okno_->isEnabled())
                bledy_ << opis + QStringLiteral(": okno główne zostało wyłączone");
            if (okno_->PageControl1->count() != kart)
                bledy_ << opis + QStringLiteral(": liczba kart %1 -> %2").arg(kart).arg(okno_->PageControl1->count());
            const QString po = edytor() ? edytor()->Text() : QString();
            if (po != tekst
                && !(po.size() > tekst.size() && po.startsWith(tekst.left(kursor))
                     && po.endsWith(tekst.mid(kursor))))
                bledy_ << opis + QStringLiteral(": tekst zmieniony poza kursorem");
        }
        if (dialog->isVisible())
            dialog->hide();
        uspokoj();
        // Nothing half-written is left in the folder, the documents' files
        // are as they were and what a dialog saved is whole.
        const QDir folder(katalog_.path());
        for (const QFileInfo &f : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            const int i = int(std::find(std::begin(sciezki_), std::end(sciezki_), f.filePath()) - std::begin(sciezki_));
            if (i < 3) {
                QFile p(f.filePath());
                if (!p.open(QIODevice::ReadOnly) || p.readAll() != QByteArray(TEKSTY[i]))
                    bledy_ << QStringLiteral("plik dokumentu zmieniony: ") + f.fileName();
            } else if (f.fileName().startsWith(QLatin1String("zapis_"))) {
                if (f.size() == 0)
                    bledy_ << QStringLiteral("pusty zapis: ") + f.fileName();
            } else if (!f.fileName().startsWith(QLatin1String("dziwny"))) {
                bledy_ << QStringLiteral("plik pozostawiony: ") + f.fileName();
            }
        }
        QVERIFY2(bledy_.isEmpty(), qPrintable(bledy_.join(QLatin1String("\n"))));
    }
};

MARLUNE_TEST_MAIN(TestWszystkieOkna)
#include "test_wszystkie_okna.moc"
