// Search and replace over the text of a document, in characters (QString
// indices). The option bits are those the find and replace commands pass;
// `SearchReplace` applies them to an editor through its adapter.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <functional>
#include <stdexcept>

class TSynEdit;

namespace marlune {

enum OpcjaSzukania : quint32 {
    ssoMatchCase = 0x1,
    ssoWholeWord = 0x2,
    ssoBackwards = 0x4,
    ssoEntireScope = 0x8,
    ssoSelectedOnly = 0x10,
    ssoReplace = 0x20,
    ssoReplaceAll = 0x40,
    ssoPrompt = 0x80,
    ssoRegExpr = 0x200,
    ssoRegExprMultiLine = 0x400,
    ssoFindContinue = 0x800,
};

enum class TSynReplaceAction { raCancel, raSkip, raReplace, raReplaceAll };

// A pattern or a replacement that cannot be used; what() is the description
// shown after "Błąd w wyrażeniu regularnym.".
class BladWzorca : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Dopasowanie {
    qsizetype poczatek = -1;
    qsizetype dlugosc = 0;
    QRegularExpressionMatch wynik; // groups, for a regular expression
    bool znalezione() const { return poczatek >= 0; }
    qsizetype koniec() const { return poczatek + dlugosc; }
};

// A compiled search: the text or pattern with its options.
//
// Without ssoRegExprMultiLine a regular expression is matched line by line,
// so a match never spans a line break and ^ and $ are the line's ends. With
// it the pattern sees the whole text; a line break typed in the pattern
// matches any line break of the text (CR LF, LF or CR).
class Wyszukiwarka {
public:
    // Throws BladWzorca when a regular expression does not compile.
    Wyszukiwarka(const QString &szukany, quint32 opcje);

    // First match lying within [od, koniec). Empty matches count only when
    // `puste` is true (replacing "^" is useful, finding it is not).
    Dopasowanie nastepne(QStringView tekst, qsizetype od, qsizetype koniec, bool puste = false) const;
    // Last match lying within [poczatek, do_).
    Dopasowanie poprzednie(QStringView tekst, qsizetype poczatek, qsizetype do_, bool puste = false) const;
    // Every match within [od, koniec), left to right; the search goes on
    // behind each match, and one character on after an empty one, so it
    // always ends.
    QList<Dopasowanie> wszystkie(QStringView tekst, qsizetype od, qsizetype koniec, bool puste) const;

    // The text that replaces a match: for a regular expression the template
    // with $0..$9 and ${n} standing for groups, \$ for a dollar and \\ for a
    // backslash; otherwise the template as it is.
    QString zamiennik(const Dopasowanie &d, const QString &szablon) const;
    // Throws BladWzorca when the template names a group the pattern lacks.
    void sprawdz_zamiennik(const QString &szablon) const;

    bool wyrazenie() const { return wyrazenie_; }

private:
    Dopasowanie w_zakresie(QStringView tekst, qsizetype od, qsizetype koniec, bool puste) const;
    Dopasowanie w_linii(QStringView tekst, qsizetype poczatek_linii, qsizetype od,
                        qsizetype koniec, bool puste) const;
    bool cale_slowo(QStringView tekst, qsizetype poczatek, qsizetype koniec) const;
    QRegularExpression::MatchOptions opcje_dopasowania(QStringView tekst) const;

    QString szukany_;
    quint32 opcje_;
    bool wyrazenie_;
    bool wieloliniowe_;
    QRegularExpression wzorzec_;
    // The text last found well-formed: matching then skips the check of
    // the whole subject, which every call would otherwise repeat.
    mutable const QChar *sprawdzony_ = nullptr;
    mutable qsizetype sprawdzony_rozmiar_ = -1;
};

// Checks a pattern as the dialogs do before a search starts; throws
// BladWzorca with the description.
void sprawdz_wyrazenie(const QString &wzorzec, bool wieloliniowe = false);

// Replaces every match in a text (no editor involved); returns the count.
qsizetype zamien_wszystko(QString &tekst, const QString &szukany, const QString &zamiennik,
                          quint32 opcje);

// Called before each replacement when ssoPrompt is set; the match is then
// selected in the editor.
using PytanieOZamiane = std::function<TSynReplaceAction(TSynEdit &edytor)>;

// The editor's search and replace operation. Returns how many matches it
// found; with ssoReplaceAll and without ssoPrompt that is how many it
// replaced. A match found is left selected (the caret behind it when
// searching forwards, in front of it backwards). Replacing all is one undo
// step. Throws BladWzorca when the pattern cannot be used.
int SearchReplace(TSynEdit &edytor, const QString &szukany, const QString &zamiennik,
                  quint32 opcje, const PytanieOZamiane &pytanie = {});

// The line break between lines of a multi-line text typed in a dialog: the
// text with its line breaks as CR LF, as the documents keep them.
QString z_koncami_crlf(const QString &tekst);

} // namespace marlune
