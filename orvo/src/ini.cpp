// The reader of the remote update file.
#include "orvo_wewn.h"

namespace orvo {
namespace {

QByteArray bez_cudzyslowow(const QByteArray &w)
{
    // The size test keeps a lone quotation mark, which is its own first and last character, from
    // being cut.
    if (w.size() > 1 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
        return w.mid(1, w.size() - 2);
    return w;
}

} // namespace

PlikIni::PlikIni(const QByteArray &tresc)
{
    qsizetype poczatek = 0;
    // Skips a UTF-8 byte order mark; left in, it would hide the "[" of a header on the first line.
    if (tresc.startsWith("\xEF\xBB\xBF"))
        poczatek = 3;
    Sekcja *biezaca = nullptr;
    while (poczatek < tresc.size()) {
        qsizetype koniec = poczatek;
        // Either character ends a line, so "\r\n" yields an extra empty line, which is dropped
        // below.
        while (koniec < tresc.size() && tresc[koniec] != '\n' && tresc[koniec] != '\r')
            ++koniec;
        const QByteArray wiersz = tresc.mid(poczatek, koniec - poczatek).trimmed();
        poczatek = koniec + 1;
        if (wiersz.isEmpty() || wiersz.front() == ';' || wiersz.front() == '#')
            continue;
        if (wiersz.front() == '[') {
            const qsizetype zamkniecie = wiersz.indexOf(']');
            if (zamkniecie < 0) {
                biezaca = nullptr; // a broken header: its lines belong to no section
                continue;
            }
            sekcje_.push_back({QString::fromUtf8(wiersz.mid(1, zamkniecie - 1).trimmed()), {}});
            // Taken anew after each push_back, which may move the elements and leave the old
            // pointer dangling.
            biezaca = &sekcje_.back();
            continue;
        }
        // The first "=" splits, so "a=b=c" has the value "b=c"; a line that starts with "=" has no
        // name and is dropped.
        const qsizetype rowne = wiersz.indexOf('=');
        if (!biezaca || rowne <= 0)
            continue;
        biezaca->wartosci.emplace_back(QString::fromUtf8(wiersz.left(rowne).trimmed()),
                                       wiersz.mid(rowne + 1).trimmed());
    }
}

QByteArray PlikIni::wartosc(const QByteArray &sekcja, const QByteArray &nazwa) const
{
    const QString s = QString::fromUtf8(sekcja);
    const QString n = QString::fromUtf8(nazwa);
    // A section that lacks the name does not end the search; a later section with the same heading
    // is tried too.
    for (const auto &sek : sekcje_) {
        if (sek.nazwa.compare(s, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &[klucz, w] : sek.wartosci)
            if (klucz.compare(n, Qt::CaseInsensitive) == 0)
                return bez_cudzyslowow(w);
    }
    return {};
}

} // namespace orvo
