// The page the skeleton wizard inserts, from the XML declaration or DOCTYPE
// to "</html>", as a plain function of the wizard's entries.
#pragma once

#include "shell/Kolory.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The eight document types in the order of the type list.
const QStringList &typy_dokumentow();

// How the background picture repeats: the five choices of the wizard.
enum class PowtorzenieTla { NiePowtarzaj, WPoziomieIPionie, WPionie, WPoziomie, Nieokreslone };

struct ParametrySzkieletu {
    QString typ = QStringLiteral("HTML 5");  // one of typy_dokumentow()
    QString kodowanie = QStringLiteral("UTF-8");
    QString jezyk = QStringLiteral("polski [pl]");  // the language box's text
    QString tytul, opis, slowa_kluczowe, autor, email;
    bool mime_text_html = false;      // the XHTML 1.0 types written as text/html
    // The creation date (UTC); none: no such line.
    std::optional<QDateTime> utworzenie;
    bool bez_pamieci_podrecznej = false;  // no-cache
    bool wygasanie = false;
    QString data_wygasniecia;
    bool generator = true;
    QString wersja = QStringLiteral("8.6");
    QString indeksowanie = QStringLiteral("index");
    bool nosnippet = false, noarchive = false, noimageindex = false;
    bool odswiezanie = false;
    int odswiezanie_co = 30;
    bool przekierowanie = false;
    QString adres_przekierowania;
    int przekierowanie_po = 10;
    bool adres_bazowy = false;
    QString baza;
    // Addresses as the fields hold them (picked files already converted).
    QString arkusz, skrypt, ikona, rss, atom, tlo;
    bool z_ikona = false;
    marlune::TColor kolor_tla = marlune::clNone;
    bool kody_rgb = false;
    PowtorzenieTla powtorzenie = PowtorzenieTla::Nieokreslone;
};

struct TekstSzkieletu {
    QString tekst;       // lines joined by CR LF, none after "</html>"
    // The caret: this many lines above the last one, at this column.
    int wierszy_nad_koncem = 2;
    int kolumna = 5;
};

TekstSzkieletu generuj_szkielet(const ParametrySzkieletu &p);

// The language code of the language box's text: between the first "[" and
// the first "]", or the whole text when it has no brackets.
QString kod_jezyka(const QString &tekst);
// The document language the type switches the tab to: "HTML 5", "XHTML" or
// "HTML 4", and "PHP z ..." for a PHP document.
QString jezyk_po_szkielecie(const QString &typ, bool php);
// The version text as the generator mark writes it.
QString wersja_generatora(const QString &wersja);
