// The old way saved FTP connections kept their password: a keyless,
// reversible scrambling cut into the values "S1" to "S5". It is no
// protection (anyone with these routines reads the password back), so the
// program only reads such pieces once, to move the password into the
// system keyring; the scrambling side stays for the tests of that move.
//
// All texts here are bytes of the single-byte code page the pieces were
// written in (Windows-1250): one byte is one character.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace marlune {

QByteArray odwroc_tekst(const QByteArray &tekst);
// Swaps characters 1 and 2, 3 and 4, ...; an odd last one stays last.
QByteArray zamien_pary_znakow(const QByteArray &tekst);
// `ile` characters drawn from the 92-character filler alphabet.
QByteArray losowy_tekst(quint16 ile);
// Empty stays empty; never fails.
QByteArray zaszyfruj_haslo(const QByteArray &haslo);
// Empty stays empty; damaged text gives an empty password, never an error.
QByteArray odszyfruj_haslo(const QByteArray &tekst);

// The five stored values "S1" .. "S5" of a password (all empty for an empty
// one), and the password joined back from them. The password is text of the
// connection dialog; characters Windows-1250 lacks cannot be kept.
std::array<QString, 5> kawalki_hasla(const QString &haslo);
QString haslo_z_kawalkow(const std::array<QString, 5> &kawalki);

} // namespace marlune
