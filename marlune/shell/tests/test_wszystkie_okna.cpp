// Every dialog of the window, pressed button by button with its fields as
// they come, emptied and filled with odd values: every press returns, no
// box the user sees is in another language than Polish, nothing blocks on
// a modal window and the document changes only by an insertion at the
// caret. Nested modals (our dialogs, file, colour and font choosers, boxes)
// are answered at once; pages a button would open in a browser are only
// recorded; tidy is a stand-in script of the program folder. Every list of
// every window is named for a screen reader by its label, not its item.
// Every dialog, shown twice in a row in each document that changes its
// fields, lies on the main window's 800x600 screen, frame and all, with
// all its buttons, and on a 560x400 one as far as its size lets it (the
// offscreen platform's screens, set before the application is made).
#include "ProgramTestow.h"

#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Edytor.h"
#include "documents/Dokumenty.h"
#include "wizards_links/OknoKreatora.h"
#include "Magazyn.h"
#include "Ekrany.h"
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
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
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

namespace {

const char *const DOKUMENT =
    "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<title>Strona</title>\r\n<style>\r\np { color: red; }\r\n</style>\r\n</head>\r\n<body>\r\n"
    "<p id=\"a\">Zażółć gęślą jaźń</p>\r\n\r\n</body>\r\n</html>\r\n";
const char *const DOKUMENT4 =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">\r\n"
    "<html lang=\"pl\">\r\n<head>\r\n<title>Ramki</title>\r\n</head>\r\n\r\n</html>\r\n";
const char *const ARKUSZ = "body {\r\n  margin: 0;\r\n}\r\n\r\np { color: #102030; }\r\n";
const char *const DOKUMENT_XHTML =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\r\n<head>\r\n"
    "<title>Strona</title>\r\n</head>\r\n<body>\r\n<p>Zażółć gęślą jaźń</p>\r\n\r\n</body>\r\n</html>\r\n";
const char *const TEKSTY[] = {DOKUMENT, ARKUSZ, DOKUMENT4, DOKUMENT_XHTML};
constexpr int LICZBA_DOKUMENTOW = int(std::size(TEKSTY));
// The documents by kind, as rows name them.
enum Dokument { HTML5 = 0, CSS = 1, HTML4 = 2, XHTML = 3 };
const char *const RODZAJE[] = {"html5", "css", "html4", "xhtml"};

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

// The documents a dialog is shown in, a bit for each.
constexpr unsigned W_HTML5 = 1u << HTML5, W_CSS = 1u << CSS, W_HTML4 = 1u << HTML4, W_XHTML = 1u << XHTML;
constexpr unsigned WSZEDZIE = W_HTML5 | W_CSS | W_HTML4 | W_XHTML;

// Dialogs whose command prepares them before showing (their show handler
// is called by the command, not by the window): opened through it, in the
// documents where it opens them. Every other dialog is shown in all of
// them.
const struct {
    int numer;
    const char *obsluga;
    unsigned dokumenty;
} POLECENIA[] = {
    {4, "MenuItem66Click", WSZEDZIE},   {5, "MenuItem148Click", WSZEDZIE & ~W_HTML5}, // HTML 5 gets 46
    {6, "MenuItem60Click", WSZEDZIE},   {10, "MenuItem15Click", WSZEDZIE},
    {11, "MenuItem268Click", WSZEDZIE},
    {12, "MenuItem273Click", WSZEDZIE & ~W_HTML5}, // frames are refused in HTML 5
    {17, "MenuItem286Click", WSZEDZIE}, {19, "MenuItem103Click", WSZEDZIE},
    {20, "MenuItem214Click", WSZEDZIE}, {21, "MenuItem232Click", WSZEDZIE},
    {24, "MenuItem19Click", WSZEDZIE},  {28, "MenuItem58Click", WSZEDZIE},
    {35, "MenuItem38Click", WSZEDZIE},  {39, "MenuItem72Click", WSZEDZIE},
    {44, "MenuItem489Click", WSZEDZIE}, {45, "MenuItem490Click", WSZEDZIE},
    {46, "MenuItem148Click", W_HTML5}, // the table wizard of HTML 5 only
    // <video> and <audio>: the HTML 5 gate refuses every other document.
    {47, "MenuItem496Click", W_HTML5},  {48, "MenuItem495Click", W_HTML5},
    {49, "MenuItem568Click", WSZEDZIE}, {59, "MenuItem649Click", WSZEDZIE},
    // The hint window, a tool window, at the caret as "Podpowiedzi składni
    // CSS" places it (the CSS property hints).
    {56, "MenuItem974Click", WSZEDZIE},
};

QString polecenie_okna(int numer)
{
    for (const auto &p : POLECENIA)
        if (p.numer == numer)
            return QString::fromLatin1(p.obsluga);
    return {};
}

unsigned dokumenty_okna(int numer)
{
    for (const auto &p : POLECENIA)
        if (p.numer == numer)
            return p.dokumenty;
    return WSZEDZIE;
}

// The HTML document a dialog is first shown in: HTML 5, else HTML 4.
Dokument strona_okna(int numer)
{
    return (dokumenty_okna(numer) & W_HTML5) ? HTML5 : HTML4;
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
// The tab widgets of a window as a screen reader has them: each named, its
// tab list named as a whole (the same whichever tab shows), one tab for
// each shown tab, named by its caption.
QStringList bledy_nazw_kart(QWidget *okno)
{
    QStringList bledy;
    for (QTabWidget *k : okno->findChildren<QTabWidget *>()) {
        if (k->window() != okno || k->isHidden())
            continue;
        const QString opis = k->objectName() + QStringLiteral(": ");
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(k);
        if (!i || i->text(QAccessible::Name).isEmpty())
            bledy << opis + QStringLiteral("bez nazwy");
        QTabBar *p = k->tabBar();
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(p);
        if (!lista || lista->role() != QAccessible::PageTabList) {
            bledy << opis + QStringLiteral("bez listy kart");
            continue;
        }
        QStringList podpisy;
        QSet<QString> nazwy_listy;
        const int bylo = p->currentIndex();
        for (int t = 0; t < p->count(); ++t) {
            if (!p->isTabVisible(t))
                continue;
            podpisy << bez_akceleratora(p->tabText(t));
            p->setCurrentIndex(t);
            nazwy_listy << lista->text(QAccessible::Name);
        }
        p->setCurrentIndex(bylo);
        if (nazwy_listy.size() != 1 || nazwy_listy.contains(QString()))
            bledy << opis + QStringLiteral("lista kart nazwana: ") + QStringList(nazwy_listy.values()).join(QStringLiteral(", "));
        QStringList karty;
        for (int c = 0; c < lista->childCount(); ++c)
            karty << (lista->child(c) ? lista->child(c)->text(QAccessible::Name) : QStringLiteral("<brak>"));
        if (karty != podpisy)
            bledy << opis + QStringLiteral("karty \"%1\", podpisy \"%2\"").arg(karty.join(u'|'), podpisy.join(u'|'));
    }
    return bledy;
}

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

// What a window shown on `ekran` breaks: it lies elsewhere than on that
// screen, or off its available area (test::bledy_miejsca); with `caly`,
// the window, frame and all, is larger than that area, or a button (of the
// window's own, not of a list or a spin box) is hidden in part by the
// window's edge or an edge of what holds it.
QStringList bledy_na_ekranie(QWidget *okno, const QScreen *ekran, bool caly)
{
    QStringList bledy = test::bledy_miejsca(*okno);
    const QRect ramka = okno->frameGeometry();
    const QScreen *na = QGuiApplication::screenAt(ramka.center());
    if (!na)
        na = QGuiApplication::screenAt(ramka.topLeft());
    if (na != ekran)
        bledy << QStringLiteral("okno %1 na innym ekranie niż okno główne").arg(test::opis_prostokata(ramka));
    if (!caly)
        return bledy;
    const QSize obszar = ekran->availableGeometry().size();
    if (ramka.width() > obszar.width() || ramka.height() > obszar.height())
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
    QString sciezki_[LICZBA_DOKUMENTOW]; // by Dokument
    QString jezyki_[LICZBA_DOKUMENTOW];  // their languages as opened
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
            if (pola == Pola::Puste) {
                l->selectAll();
                l->del();
                continue;
            }
            // Pasted over the old text, as a user would; but the old text
            // leaves by setText, which empties the field's undo history:
            // the dialog lives from button to button, and a history holding
            // every earlier fill made each long fill slower than the last.
            const QString bylo = l->text();
            l->setText(QString());
            l->insert(tekst); // as pasted: validator and length limit apply
            if (l->text().isEmpty())
                l->setText(bylo); // a paste the validator refuses keeps the old text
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

    // Dialog N shown as its command shows it in document `plik`, with
    // nothing chosen, `razy` times in a row: what `sprawdzenie` finds in
    // it at each showing.
    void sprawdz_okno(int numer, int plik, const std::function<QStringList(QWidget *)> &sprawdzenie, int razy = 1)
    {
        bledy_.clear();
        komunikaty_.clear();
        wybory_ = false;
        if (!rejestr_okien(*okno_).zgloszony(numer))
            QSKIP("nobody registers this number");
        const QString tekst = QString::fromUtf8(TEKSTY[plik]);
        for (int i = 1; i <= razy; ++i) {
            przywroc_dokument(sciezki_[plik], jezyki_[plik], tekst, tekst.indexOf(QLatin1String("\r\n\r\n")) + 2);
            const bool pokazany = w_oknie(numer, [&](QWidget *d) {
                uspokoj();
                for (const QString &b : sprawdzenie(d))
                    bledy_ << QStringLiteral("pokazanie %1: ").arg(i) + b;
            });
            QWidget *dialog = rejestr_okien(*okno_).istniejacy(numer);
            if (dialog && dialog->isVisible())
                dialog->hide();
            uspokoj();
            QVERIFY2(pokazany, "its command did not open it in this document");
        }
        QVERIFY2(bledy_.isEmpty(), qPrintable(bledy_.join(QLatin1String("\n"))));
    }

    // The main window on the screen of that size, placed there as the
    // program places it when shown; null where there is no such screen
    // (a platform other than offscreen).
    QScreen *glowne_na_ekranie(QSize rozmiar)
    {
        QScreen *e = test::ekran_o_rozmiarze(rozmiar);
        if (!e || okno_->screen() == e)
            return e;
        okno_->hide();
        okno_->setScreen(e);
        okno_->show();
        uspokoj();
        return e;
    }

public:
    static void initMain() { test::ekrany_testu(); }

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
            // The dialog under test may be modal itself. A busy box (tidy
            // at work longer than a moment, as on a loaded machine) waits
            // for no user: it goes when the work ends.
            if (QWidget *m = QApplication::activeModalWidget();
                m && m != badany_ && !qobject_cast<QProgressDialog *>(m)) {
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
        const char *nazwy[] = {"strona.html", "arkusz.css", "ramki.html", "xhtml.html"};
        for (int i = 0; i < LICZBA_DOKUMENTOW; ++i) {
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
        glowne_na_ekranie(QSize(1280, 1024));
        if (numer == 1) {
            const QStringList bledy = bledy_nazw_list(okno_.get());
            QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1String("\n"))));
            return;
        }
        sprawdz_okno(numer, strona_okna(numer), bledy_nazw_list);
    }

