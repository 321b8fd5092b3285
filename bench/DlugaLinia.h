#pragma once
// Typing in one very long line, measured the same way in the editor's
// benchmark and in that of the plain QScintilla library (whose build the
// editor does not link): the pages, the keys, and the plain editor.

#include <QApplication>

#include "Pomiar.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

namespace dluga_linia {

using S = QsciScintillaBase;

// One line of minified HTML with inline script and style, about `bajty`
// long; words drawn at random so that the runs of text differ.
inline QByteArray zminifikowana_strona(qint64 bajty)
{
    static const char *const slowa[] = {"lorem", "ipsum", "dolor", "sit", "amet", "zażółć", "gęślą", "jaźń",
                                        "consectetur", "adipiscing", "elit", "sed", "do", "eiusmod", "tempor"};
    QRandomGenerator g(7);
    auto slowo = [&] { return QByteArray(slowa[g.bounded(int(std::size(slowa)))]); };
    QByteArray b("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Test</title></head><body>");
    b.reserve(bajty + 512);
    int n = 0;
    while (b.size() < bajty) {
        switch (n++ % 6) {
        case 0:
            b += "<div class=\"" + slowo() + "-" + QByteArray::number(g.bounded(1000)) + "\"><p>";
            for (int i = g.bounded(3, 12); i > 0; --i)
                b += slowo() + ' ';
            b += "</p></div>";
            break;
        case 1:
            b += "<a href=\"/" + slowo() + "/" + QByteArray::number(g.bounded(100000)) + ".html\">" + slowo() + "</a>";
            break;
        case 2:
            b += "<script>function " + slowo() + QByteArray::number(n) + "(a,b){return a[" +
                 QByteArray::number(g.bounded(10)) + "]+(b||{}).x*" + QByteArray::number(g.bounded(99)) +
                 ";}</script>";
            break;
        case 3:
            b += "<span style=\"color:#" + QByteArray::number(g.bounded(0xffffff), 16) + "\">" + slowo() + ' ' +
                 slowo() + "</span>";
            break;
        case 4:
            b += "<style>." + slowo() + QByteArray::number(n) + "{margin:" + QByteArray::number(g.bounded(20)) +
                 "px;padding:0 " + QByteArray::number(g.bounded(9)) + "em}</style>";
            break;
        default:
            b += "<ul><li>" + slowo() + "</li><li>" + slowo() + " " + slowo() + "</li></ul>";
            break;
        }
    }
    return b + "</body></html>";
}

// One line: a page holding a minified script of about `bajty` (short
// names, operators and numbers, as a minifier leaves them).
inline QByteArray zminifikowany_skrypt(qint64 bajty)
{
    QRandomGenerator g(11);
    QList<QByteArray> nazwy;
    for (int i = 0; i < 300; ++i) {
        QByteArray n;
        for (int k = g.bounded(1, 5); k > 0; --k)
            n += char('a' + g.bounded(26));
        nazwy += n;
    }
    auto n = [&] { return nazwy[g.bounded(int(nazwy.size()))]; };
    auto l = [&] { return QByteArray::number(g.bounded(1000)); };
    QByteArray b("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>");
    b.reserve(bajty + 512);
    int i = 0;
    while (b.size() < bajty) {
        switch (i++ % 5) {
        case 0:
            b += "function " + n() + "(" + n() + "," + n() + "){return " + n() + "+" + n() + "*" + l() + "}";
            break;
        case 1:
            b += "var " + n() + "=" + n() + "." + n() + "(" + n() + ",\"" + n() + "\");";
            break;
        case 2:
            b += "if(" + n() + ">" + l() + "){" + n() + "=" + n() + "}else{" + n() + "=" + l() + "}";
            break;
        case 3:
            b += "for(var i=0;i<" + n() + ".length;i++)" + n() + "[i]=" + n() + "[i]*" + l() + ";";
            break;
        default:
            b += n() + ".prototype." + n() + "=function(t){this." + n() + "=t;return this};";
            break;
        }
    }
    return b + "</script></head><body></body></html>";
}

// Waits `ms` with the event loop running, burning no CPU of its own.
inline void czekaj(int ms)
{
    QEventLoop petla;
    QTimer::singleShot(ms, &petla, &QEventLoop::quit);
    petla.exec();
}

// Until the events a key leaves (the paint among them) are handled.
inline void do_bezczynnosci()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

struct Pomiar {
    double odpowiedz = 0; // median ms from the press to an idle loop
    double najgorsza = 0;
    double procesor = 0;  // CPU ms per key, the deferred work included
};

// `ile` keys sent in turn with the caret at `pozycja`; afterwards the
// deferred work (the word highlight waits a second) runs and is counted.
inline Pomiar klawisze(QsciScintilla *e, long pozycja, const QList<std::pair<int, QString>> &lista, int ile)
{
    e->setFocus();
    e->SendScintilla(S::SCI_GOTOPOS, pozycja);
    do_bezczynnosci();
    czekaj(1300);
    std::vector<double> czasy;
    const double c0 = bench::czas_procesora_ms();
    for (int i = 0; i < ile; ++i) {
        const auto &[klawisz, tekst] = lista[i % lista.size()];
        QKeyEvent nacisniecie(QEvent::KeyPress, klawisz, Qt::NoModifier, tekst);
        QKeyEvent puszczenie(QEvent::KeyRelease, klawisz, Qt::NoModifier, tekst);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(e, &nacisniecie);
        QApplication::sendEvent(e, &puszczenie);
        do_bezczynnosci();
        czasy.push_back(bench::ms(t));
    }
    czekaj(1300);
    Pomiar p;
    p.procesor = (bench::czas_procesora_ms() - c0) / ile;
    p.najgorsza = *std::max_element(czasy.begin(), czasy.end());
    p.odpowiedz = bench::mediana(std::move(czasy));
    return p;
}

inline void wypisz(const char *kto, const char *co, const Pomiar &p)
{
    std::printf("  %-8s %-34s response %8.1f ms (worst %8.1f), CPU %8.1f ms per key\n", kto, co, p.odpowiedz,
                p.najgorsza, p.procesor);
}

inline void pomiary(const char *kto, QsciScintilla *e, int ile)
{
    const QList<std::pair<int, QString>> litery{{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_B, QStringLiteral("b")},
                                                {Qt::Key_Space, QStringLiteral(" ")}};
    const QList<std::pair<int, QString>> w_prawo{{Qt::Key_Right, QString()}};
    const QList<std::pair<int, QString>> nawias{{Qt::Key_ParenLeft, QStringLiteral("(")},
                                                {Qt::Key_ParenRight, QStringLiteral(")")}};
    const long dlugosc = e->SendScintilla(S::SCI_GETLENGTH);
    // The middle of the line, at a character's start.
    const long srodek = e->SendScintilla(S::SCI_POSITIONAFTER, e->SendScintilla(S::SCI_POSITIONBEFORE, dlugosc / 2));
    wypisz(kto, "letters in the middle of the line", klawisze(e, srodek, litery, ile));
    wypisz(kto, "letters at the end of the line", klawisze(e, e->SendScintilla(S::SCI_GETLENGTH), litery, ile));
    wypisz(kto, "braces in the middle", klawisze(e, srodek, nawias, ile));
    wypisz(kto, "caret right in the middle", klawisze(e, srodek, w_prawo, ile));
    wypisz(kto, "caret right at the start", klawisze(e, 10, w_prawo, ile));
    // Over tags, script and style rules: braces of several colours.
    e->SendScintilla(S::SCI_SETTARGETRANGE, srodek, e->SendScintilla(S::SCI_GETLENGTH));
    const long skrypt = e->SendScintilla(S::SCI_SEARCHINTARGET, 8L, "<script>");
    if (skrypt >= 0)
        wypisz(kto, "caret right over script and tags", klawisze(e, skrypt, w_prawo, 4 * ile));
}

// Load until the first paint has been handled: wall and CPU ms.
template <typename F> bench::Czas wczytanie(F &&wczytaj)
{
    const double c0 = bench::czas_procesora_ms();
    QElapsedTimer t;
    t.start();
    wczytaj();
    do_bezczynnosci();
    return {bench::ms(t), bench::czas_procesora_ms() - c0};
}

// A plain editor with the HTML lexer; `kto` names it in the output.
inline void zwykly(const char *kto, const QString &plik, int ile)
{
    QsciScintilla e;
    QsciLexerHTML lekser;
    e.setUtf8(true);
    e.setLexer(&lekser);
    e.resize(1200, 800);
    e.show();
    do_bezczynnosci();
    const bench::Czas ms = wczytanie([&] {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray b = f.readAll();
        e.SendScintilla(S::SCI_SETTEXT, b.constData());
    });
    std::printf("  %-8s load and first paint %8.0f ms, CPU %8.0f ms\n", kto, ms.ms, ms.procesor);
    if (ile > 0)
        pomiary(kto, &e, ile);
}

} // namespace dluga_linia
