// The texts the script dialogs and the two MySQL wizards generate, as plain
// functions of what the user typed. Whatever is typed stays the string it
// was meant to be: each value gets the escaping of the string it lands in.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace skrypty {

// --- escaping --------------------------------------------------------------------

// Text inside a JavaScript string literal quoted with `cudzyslow`: "\", the
// quote and line breaks get a backslash; then "<", ">" and "&" become entities.
QString napis_js(const QString &tekst, QChar cudzyslow);
// Text inside a PHP double-quoted string: "\", "\"" and "$" get a backslash.
QString napis_php(const QString &tekst);
// Text inside an SQL string literal in apostrophes: "\" and "'" get a backslash.
QString napis_sql(const QString &tekst);
// An SQL name in backticks, an inner backtick doubled.
QString nazwa_sql(const QString &nazwa);

// --- JavaScript dialogs ----------------------------------------------------------

struct NoweOkno {
    QString adres, nazwa;
    bool menubar = false, toolbar = false, status = false, location = false,
         copyhistory = false, directories = false, scrollbars = false, resizable = false;
    bool szerokosc = false, wysokosc = false;
    int szerokosc_px = 100, wysokosc_px = 100;
};
QString tekst_nowego_okna(const NoweOkno &o);
QString tekst_monitu(const QString &komunikat, const QString &domyslna);

// --- PHP dialogs -------------------------------------------------------------------

QString tekst_define(const QString &nazwa, const QString &wartosc);

struct Substr {
    QString zrodlo, cel;
    int od = 1;
    bool od_konca = false;
    bool dlugosc = true;
    int ile = 1;
    bool pomin = false;
};
QString tekst_substr(const Substr &s);

// --- MySQL table wizard --------------------------------------------------------------

// ASCII letters only change case; every other character stays.
QString wielkie_ascii(const QString &t);
QString male_ascii(const QString &t);

struct Pole {
    QString nazwa, typ, dlugosc, atrybut, domyslna, indeks, komentarz;
    bool null_ = false;
    bool auto_increment = false;
};
// One column of the list: its definition, and an index clause that goes
// after the columns ("INDEX (`a`)") or nothing.
struct DefinicjaPola {
    QString kolumna;
    QString indeks;
};
DefinicjaPola definicja_pola(const Pole &p);
// The list shows both parts as they will stand in the statement.
QString opis_definicji(const DefinicjaPola &d);

QString klauzula_zestawu_znakow(const QString &porownywanie);

struct Tabela {
    QString nazwa, komentarz, mechanizm, porownywanie;
    QList<DefinicjaPola> pola;
};
// The mysql_query() call as lines (the first goes in at the caret); an
// empty field list leaves one empty line for the caret to wait on.
QStringList wiersze_tabeli(const Tabela &t, bool klamra_w_wierszu);

// --- MySQL query wizard ----------------------------------------------------------------

struct SzablonZapytania {
    const char *etykieta;
    const char *z_podpowiedziami;
    int wstecz;
    const char *pusty;
    int wstecz_pustego;
};
// The 17 example queries in the order of the list.
const QList<SzablonZapytania> &szablony_zapytan();
// The text put into the document for a composed query.
QString tekst_zapytania(const QString &zapytanie);

} // namespace skrypty