    // Every tab widget of the main window and of every dialog, and its tab
    // list, named for a screen reader.
    void nazwy_kart_data() { wiersze_okien(1); }

    void nazwy_kart()
    {
        QFETCH(int, numer);
        glowne_na_ekranie(QSize(1280, 1024));
        if (numer == 1) {
            const QStringList bledy = bledy_nazw_kart(okno_.get());
            QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1String("\n"))));
            return;
        }
        sprawdz_okno(numer, strona_okna(numer), bledy_nazw_kart);
    }

    // Every dialog, as its command shows it in each document it is shown
    // in (the fields differ between them), twice in a row: on an 800x600
    // screen it lies on the main window's screen, frame and all, with all
    // its buttons; on a 560x400 one, where the main window fills the
    // screen, it lies on that screen as far as its size lets it.
    void maly_ekran_data()
    {
        QTest::addColumn<int>("numer");
        QTest::addColumn<int>("plik");
        QTest::addColumn<QSize>("ekran");
        const Dokument kolejnosc[] = {HTML5, XHTML, HTML4, CSS};
        for (int n = 2; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
            for (Dokument d : kolejnosc)
                if (dokumenty_okna(n) & (1u << d))
                    QTest::addRow("Form%d_%s", n, RODZAJE[d]) << n << int(d) << QSize(800, 600);
        for (int n = 2; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
            QTest::addRow("Form%d_560x400", n) << n << int(strona_okna(n)) << QSize(560, 400);
    }

    void maly_ekran()
    {
        QFETCH(int, numer);
        QFETCH(int, plik);
        QFETCH(QSize, ekran);
        const QScreen *e = glowne_na_ekranie(ekran);
        if (!e)
            QSKIP("needs the offscreen platform's screens (QT_QPA_PLATFORM=offscreen)");
        const QStringList glowne = bledy_na_ekranie(okno_.get(), e, false);
        QVERIFY2(glowne.isEmpty(), qPrintable(QStringLiteral("okno główne: ") + glowne.join(QLatin1Char('\n'))));
        const bool caly = ekran.width() >= 800;
        sprawdz_okno(numer, plik, [&](QWidget *d) { return bledy_na_ekranie(d, e, caly); }, 2);
    }

    // "Szkielet strony" shown for an HTML 5 page grows when XHTML is chosen
    // in it: it stays on the 800x600 screen with all its buttons.
    void rosnie_na_ekranie()
    {
        const QScreen *e = glowne_na_ekranie(QSize(800, 600));
        if (!e)
            QSKIP("needs the offscreen platform's screens (QT_QPA_PLATFORM=offscreen)");
        sprawdz_okno(4, HTML5, [&](QWidget *d) {
            auto *typ = d->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            const QSize przed = d->size();
            if (!typ || typ->findText(QStringLiteral("XHTML 1.0 Strict")) < 0)
                return QStringList{QStringLiteral("brak listy typów dokumentu")};
            typ->setCurrentIndex(typ->findText(QStringLiteral("XHTML 1.0 Strict")));
            uspokoj();
            QStringList bledy = bledy_na_ekranie(d, e, true);
            if (d->width() <= przed.width() || d->height() <= przed.height())
                bledy << QStringLiteral("okno nie urosło: %1x%2").arg(d->width()).arg(d->height());
            return bledy;
        });
    }

    void okna_data()
    {
        QTest::addColumn<int>("numer");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<int>("plik");
        // In the HTML 5 page, or the HTML 4 one where its command opens
        // it there only; the style sheet where its command opens it there.
        for (int n = 2; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
            for (int t = 0; t < int(std::size(TRYBY)); ++t) {
                if (strona_okna(n) == HTML4)
                    QTest::addRow("Form%d_html4_%s", n, TRYBY[t].nazwa) << n << t << int(HTML4);
                else
                    QTest::addRow("Form%d_html_%s", n, TRYBY[t].nazwa) << n << t << int(HTML5);
                if ((t == 0 || t == 2) && (dokumenty_okna(n) & W_CSS))
                    QTest::addRow("Form%d_css_%s", n, TRYBY[t].nazwa) << n << t << int(CSS);
            }
    }

    void okna()
    {
        QFETCH(int, numer);
        QFETCH(int, tryb);
        QFETCH(int, plik);
        glowne_na_ekranie(QSize(1280, 1024));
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
            QFAIL("its command did not open it in this document");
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
            if (i < LICZBA_DOKUMENTOW) {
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
