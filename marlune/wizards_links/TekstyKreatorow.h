// The text every link, frame and media dialog generates, as plain functions
// of what the user chose: the dialogs read their fields into these
// structures, the tests call the functions directly.
//
// Multi-line results join their lines with "\n" and carry only their own
// indentation; the inserting command turns each "\n" into CR LF and the
// indent of the column where the insertion begins (wstaw_tekst).
//
// Every value typed into a double-quoted attribute passes wartosc_atrybutu,
// so a typed `"` cannot end it, unless `php` is set: in a PHP document a
// field may hold PHP code, which is written as typed.
#pragma once

#include "shell/Kolory.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace odsylacze {

// A generated text and where the caret goes: before character `kursor`,
// or after the text when it is -1.
struct Wstawka {
    QString tekst;
    qsizetype kursor = -1;
};

// A refused input: the message and the number of the field that gets the
// focus (its meaning is the dialog's); an empty message passes.
struct Odmowa {
    QString komunikat;
    int pole = 0;
    bool ok() const { return komunikat.isEmpty(); }
};

// A typed value in a double-quoted attribute (see the header note).
QString wartosc(const QString &tekst, bool php);

// --- link -------------------------------------------------------------------

// The twelve protocol prefixes at the top of the address list.
const QStringList &przedrostki_protokolow();

// The labels of a document given as UTF-8: "#" and the value of every
// "<a name=", "<a id=" and " id=" attribute (letter case ignored; an
// "<a name=" whose value holds "href" gives none), sorted without regard
// to letter case, each once in the form met first.
QStringList zbierz_etykiety(QByteArrayView utf8);

struct Odsylacz {
    QString tekst;       // link text as typed
    QString obrazek;     // address of the picture used as content, or empty
    QString rozmiar;     // `width="…" height="…" ` of that picture, or empty
    QString adres;
    QString cel;         // target; written only with `z_celem`
    bool z_celem = true;
    QString opis;        // title
    QString klasa;
    QString zamkniecie;  // " /" in XHTML
    bool php = false;
};

// "Nie wpisano adresu URL lub etykiety." for an empty address or a bare
// protocol prefix; "Niepoprawny adres e-mail." for a "mailto:" without "@"
// or ".".
Odmowa sprawdz_adres_odsylacza(const QString &adres);
Wstawka tekst_odsylacza(const Odsylacz &o);

// --- mailto link -------------------------------------------------------------

// Holds "@" and "." anywhere.
bool poprawny_adres_email(const QString &adres);
// Every UTF-8 byte of the text that may not stand in an address element
// as "%" and two upper-case hex digits; line breaks become CR LF first.
QString zakoduj_element_url(const QString &tekst);
// An address in a mailto URL: "%", blanks, controls and the characters that
// would end it or start a query or fragment ("&", "?", "#", `"`, "<", ">")
// percent-encoded; the rest as typed.
QString zakoduj_adres(const QString &adres);

struct OdsylaczPocztowy {
    QString tekst;
    QString odbiorca, kopia, ukryta_kopia;
    QString temat, tresc;
    QString opis, klasa;
    bool php = false;
};

// The four address checks in their order; the field is 1 (recipient), 2
// (copy) or 3 (blind copy).
Odmowa sprawdz_odsylacz_pocztowy(const OdsylaczPocztowy &o);
Wstawka tekst_odsylacza_pocztowego(const OdsylaczPocztowy &o);

// --- anchor label ------------------------------------------------------------

// `<a name="…">…</a>`, or with `id` (XHTML, HTML 5); name and text escaped.
QString tekst_etykiety(const QString &nazwa, const QString &tekst, bool atrybut_id, bool php);

// --- messenger status badge --------------------------------------------------

