/*
 * Builds JavaScript, PHP and MySQL source text from plain strings and structs, without touching a
 * widget or the editor. Escaping goes from the inside out: names and values are first escaped for
 * SQL, and wiersze_tabeli then passes that SQL through napis_php once, as it enters the PHP
 * string. Until then the results of definicja_pola and klauzula_zestawu_znakow are bare SQL;
 * escaping them for PHP earlier would double the backslashes. The query templates take another
 * path, since tekst_zapytania inserts its argument unchanged.
 */
#include "Generatory.h"

#include "html/Wstawianie.h"

namespace skrypty {

// --- escaping ---------------------------------------------------------------------

QString napis_js(const QString &tekst, QChar cudzyslow)
{
    QString w;
    w.reserve(tekst.size() + 8);
    for (QChar z : tekst) {
        // Only the quote that delimits this literal gets a backslash. With the apostrophe as
        // delimiter it's becomes it\'s; between double quotes the same text stays as it is.
        if (z == QLatin1Char('\\') || z == cudzyslow)
            w += QLatin1Char('\\') + QString(z);
        else if (z == QLatin1Char('\r'))
            w += QLatin1String("\\r");
        else if (z == QLatin1Char('\n'))
            w += QLatin1String("\\n");
        else
            w += z;
    }
    return zamien_niedozwolone_znaki_na_encje(w);
}

namespace {
// One pass over the input, so a backslash just added is not looked at again. With separate
// replacements the order would matter: doing the backslash last would double the ones put before
// the quotes.
QString z_ukosnikiem(const QString &tekst, QLatin1StringView znaki)
{
    QString w;
    w.reserve(tekst.size() + 8);
    for (QChar z : tekst) {
        if (znaki.contains(z))
            w += QLatin1Char('\\');
        w += z;
    }
    return w;
}
} // namespace

// PHP expands variables inside double quotes, so $cena has to become \$cena to stay literal text.
// Line breaks stay raw, which a PHP string allows.
QString napis_php(const QString &tekst)
{
    return z_ukosnikiem(tekst, QLatin1StringView("\\\"$"));
}

// The result is SQL, not yet PHP. A comment it's becomes it\'s here and it\\'s after napis_php;
// PHP reads that back as it\'s and MySQL as it's.
QString napis_sql(const QString &tekst)
{
    return z_ukosnikiem(tekst, QLatin1StringView("\\'"));
}

QString nazwa_sql(const QString &nazwa)
{
    QString n = nazwa;
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// --- JavaScript dialogs -------------------------------------------------------------

QString tekst_nowego_okna(const NoweOkno &o)
{
    auto tak_nie = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    const QChar ap = QLatin1Char('\'');
    QString t = QStringLiteral("window.open('") + napis_js(o.adres, ap) + QStringLiteral("','")
                + napis_js(o.nazwa, ap) + QLatin1Char('\'');
    t += QStringLiteral(",'menubar=") + tak_nie(o.menubar);
    t += QStringLiteral(",toolbar=") + tak_nie(o.toolbar);
    t += QStringLiteral(",status=") + tak_nie(o.status);
    t += QStringLiteral(",location=") + tak_nie(o.location);
    t += QStringLiteral(",copyhistory=") + tak_nie(o.copyhistory);
    t += QStringLiteral(",directories=") + tak_nie(o.directories);
    t += QStringLiteral(",scrollbars=") + tak_nie(o.scrollbars);
    // Width and height appear only when switched on; otherwise the number in the struct is
    // ignored.
    if (o.szerokosc)
        t += QStringLiteral(",width=") + QString::number(o.szerokosc_px);
    if (o.wysokosc)
        t += QStringLiteral(",height=") + QString::number(o.wysokosc_px);
    t += QStringLiteral(",resizable=") + tak_nie(o.resizable);
    return t + QStringLiteral("');");
}

QString tekst_monitu(const QString &komunikat, const QString &domyslna)
{
    const QChar c = QLatin1Char('"');
    return QStringLiteral("prompt(\"") + napis_js(komunikat, c) + QStringLiteral("\",\"")
           + napis_js(domyslna, c) + QStringLiteral("\");");
}

// --- PHP dialogs ----------------------------------------------------------------------

QString tekst_define(const QString &nazwa, const QString &wartosc)
{
    // The value is inserted as a PHP expression, so a number, a constant or a string with its own
    // quotes goes in as typed. The name is always a string and is quoted here.
    return QStringLiteral("define(\"") + napis_php(nazwa.toUpper()) + QStringLiteral("\",") + wartosc
           + QStringLiteral(");");
}

// PHP counts from 0 and the struct from 1: zrodlo t, cel w, od 3 and ile 2 give
// $w=substr($t,2,2);. A start counted from the end is not shifted, because -1 already means the
// last character.
QString tekst_substr(const Substr &s)
{
    auto zmienna = [](const QString &t) {
        return t.startsWith(QLatin1Char('$')) ? t : QLatin1Char('$') + t;
    };
    QString t;
    if (!s.cel.isEmpty())
        t = zmienna(s.cel) + QLatin1Char('=');
    t += QStringLiteral("substr(") + zmienna(s.zrodlo) + QLatin1Char(',');
    t += s.od_konca ? QLatin1Char('-') + QString::number(s.od) : QString::number(s.od - 1);
    // A negative length makes PHP leave off that many characters at the end; with no length the
    // rest of the string is taken.
    if (s.dlugosc)
        t += QLatin1Char(',') + (s.pomin ? QStringLiteral("-") : QString()) + QString::number(s.ile);
    return t + QStringLiteral(");");
}

// --- MySQL table wizard ----------------------------------------------------------------

QString wielkie_ascii(const QString &t)
{
    QString w = t;
    for (QChar &z : w)
        if (z >= QLatin1Char('a') && z <= QLatin1Char('z'))
            z = QChar(z.unicode() - 32);
    return w;
}

QString male_ascii(const QString &t)
{
    QString w = t;
    for (QChar &z : w)
        if (z >= QLatin1Char('A') && z <= QLatin1Char('Z'))
            z = QChar(z.unicode() + 32);
    return w;
}

// The clauses are appended in a fixed order. Field id of type INT, length 11, attribute unsigned,
// with auto_increment and PRIMARY, gives `id` INT(11) UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY
// KEY.
DefinicjaPola definicja_pola(const Pole &p)
{
    QString k = nazwa_sql(p.nazwa);
    if (!p.typ.isEmpty())
        k += QLatin1Char(' ') + p.typ;
    if (!p.dlugosc.isEmpty())
        k += QLatin1Char('(') + p.dlugosc + QLatin1Char(')');
    if (!p.atrybut.isEmpty())
        k += QLatin1Char(' ') + wielkie_ascii(p.atrybut);
    k += p.null_ ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    // These two are keywords and must stay unquoted. The match is exact, so null in small letters
    // becomes the string 'null'; numbers are quoted too.
    if (p.domyslna == QLatin1String("NULL") || p.domyslna == QLatin1String("CURRENT_TIMESTAMP"))
        k += QStringLiteral(" DEFAULT ") + p.domyslna;
    else if (!p.domyslna.isEmpty())
        k += QStringLiteral(" DEFAULT '") + napis_sql(p.domyslna) + QLatin1Char('\'');
    if (p.auto_increment)
        k += QStringLiteral(" AUTO_INCREMENT");
    DefinicjaPola d;
    if (p.indeks == QLatin1String("PRIMARY"))
        k += QStringLiteral(" PRIMARY KEY");
    else if (p.indeks == QLatin1String("UNIQUE"))
        k += QStringLiteral(" UNIQUE");
    else if (p.indeks == QLatin1String("INDEX"))
        // An index of its own is no column attribute: it follows the columns.
        d.indeks = QStringLiteral("INDEX (") + nazwa_sql(p.nazwa) + QLatin1Char(')');
    if (!p.komentarz.isEmpty())
        k += QStringLiteral(" COMMENT '") + napis_sql(p.komentarz) + QLatin1Char('\'');
    d.kolumna = k;
    return d;
}

QString opis_definicji(const DefinicjaPola &d)
{
    return d.indeks.isEmpty() ? d.kolumna : d.kolumna + QStringLiteral(", ") + d.indeks;
}

// The leading blank lets the clause follow the engine name directly. utf8_polish_ci gives
// CHARACTER SET utf8 COLLATE utf8_polish_ci; a name without an underscore, such as binary, gives
// CHARACTER SET BINARY alone.
QString klauzula_zestawu_znakow(const QString &c)
{
    if (c.isEmpty())
        return {};
    const qsizetype podkreslnik = c.indexOf(QLatin1Char('_'));
    if (podkreslnik < 0)
        return QStringLiteral(" CHARACTER SET ") + wielkie_ascii(c);
    if (c.startsWith(QLatin1String("ascii")))
        return QStringLiteral(" CHARACTER SET ASCII COLLATE ") + male_ascii(c);
    return QStringLiteral(" CHARACTER SET ") + c.left(podkreslnik) + QStringLiteral(" COLLATE ")
           + male_ascii(c);
}

QStringList wiersze_tabeli(const Tabela &t, bool k)
{
    const QString otwarcie = QStringLiteral("mysql_query(\"CREATE TABLE ") + napis_php(nazwa_sql(t.nazwa));
    QStringList czesci;
    for (const DefinicjaPola &d : t.pola)
        czesci << d.kolumna;
    // Index clauses wait until all columns are listed. Two fields, the second with an index, make
    // three parts, and the loop below puts a comma after the first two only.
    for (const DefinicjaPola &d : t.pola)
        if (!d.indeks.isEmpty())
            czesci << d.indeks;
    QStringList pola;
    const QString przed = k ? QString() : QStringLiteral(" ");
    for (qsizetype i = 0; i < czesci.size(); ++i)
        pola << przed + napis_php(czesci[i]) + (i + 1 < czesci.size() ? QStringLiteral(",") : QString());
    if (pola.isEmpty())
        // An empty line for the first column; the caret waits on it.
        pola << QString();
    QString opcje = QStringLiteral("ENGINE=") + wielkie_ascii(t.mechanizm)
                    + napis_php(klauzula_zestawu_znakow(t.porownywanie));
    if (!t.komentarz.isEmpty())
        opcje += napis_php(QStringLiteral(" COMMENT='") + napis_sql(t.komentarz) + QLatin1Char('\''));
    QStringList w;
    // The + binds tighter than <<, so each sum is one line, while << pola appends all lines of the
    // list.
    if (k) {
        w << otwarcie + QStringLiteral(" (") << pola
          << QStringLiteral(") ") + opcje
                 + QStringLiteral(";\") or die('Nie udało się utworzyć tabeli.');");
    } else {
        w << otwarcie << QStringLiteral("(") << pola << QStringLiteral(")")
          << opcje + QStringLiteral(";\");");
    }
    return w;
}

// --- MySQL query wizard ---------------------------------------------------------------------

const QList<SzablonZapytania> &szablony_zapytan()
{
    // Names in backticks, values and accounts in apostrophes; the counts
    // are characters back from the end to the first placeholder.
    static const QList<SzablonZapytania> s = {
        {"Utworzenie bazy danych (CREATE DATABASE)", "CREATE DATABASE `nazwa_bazy_danych`;", 19,
         "CREATE DATABASE ``;", 2},
        {"Usunięcie bazy danych (DROP DATABASE)", "DROP DATABASE `nazwa_bazy_danych`;", 19,
         "DROP DATABASE ``;", 2},
        {"Utworzenie tabeli (CREATE TABLE)", "CREATE TABLE `nazwa_tabeli` (pola);", 21,
         "CREATE TABLE `` (  );", 7},
        {"Usunięcie zawartości tabeli (TRUNCATE TABLE)", "TRUNCATE TABLE `nazwa_tabeli`;", 14,
         "TRUNCATE TABLE ``;", 2},
        {"Usunięcie tabeli (DROP TABLE)", "DROP TABLE `nazwa_tabeli`;", 14, "DROP TABLE ``;", 2},
        {"Nadanie uprawnień użytkownikowi (GRANT)",
         "GRANT lista_praw_dostępu ON `nazwa_tabeli` TO 'nazwa_użytkownika';", 60,
         "GRANT  ON `` TO '';", 13},
        {"Odebranie uprawnień użytkownikowi (REVOKE)",
         "REVOKE lista_praw_dostępu ON `nazwa_tabeli` FROM 'nazwa_użytkownika';", 62,
         "REVOKE  ON `` FROM '';", 15},
        {"Wstawienie danych (INSERT)", "INSERT INTO `nazwa_tabeli` VALUES (lista_wartości);", 38,
         "INSERT INTO `` VALUES (  );", 14},
        {"Wybranie danych (SELECT)", "SELECT nazwy_kolumn FROM `nazwa_tabeli`;", 33,
         "SELECT  FROM ``;", 9},
        {"Wybranie określonej ilości danych (SELECT, LIMIT)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` LIMIT ilość_lub_zakres_wierszy;", 64,
         "SELECT  FROM `` LIMIT ;", 16},
        {"Wybranie danych i posortowanie (SELECT, ORDER BY)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` ORDER BY kryterium;", 52,
         "SELECT  FROM `` ORDER BY ;", 19},
        {"Wybranie określonych danych (SELECT, WHERE)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` WHERE warunek;", 47, "SELECT  FROM `` WHERE ;", 16},
        {"Wybranie określonych danych (SELECT, WHERE, LIKE)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` WHERE `nazwa_pola` LIKE \\\"wyrażenie\\\";", 71,
         "SELECT  FROM `` WHERE `` LIKE \\\"\\\";", 28},
        {"Wybranie danych z przedziału (SELECT, WHERE, BETWEEN)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` WHERE (`nazwa_pola` BETWEEN od AND do);", 72,
         "SELECT  FROM `` WHERE (`` BETWEEN  AND );", 34},
        {"Wybranie danych ze zbioru wartości (SELECT, WHERE, IN)",
         "SELECT nazwy_kolumn FROM `nazwa_tabeli` WHERE (`nazwa_pola` IN (zbiór_wartości));", 74,
         "SELECT  FROM `` WHERE (`` IN (  ));", 28},
        {"Uaktualnienie danych (UPDATE)",
         "UPDATE `nazwa_tabeli` SET `nazwa_pola`='nowa_wartość' WHERE warunek;", 60,
         "UPDATE `` SET ``='' WHERE ;", 19},
        {"Usunięcie danych (DELETE)", "DELETE FROM `nazwa_tabeli` WHERE warunek;", 28,
         "DELETE FROM `` WHERE ;", 9},
    };
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // counts are characters, not bytes: "SELECT  FROM ``;" has 16, and 9 back from its end leaves
    // the caret after the 7 of "SELECT ".
    return s;
}

// The query is not escaped here, so a double quote in it must arrive with its backslash, as in the
// LIKE template.
QString tekst_zapytania(const QString &zapytanie)
{
    return QStringLiteral("mysql_query(\"") + zapytanie + QStringLiteral("\");");
}

} // namespace skrypty
