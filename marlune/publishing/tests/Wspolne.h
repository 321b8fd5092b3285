// Shared by the tests of validation and formatting: documents written to a
// temporary folder and opened in the window, stand-in programs put in the
// program folder in place of the real checker, and stopping the busy box.
#pragma once

#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "documents/Unit13.h"
#include "publishing/Tidy.h"
#include "shell/Edytor.h"
#include "shell/PasekStanu.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "Magazyn.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace test {

inline bool zapisz_plik(const QString &sciezka, const QByteArray &bajty, bool wykonywalny = false)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bajty) != bajty.size())
        return false;
    f.close();
    if (wykonywalny)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

// Writes a document into `katalog` and opens it in a new tab.
inline QString otworz_dokument(TForm1 &okno, const QTemporaryDir &katalog, const QString &nazwa,
                               const QByteArray &bajty)
{
    const QString sciezka = katalog.filePath(nazwa);
    if (!zapisz_plik(sciezka, bajty))
        return {};
    if (::otworz_plik_w_karcie(okno, sciezka) != marlune::WynikOtwarcia::Otwarty)
        return {};
    return sciezka;
}

// A stand-in "tidy" in the program folder (a shell script); an empty
// script removes it, so the real one on PATH is used.
inline void zastepczy_tidy(TForm1 &okno, const QByteArray &skrypt)
{
    const QString sciezka = QDir(okno.powloka->katalog_programu).filePath(QStringLiteral("tidy"));
    QFile::remove(sciezka);
    if (!skrypt.isEmpty())
        QVERIFY(zapisz_plik(sciezka, "#!/bin/sh\n" + skrypt + "\n", true));
}

// Presses "Anuluj" of the busy box as soon as it shows.
struct Anulowanie : QObject {
    int anulowane = 0;
    Anulowanie()
    {
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QProgressDialog *>(w);
                    d && d->objectName() == QLatin1String("PracaTidy") && d->isVisible()) {
                    for (auto *b : d->findChildren<QPushButton *>())
                        if (b->text() == QLatin1String("Anuluj")) {
                            ++anulowane;
                            b->click();
                        }
                }
        });
        t->start(20);
    }
};

// Our modal dialogs: a document without a declared encoding is read as
// UTF-8; any other dialog runs `skrypt` while shown.
struct Dialogi {
    SkryptDialogow skrypt_;
    std::function<void(QDialog *)> skrypt;
    Dialogi()
    {
        skrypt_.skrypt = [this](QDialog *d) {
            if (auto *f = qobject_cast<TForm13 *>(d)) {
                f->ComboBox1->setCurrentText(QStringLiteral("UTF-8"));
                f->Button1->click();
                d->setResult(QDialog::Accepted);
                return;
            }
            if (skrypt)
                skrypt(d);
        };
    }
};

inline QStringList wiersze_listy(const TForm1 &okno)
{
    QStringList w;
    for (int i = 0; i < okno.ListBox1->count(); ++i)
        w << okno.ListBox1->item(i)->text();
    return w;
}

// Pages on which tidy follows its summary with advice: paragraphs that
// explain in general terms what some of its messages are about. `porady`:
// the first line of each paragraph the page brings; `bledy`: tidy finds
// errors, and says in a paragraph of its summary that it will not format
// the page.
struct StronaZPoradami {
    const char *nazwa;
    QByteArray bajty;
    QStringList porady;
    bool bledy;
};

inline QList<StronaZPoradami> strony_z_poradami()
{
    const QByteArray html4 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                             "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html><head><title>t</title></head>\n";
    const QByteArray dostepnosc = "For further advice on how to make your pages accessible";
    return {
        {"alt, summary, font",
         html4 + "<body>\n<p><font color=\"red\">x</font><img src=\"a.png\"></p>\n"
                 "<table><tr><td>x</td></tr></table>\n</body></html>\n",
         {"The table summary attribute should be used to describe",
          "The alt attribute should be used to give a short description", dostepnosc,
          "You are recommended to use CSS to specify the font and"},
         false},
        {"layer, spacer, nobr",
         html4 + "<body>\n<layer>x</layer><spacer type=\"horizontal\" size=\"3\"><nobr>x</nobr>\n</body></html>\n",
         {"The Cascading Style Sheets (CSS) Positioning mechanism",
          "You are recommended to use CSS for controlling white", "You are recommended to use CSS to control line wrapping."},
         false},
        {"image maps",
         html4 + "<body>\n<p><map name=\"m\"><area href=\"a.html\" shape=\"rect\" coords=\"1,2,3,4\"></map>"
                 "<img src=\"a.png\" usemap=\"#m\" alt=\"x\"><img src=\"b.png\" ismap alt=\"y\"></p>\n</body></html>\n",
         {"Use client-side image maps in preference to server-side image",
          "For hypertext links defined using a client-side image map, you", dostepnosc},
         false},
        {"address, form, empty element",
         html4 + "<body>\n<table summary=\"s\"><tr><td><form action=\"x\"></td><td></form></td></tr></table>\n"
                 "<p><a href=\"a b.html\">x</a></p><p></p>\n</body></html>\n",
         {"URIs must be properly escaped, they must not contain unescaped",
          "You may need to move one or both of the <form> and </form>",
          "One or more empty elements were present in the source document but"},
         true},
        {"character code", html4 + "<body>\n<p>a &#150; b</p>\n</body></html>\n",
         {"Character codes 128 to 159 (U+0080 to U+009F) are not allowed in HTML;"}, false},
        {"two main elements",
         "<!DOCTYPE html>\n<html><head><title>t</title></head>\n<body>\n<main>a</main><main>b</main>\n</body></html>\n",
         {"Only one <main> element is allowed in a document."}, true},
    };
}

// A data row for each of them: "bajty", "porady", "bledy".
inline void wiersze_stron_z_poradami()
{
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QStringList>("porady");
    QTest::addColumn<bool>("bledy");
    for (const StronaZPoradami &s : strony_z_poradami())
        QTest::newRow(s.nazwa) << s.bajty << s.porady << s.bledy;
}

// What the real tidy on PATH writes to its error stream when run with
// `argumenty` as the program runs it.
inline QByteArray raport_tidy(const QStringList &argumenty)
{
    QProcess p;
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    srodowisko.insert(QStringLiteral("HTML_TIDY"), QStringLiteral("/dev/null"));
    p.setProcessEnvironment(srodowisko);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStandardPaths::findExecutable(QStringLiteral("tidy")), argumenty);
    if (!marlune::testy::czekaj_na_koniec(p))
        return {};
    return p.readAllStandardError();
}

// A line of tidy's report that is no advice: a message, an "Info:" line,
// the heading of the accessibility checks, the summary, the paragraph of
// the summary on errors, or a blank line.
inline bool wiersz_raportu_tidy(const QString &wiersz)
{
    return wiersz.trimmed().isEmpty() || wiersz.startsWith(QLatin1String("line "))
           || wiersz.startsWith(QLatin1String("Info: ")) || wiersz == QLatin1String("Accessibility Checks:")
           || marlune::wiersz_podsumowania_tidy(QStringView(wiersz))
           || wiersz == QLatin1String("This document has errors that must be fixed before")
           || wiersz == QLatin1String("using HTML Tidy to generate a tidied up version.");
}

// Lines (1-based) of the editor that carry a validation mark.
inline QList<int> linie_ze_znacznikiem(TSynEdit *e)
{
    QList<int> l;
    for (int i = 0; i < e->lines(); ++i)
        if (e->markersAtLine(i) & (1u << TSynEdit::MARKER_WALIDACJI))
            l << i + 1;
    return l;
}

} // namespace test