struct Komunikator {
    const char *podpis;   // dialog caption, also `nazwa_komunikatora`
    const char *obsluga;  // handler of its menu item
    const char *adres;    // scheme, host and path before the identifier
    const char *po;       // after the identifier
    const char *opis;     // alternative text
};
// GG, Tlen, ICQ, Skype and Spik, in the menu's order.
const QList<Komunikator> &komunikatory();
// Index into komunikatory() of a caption; -1 when none.
int komunikator(const QString &podpis);
// The image element of a service for a user identifier, written into the
// address as typed but for a double quote (&quot;).
QString tekst_statusu(int usluga, const QString &identyfikator, const QString &zamkniecie);

// --- frameset ----------------------------------------------------------------

struct Ramki {
    int uklad = 1;              // 1 .. 10
    int suwaki = 0;             // 0 "auto", 1 "yes", 2 "no"
    bool bez_skalowania = true; // noresize
    bool xhtml = false;         // frames named by `id`, else by `name`
    QString zamkniecie;
};

// One layout: the outer frameset and what it holds, in order: frames, and
// at most one nested frameset.
struct ElementRamek {
    QString ramka;         // a frame's name; empty for the nested frameset
    bool wiersze = false;  // nested: rows, else columns
    QString rozmiary;      // nested: its size list
    QStringList ramki;     // nested: its frames
};
struct UkladRamek {
    bool wiersze = true;
    QString rozmiary;
    QList<ElementRamek> zawartosc;
};
const UkladRamek &uklad_ramek(int numer);

// The caret goes right after the first line's opening quote.
Wstawka tekst_ramek(const Ramki &r);

// --- marquee -----------------------------------------------------------------

struct Marquee {
    int zachowanie = 0;  // 0 none, 1 scroll, 2 slide, 3 alternate
    int kierunek = 0;    // 0 none, 1 left, 2 right, 3 up, 4 down
    bool z_powtorzeniami = false;
    int powtorzenia = 1;
    marlune::TColor kolor = marlune::clNone;
    bool rgb = false;
    bool ze_skokiem = false;
    int skok = 1;
    bool z_opoznieniem = false;
    int opoznienie = 1;
};
// The caret goes between the two tags.
Wstawka tekst_marquee(const Marquee &m);

// --- Flash and media-player objects ------------------------------------------

struct ObiektFlash {
    QString adres;
    bool petla = false;
    int jakosc = -1;  // -1 none, 0 "low", 1 "high"
    QString zamkniecie;
    bool php = false;
};
QString tekst_flash(const ObiektFlash &f);
QString tekst_odtwarzacza(const QString &adres, const QString &zamkniecie, bool php);

// --- HTML 5 video and audio --------------------------------------------------

QString typ_mime_wideo(const QString &nazwa);
QString typ_mime_audio(const QString &nazwa);

// The file filters of the fields ("Opis|*.a;*.b|…").
QString filtr_wideo();
QString filtr_audio();
QString filtr_plakatu();
// The media-player dialog's one field: audio, video, any file.
QString filtr_audio_wideo();

struct ElementMedialny {
    bool wideo = true;
    struct Zrodlo {
        QString adres;
        QString typ;  // empty: no `type`
    };
    QList<Zrodlo> zrodla;
    bool przyciski = true;
    int wczytywanie = -1;  // -1 none, 0 "auto", 1 "metadata", 2 "none"
    bool autoodtwarzanie = false;
    QString plakat;        // address, video only
    bool wymiary = false;  // video only
    int szerokosc = 240, wysokosc = 192;
    bool petla = false;
    bool wyciszenie = false;
    bool php = false;
};
QString tekst_elementu_medialnego(const ElementMedialny &m);

// The checks of the three file fields: "Wykryto trzy takie same nazwy
// plików.", "Wykryto dwie takie same nazwy plików.", "Nie podano nazwy
// pliku."; the field is 1, 2 or 3.
Odmowa sprawdz_pliki(const QString &pierwszy, const QString &drugi, const QString &trzeci);

} // namespace odsylacze
